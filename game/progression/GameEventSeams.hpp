#pragma once
// The announcement of a decided world event, which the progression screens build as
// GameEvent::showResult(scene); the game scene reaches it through here until then. Contract: for a
// city attack, a lost fight alerts the localised "Popup/S_CITY_FIGHT_LOSE_DECR_VALUE" with the
// city's name and the value lost (resultPts) and plays "city_fight_lose_sound"; a won fight alerts
// "Popup/S_CITY_FIGHT_WIN_INCR_REPUTATION" with the reputation gained and plays
// "city_fight_win_sound"; a pending event and any other kind show nothing.
class GameEvent;
class BaseScene;

namespace GameEventSeams {

void showResult(const GameEvent& event, BaseScene& scene);

}  // namespace GameEventSeams
