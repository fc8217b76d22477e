// A random encounter on the first world map: walking along the road with the arrow key until the
// seeded roll meets a monster, the alert's okay into the battle, and back on the map where the
// player stood, facing the way it walked.
#include <gtest/gtest.h>

#include "game/battle/BattleScene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameManager.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/world/Player.hpp"

using namespace eng;

namespace {
Player* player() { return GameManager::getCurrScene() ? GameManager::getCurrScene()->player.get() : nullptr; }
}  // namespace

TEST(EncounterFlow, AWalkMeetsAMonsterAndTheBattleReturnsToTheSamePlace) {
    TestApp app;
    app.loadScene("Map1Scene");
    ASSERT_TRUE(app.runUntil([&] { return player() != nullptr; }, 2.0));
    app.step(2);
    BaseScene* map = GameManager::getCurrScene();
    // East along the road, west back, until a roll succeeds.
    Vec2 where;
    Vec2 facing;
    bool met = false;
    for (int leg = 0; leg < 40 && !met; ++leg) {
        Key k = leg % 2 ? Key::Left : Key::Right;
        app.input().keyDown(k);
        for (int f = 0; f < 150 && !met; ++f) {
            app.step();
            met = map->isPaused();
        }
        app.input().keyUp(k);
        app.step();
        if (!met) met = map->isPaused();
    }
    ASSERT_TRUE(met) << "no encounter in forty walks along the road";
    where = player()->transform().position().xy();
    facing = player()->gameObject().get<DirectionalAnimation>()->facing;
    ASSERT_TRUE(app.runUntil([&] { return map->isShowingAlert() && !map->alertDlg->bAnimating; }, 2.0));
    map->alertDlg->doOkay();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "BattleScene"; }, 3.0));
    // Won through the battle's own end once it has started.
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->battleWave == 1; }, 2.0));
    BattleScene::Instance->processVictory();
    // The end screen is left by its control once the continue hint is up.
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 4.0));
    BattleScene::Instance->doFinishBattle();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "Map1Scene" && player(); }, 5.0));
    app.step(2);
    EXPECT_NEAR(player()->transform().position().x, where.x, 0.05f);
    EXPECT_NEAR(player()->transform().position().y, where.y, 0.05f);
    EXPECT_EQ(player()->gameObject().get<DirectionalAnimation>()->facing, facing);
}
