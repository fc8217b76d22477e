#include "game/progression/GameEvent.hpp"

#include "engine/platform/log.hpp"
#include "game/util/MyUtilsTime.hpp"

GameEvent::GameEvent() : date(MyUtils::getNowDate()) {}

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

bool GameEvent::parseJSON(const eng::Json& obj) {
    return runGuardedParse([&] {
        if (obj.has("type")) type = static_cast<Type>(obj["type"].asInt());
        if (obj.has("message")) message = obj["message"].asString().value_or(std::string());
        if (obj.has("date")) date = MyUtils::parseTimestamp(obj["date"].asString());
        if (obj.has("value1")) value1 = obj["value1"].asInt();
        if (obj.has("value2")) value2 = obj["value2"].asInt();
    });
}

void GameEvent::log(std::string_view text) { eng::Log::info(text); }
void GameEvent::logWarning(std::string_view text) { eng::Log::warning(text); }
void GameEvent::logError(std::string_view text) { eng::Log::error(text); }
