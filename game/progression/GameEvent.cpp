/*
 * Creates, saves and restores timed world events. The outcome, its points and the remaining time
 * are not written, so they hold their defaults after a load until check() derives them from the
 * date and type. parseJSON() does not call check() itself.
 */
#include "game/progression/GameEvent.hpp"

#include "engine/platform/log.hpp"
#include "game/util/MyUtilsTime.hpp"

namespace {

// A damaged date would read as the earliest one and lose the attack at once: it counts as absent.
eng::DateTime readDate(const eng::Json& v) {
    const std::optional<std::string> text = v.asString();
    if (text) {
        const eng::DateTime d = MyUtils::parseTimestamp(std::string_view(*text));
        if (d != eng::DateTime::min()) return d;
    }
    GameEvent::logWarning("the event's date cannot be read, it is taken as now: " + v.dump());
    return MyUtils::getNowDate();
}

}  // namespace

// The date starts as now, so a saved record without a "date" key keeps the moment it was loaded.
GameEvent::GameEvent() : date(MyUtils::getNowDate()) {}

GameEventPtr GameEvent::getInstance(Type aType, std::string aMsg) {
    auto e = std::make_shared<GameEvent>();
    e->type = aType;
    e->message = std::move(aMsg);
    // value1 is still 0 here, so for a city attack this sets only the remaining time, up to 28800
    // seconds. Once value1 names the town, another check() is needed to mark it as under attack.
    e->check();
    return e;
}

std::string GameEvent::ToString() const {
    return "[GameEvent] type: " + enum_support::nameOrNumber(type) + ", message: " + message +
           ", date: " + MyUtils::getTimestamp(date) + ", value1: " + std::to_string(value1) +
           ", value2: " + std::to_string(value2);
}

eng::Json GameEvent::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("type", static_cast<int>(type));
    o.set("message", message);
    o.set("date", MyUtils::getTimestamp(date));
    o.set("value1", value1);
    o.set("value2", value2);
    return o;
}

// A missing key leaves its member unchanged.
bool GameEvent::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        if (obj.has("type")) type = static_cast<Type>(obj["type"].asInt());
        if (obj.has("message")) message = obj["message"].asString().value_or(std::string());
        if (obj.has("date")) date = readDate(obj["date"]);
        if (obj.has("value1")) value1 = obj["value1"].asInt();
        if (obj.has("value2")) value2 = obj["value2"].asInt();
    });
}

void GameEvent::log(std::string_view text) { eng::Log::info(text); }
void GameEvent::logWarning(std::string_view text) { eng::Log::warning(text); }
void GameEvent::logError(std::string_view text) { eng::Log::error(text); }
