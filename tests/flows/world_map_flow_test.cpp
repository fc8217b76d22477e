// The world map played as a player does: from the home through its door onto the first world
// map, where a roaming enemy walks into the player; the battle fought to its end by the battle's
// auto-battle control; back on the map where the player stood, the enemy gone and the game saved;
// then through the town's gate into the first town and back, and on through the east gate onto
// the second world map.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/town/City.hpp"
#include "game/world/MapEnemy.hpp"
#include "game/world/MapScene.hpp"
#include "game/world/Player.hpp"
#include "tests/flows/FlowSupport.hpp"

using namespace eng;

namespace {
Player* player() { return flows::currentPlayer(); }

// Holds the key until the condition holds (false after the time-out).
bool walkUntil(TestApp& app, Key k, const std::function<bool()>& cond, double seconds) {
    app.input().keyDown(k);
    const bool ok = app.runUntil(cond, seconds);
    app.input().keyUp(k);
    app.step();
    return ok;
}

Vec2 exitSpotOf(const char* gate) { return findActive(gate)->child("ExitSpot")->transform().position().xy(); }

}  // namespace

TEST(WorldMapFlow, ARoamingEnemyOnTheMapThenTheTownsGatesAndTheNextMap) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    ASSERT_TRUE(flows::homeFromTitle(app));
    for (int i = 0; i < 3; ++i) {
        MonsterPtr m = Monster::getInstance(MonsterType::Treant, 30);
        m->status = MonsterStatus::Active;
        GameData::Instance->monsters.push_back(m);
    }
    // The map's own spawn passes wait: the walk meets the one enemy it is shown.
    TempData::Instance()->generateEnemyRemainTime = 100000;

    TempData::Instance()->bDisableMeetEnemy = true;
    ASSERT_TRUE(flows::worldMapFromHome(app));
    TempData::Instance()->bDisableMeetEnemy = false;
    MapScene* map = MapScene::Instance;
    EXPECT_EQ(app.currentScene(), "Map1Scene");
    EXPECT_EQ(TempData::Instance()->currMapIndex, 1);

    // A roaming enemy a step east of the player; the player walks into it.
    map->createEnemy(player()->getFootPos() + Vec2{0.5f, 0.05f}, false);
    ASSERT_EQ(map->mapEnemies.size(), 1u);
    const std::string guid = map->mapEnemies[0]->getGuid();
    ASSERT_TRUE(walkUntil(app, Key::Right, [&] { return map->isPaused(); }, 5.0)) << "the enemy never met the player";
    const Vec2 where = player()->transform().position().xy();
    EXPECT_TRUE(map->mapEnemies.empty());
    ASSERT_TRUE(app.runUntil([&] { return map->isShowingAlert() && !map->alertDlg->bAnimating; }, 2.0));
    map->alertDlg->doOkay();
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->rounds == 1; }, 4.0));

    // The battle's auto-battle control plays both sides to the end.
    BattleScene* bs = BattleScene::Instance;
    const int savesBefore = GameData::getFileCount();
    ASSERT_TRUE(bs->btnAI);
    app.input().tap(MyUtils::getRectArea(bs->btnAI.get()).center());
    app.step();
    EXPECT_TRUE(bs->bEnableAI);
    ASSERT_TRUE(app.runUntil([&] { return BattleScene::Instance && BattleScene::Instance->bLeavable; }, 3000.0))
        << app.log().tail(30);
    EXPECT_FALSE(BattleScene::checkRemainAliveList(bs->getEnemies())) << "the strong team won";
    BattleScene::Instance->doFinishBattle();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "Map1Scene" && player() && MapScene::Instance; }, 5.0));
    app.step(2);
    EXPECT_NEAR(player()->transform().position().x, where.x, 0.05f);
    EXPECT_NEAR(player()->transform().position().y, where.y, 0.05f);
    EXPECT_EQ(MapScene::Instance->getEnemy(guid), nullptr);
    EXPECT_TRUE(MapScene::Instance->mapEnemies.empty()) << "the enemy that fought is not made again";
    EXPECT_GT(GameData::getFileCount(), savesBefore) << "leaving the battle saved the game";

    // On to the town: along the road below its gate, and north into it.
    TempData::Instance()->bDisableMeetEnemy = true;
    const Vec2 townExit = exitSpotOf("City_1 Gate");
    // The fight was a step east of the gate: back west to the spot below it when past it.
    if (player()->getCenterBottomPos().x > townExit.x + 0.04f)
        ASSERT_TRUE(walkUntil(app, Key::Left, [&] { return player()->getCenterBottomPos().x <= townExit.x + 0.04f; }, 20.0));
    else
        ASSERT_TRUE(walkUntil(app, Key::Right, [&] { return player()->getCenterBottomPos().x >= townExit.x - 0.04f; }, 20.0));
    ASSERT_TRUE(walkUntil(app, Key::Up, [&] { return app.currentScene() == "City1Scene" && player(); }, 10.0));
    app.step(2);
    EXPECT_EQ(TempData::Instance()->currZone, MapZone::Type::City_1);
    EXPECT_NEAR(player()->getCenterBottomPos().x, exitSpotOf("Map Gate").x, 1e-3);
    EXPECT_NEAR(player()->getCenterBottomPos().y, exitSpotOf("Map Gate").y, 1e-3);
    // Back out through the town's gate, arriving below the town on the map.
    ASSERT_TRUE(walkUntil(app, Key::Down, [&] { return app.currentScene() == "Map1Scene" && player(); }, 10.0));
    app.step(2);
    EXPECT_NEAR(player()->getCenterBottomPos().x, exitSpotOf("City_1 Gate").x, 1e-3);
    EXPECT_NEAR(player()->getCenterBottomPos().y, exitSpotOf("City_1 Gate").y, 1e-3);

    // Down to the road and east through the map's edge onto the second map.
    const float roadY = exitSpotOf("To Map2").y;
    ASSERT_TRUE(walkUntil(app, Key::Down, [&] { return player()->getCenterBottomPos().y <= roadY + 0.02f; }, 10.0));
    ASSERT_TRUE(walkUntil(app, Key::Right, [&] { return app.currentScene() == "Map2Scene" && player(); }, 20.0));
    app.step(2);
    EXPECT_EQ(TempData::Instance()->currMapIndex, 2);
    EXPECT_NEAR(player()->getCenterBottomPos().x, exitSpotOf("To Map1").x, 1e-3);
    EXPECT_NEAR(player()->getCenterBottomPos().y, exitSpotOf("To Map1").y, 1e-3);
    // The town marker of this map told the second town's record where it lies.
    CityPtr city = GameData::Instance->getCity(MapZone::Type::City_2);
    ASSERT_TRUE(city);
    const Vec3 marker = findActive("City_2 Marker")->transform().position();
    EXPECT_FLOAT_EQ(city->posX, marker.x);
    EXPECT_FLOAT_EQ(city->posY, marker.y);
}
