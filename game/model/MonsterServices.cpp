/*
 * Routes the monster record's requests either through a shared set of replaceable hooks or
 * straight to the utility functions. The hook set is built on first use with forwarding defaults,
 * and the callback registered with eng::Statics puts those defaults back on a reset.
 */
#include "game/model/MonsterServices.hpp"

#include "engine/core/statics.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/TempData.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace MonsterServices {

namespace {
Hooks standIns() {
    Hooks h;
    h.getString = [](const std::string& term, const std::vector<std::string>& args) {
        TextArgs textArgs;
        for (const auto& a : args) textArgs.push_back(TextArg(a));
        return LocalizationManager::getString(term, textArgs);
    };
    h.getReputationFactor = [] { return GameManager::getReputationFactor(); };
    h.increaseMonsterEarnedExpRecord = [](const MonsterPtr& m, int exp) {
        // Without a TempData instance the experience is simply not recorded, and the caller gets
        // no sign of it.
        if (TempData* t = TempData::Instance()) t->increaseMonsterEarnedExpRecord(m, exp);
    };
    return h;
}
const bool registered = eng::Statics::onReset([] { reset(); });
}  // namespace

Hooks& hooks() {
    (void)registered;
    static Hooks h = standIns();
    return h;
}

void reset() {
    // Assigns into the existing object, so a reference obtained earlier from hooks() stays valid
    // but sees the defaults again.
    hooks() = standIns();
}

std::string getString(const std::string& term, const std::vector<std::string>& args) {
    return hooks().getString(term, args);
}

int randomIntWithin(int lo, int hi) {
    return MyUtils::randomIntWithin(lo, hi);
}

float randomRealWithin(float lo, float hi) {
    return MyUtils::randomWithin(lo, hi);
}

bool chance(int percent) {
    return MyUtils::chance(percent);
}

void logPurple(const std::string& text) {
    MyUtils::logPurple(text);
}

void logOrange(const std::string& text) {
    MyUtils::logOrange(text);
}

}  // namespace MonsterServices
