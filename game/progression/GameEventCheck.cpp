// Checking and deciding a world event against its city.
#include "engine/platform/log.hpp"
#include "game/core/GameData.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/util/MyUtilsTime.hpp"

int GameEvent::getElaspedTime() const { return MyUtils::getElapsedSeconds(date); }

GameEvent::State GameEvent::check() {
    if (state != State::Unknown) return state;
    if (type != Type::Attack_City) return state;
    const int elapsed = getElaspedTime();
    tmpRemainTime = static_cast<int>(std::max<int64_t>(int64_t(ATTACK_WINDOW) - elapsed, INT32_MIN));
    // An attack that names no town, or a town the state does not hold, stays undecided; the event
    // check of the game manager drops it from the saved list. Naming none is no fault by itself: a
    // new attack is checked before its town is set.
    if (value1 <= 0) return state;
    GameData* gd = GameData::Instance;
    CityPtr city = gd ? gd->getCity(static_cast<MapZoneType>(value1)) : nullptr;
    if (!city) {
        logWarning("cannot get the city data! cityType: " + enum_support::nameOrNumber(static_cast<MapZoneType>(value1)));
        return state;
    }
    if (elapsed > ATTACK_WINDOW)
        processResult(false);
    else
        city->setAsFighting();
    return state;
}

void GameEvent::processResult(bool result) {
    state = result ? State::Success : State::Failed;
    if (type != Type::Attack_City) return;
    GameData* gd = GameData::Instance;
    CityPtr city = gd && value1 > 0 ? gd->getCity(static_cast<MapZoneType>(value1)) : nullptr;
    if (!city) {
        logWarning("cannot get the city data! cityType: " + enum_support::nameOrNumber(static_cast<MapZoneType>(value1)));
        return;
    }
    resultPts = city->stopFighting(result);
}
