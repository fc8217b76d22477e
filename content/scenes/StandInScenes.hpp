#pragma once
// Stand-ins for scenes whose own work comes later, registered under their real names so that the
// start-up, the scene changes and the round trip through a battle can be walked now:
//  - "MainScene", the title: the game's name and a play button that goes home;
//  - "HomeScene", a map scene with a player and a stand point, so that it records its state;
//  - "BattleScene", a fight that ends with the result chosen beforehand.
#include "game/core/Const.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/scene/BaseScene.hpp"

class StandInTitleScene : public eng::ComponentT<StandInTitleScene, BaseScene> {};

class StandInBattleScene : public eng::ComponentT<StandInBattleScene, BattleScene> {
public:
    // What the next battle ends with, and after how many seconds; the money a defeat costs.
    static inline Const::BattleResult chosenResult = Const::BattleResult::Victory;
    static inline float chosenDuration = 1.0f;
    static inline int chosenLostMoney = 0;

    void onStart() override;
    // Leaves the battle as the battle scene does: the result handed over, then back to the saved
    // scene after a victory or a flight, home after a defeat.
    void endBattle(Const::BattleResult result);
};
