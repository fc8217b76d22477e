/*
 * Announces a decided city attack with an alert and a sound picked by the event's state. It only
 * reads the event and takes no callback, so the caller is not told when the alert is closed.
 */
#include "game/progression/GameEventSeams.hpp"

#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtilsText.hpp"

namespace GameEventSeams {

void showResult(const GameEvent& event, BaseScene& scene) {
    if (event.type != GameEvent::Type::Attack_City) return;
    if (event.state == GameEvent::State::Failed) {
        // Only the defeat text names the town, so the lookup is made in this branch alone; a town
        // not found leaves the name empty.
        CityPtr city = GameData::Instance ? GameData::Instance->getCity(static_cast<MapZoneType>(event.value1)) : nullptr;
        const std::string name = city ? city->name() : std::string();
        scene.alert(MyUtils::getString("Popup/S_CITY_FIGHT_LOSE_DECR_VALUE", {name, event.resultPts}).value_or(""));
        SoundManager::play("city_fight_lose_sound");
    } else if (event.state == GameEvent::State::Success) {
        scene.alert(MyUtils::getString("Popup/S_CITY_FIGHT_WIN_INCR_REPUTATION", {event.resultPts}).value_or(""));
        SoundManager::play("city_fight_win_sound");
    }
}

}  // namespace GameEventSeams
