#pragma once
// GameEvent: a timed world event of the saved state's event list. The only kind is an attack on a
// city, which lasts FIGHTING_TIME seconds from its date and is then settled against the city.
#include <memory>
#include <string>

#include "engine/time/datetime.hpp"
#include "game/core/MyJsonObject.hpp"

enum class GameEventType : int { Unknown = 0, Attack_City = 1 };
enum class GameEventState : int { Unknown = 0, Success = 1, Failed = 2 };

template <>
struct EnumTable<GameEventType> {
    using E = GameEventType;
    static constexpr EnumEntry<E> entries[] = {{E::Unknown, "Unknown"}, {E::Attack_City, "Attack_City"}};
};
template <>
struct EnumTable<GameEventState> {
    using E = GameEventState;
    static constexpr EnumEntry<E> entries[] = {{E::Unknown, "Unknown"}, {E::Success, "Success"}, {E::Failed, "Failed"}};
};

class GameEvent;
using GameEventPtr = std::shared_ptr<GameEvent>;

class GameEvent : public MyJsonObject {
public:
    using Type = GameEventType;
    using State = GameEventState;
    // Seconds a city attack lasts.
    static constexpr int ATTACK_WINDOW = 28800;

    Type type = Type::Unknown;
    std::string message;
    eng::DateTime date;
    int value1 = 0;
    int value2 = 0;
    // Not saved.
    State state = State::Unknown;
    int resultPts = 0;
    int tmpRemainTime = 0;

    GameEvent();

    std::string ToString() const override;
    eng::Json toJSON() const override;
    // Every key optional.
    bool parseJSON(const eng::Json& obj) override;

    // Updates and returns the state: a pending city attack counts down its window; past it the
    // attack is lost, within it the city is marked as under attack. An attack whose town is not
    // named or not held stays pending, with a warning.
    State check();
    // Decides the outcome: Success or Failed; a city attack settles against its city (resultPts).
    void processResult(bool result);
    // Whole seconds since date.
    int getElaspedTime() const;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
};
