/*
 * Tracks a resource count that grows with elapsed time, and saves it together with the time up to
 * which growth has been credited.
 */
#include "game/core/SceneData.hpp"

#include <algorithm>

#include "game/util/MyUtilsTime.hpp"

SceneData::SceneData() : lastGenerateResTime(MyUtils::getNowDate()) {}

std::string SceneData::ToString() const {
    return "[MapSceneData] resCount: " + std::to_string(resCount) +
           ", lastGenerateResTime: " + MyUtils::getTimestamp(lastGenerateResTime);
}

eng::Json SceneData::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("resCount", resCount);
    o.set("lastGenerateResTime", MyUtils::getTimestamp(lastGenerateResTime));
    return o;
}

bool SceneData::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        if (obj.has("resCount")) resCount = obj["resCount"].asInt();
        if (obj.has("lastGenerateResTime"))
            lastGenerateResTime = MyUtils::parseTimestamp(obj["lastGenerateResTime"].asString());
    });
}

// Each call makes a separate record; callers share nothing through it.
SceneDataPtr SceneData::getInstance() { return std::make_shared<SceneData>(); }

void SceneData::reset() {
    resCount = 0;
    lastGenerateResTime = MyUtils::getNowDate();
    bHasGeneratedRes = false;
    resAppearIndexList.clear();
}

bool SceneData::attemptGenerateResource(bool bForce) {
    int e = MyUtils::getElapsedSeconds(lastGenerateResTime);
    // A forced call grants one unit even before a full period has passed. Otherwise whole periods
    // count, and division truncates towards zero, so a time less than one period ahead gives 0 and
    // causes no reset.
    int n = (e < PERIOD && bForce) ? 1 : e / PERIOD;
    if (n < 0 && !bForce) {
        logWarning("the generating count is less than zero. lastGenerateResTime: " +
                   MyUtils::getTimestamp(lastGenerateResTime));
        reset();
        return false;
    }
    if (n > 0) {
        // Advancing by whole periods instead of to the present keeps the remainder: after 2.5
        // periods n is 2, and the half period counts towards the next unit.
        lastGenerateResTime = lastGenerateResTime.addSeconds(static_cast<double>(n) * PERIOD);
        bHasGeneratedRes = false;
        resCount = std::min(resCount + n, MAX_COUNT);
        return true;
    }
    return false;
}
