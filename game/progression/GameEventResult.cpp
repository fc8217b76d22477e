// The announcement of a decided world event on the running scene.
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/progression/GameEvent.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/town/City.hpp"
#include "game/util/MyUtilsText.hpp"

// Reads what processResult() stored: resultPts is the number in both texts, so the event has to be
// decided first.
void GameEvent::showResult(BaseScene& scene, std::function<void()> onClosed) const {
    if (type == Type::Attack_City && state == State::Failed) {
        CityPtr city = GameData::Instance ? GameData::Instance->getCity(static_cast<MapZoneType>(value1)) : nullptr;
        // A town that cannot be found gives an empty name, and the alert is still shown.
        const std::string name = city ? city->name() : std::string();
        scene.alert(MyUtils::getString("Popup/S_CITY_FIGHT_LOSE_DECR_VALUE", {name, resultPts}).value_or(""),
                    std::move(onClosed));
        SoundManager::play("city_fight_lose_sound");
    } else if (type == Type::Attack_City && state == State::Success) {
        scene.alert(MyUtils::getString("Popup/S_CITY_FIGHT_WIN_INCR_REPUTATION", {resultPts}).value_or(""),
                    std::move(onClosed));
        SoundManager::play("city_fight_win_sound");
    } else if (onClosed) {
        // With no alert to close, the callback runs before this method returns. Calling an empty
        // std::function would throw, hence the test above.
        onClosed();
    }
}
