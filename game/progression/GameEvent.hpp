#pragma once
// GameEvent: a timed world event of the saved state's event list. The only kind is an attack on a
// city, which lasts ATTACK_WINDOW seconds from its date and is then settled against the city.
#include <functional>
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

class BaseScene;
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

    // A new event of that kind and message, dated now and checked at once (a city attack marks
    // its town as under attack).
    static GameEventPtr getInstance(Type aType, std::string aMsg);

    std::string ToString() const override;
    eng::Json toJSON() const override;
    // Every key optional. A date that cannot be read is taken as now, like an absent one, with a
    // warning: read as the earliest date it would lose the attack at the next check.
    bool parseJSON(const eng::Json& obj) override;

    // Updates and returns the state: a pending city attack counts down its window; past it the
    // attack is lost, within it the city is marked as under attack. An attack that names no town
    // stays pending, one whose town the state does not hold too, with a warning.
    State check();
    // Decides the outcome: Success or Failed; a city attack settles against its city (resultPts).
    void processResult(bool result);
    // Whole seconds since date.
    int getElaspedTime() const;
    // Announces a decided city attack on the scene: a lost one alerts the town's name and the value
    // it lost, a won one the reputation gained, each with its sound. A pending event and any other
    // kind show nothing. onClosed runs when the alert is closed, at once when none was shown.
    void showResult(BaseScene& scene, std::function<void()> onClosed = {}) const;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
};
