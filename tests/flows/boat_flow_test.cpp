// The boat on the first world map, as a player uses it: walking from the stand point to the
// lake's shore by the arrow keys, boarding with the action key, a landing refused out on the
// water, sailing east until the boat runs against the bridge, landing on it and walking on.
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/test_app.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"

using namespace eng;

namespace {
Player* player() { return GameManager::getCurrScene() ? GameManager::getCurrScene()->player.get() : nullptr; }
// The centre of a cell counted from the top-left, as the map file counts.
Vec2 cell(int x, int yFromTop) {
    const TileMap* m = TileMap::instance();
    return m->cellCentre({x, m->height - 1 - yFromTop});
}
// Holds the key until cond holds (or the time runs out).
bool walkUntil(TestApp& app, Key k, const std::function<bool()>& cond, double seconds) {
    app.input().keyDown(k);
    bool ok = app.runUntil(cond, seconds);
    app.input().keyUp(k);
    app.step(2);
    return ok;
}
}  // namespace

TEST(BoatFlow, BoardSailAcrossTheLakeAndLandOnTheBridge) {
    TestApp app;
    // This trip is about the boat: no monster interrupts it.
    TempData::Instance()->bDisableMeetEnemy = true;
    app.loadScene("Map1Scene");
    ASSERT_TRUE(app.runUntil([&] { return player() != nullptr; }, 2.0));
    app.step(2);
    BaseScene* map = GameManager::getCurrScene();
    MapVehicle* boat = map->objectLayer->find("Boat")->gameObject().get<MapVehicle>();
    ASSERT_NE(boat, nullptr);

    // East along the road to the lake's column, then north up the grass to the boat's row.
    ASSERT_TRUE(walkUntil(app, Key::Right, [&] { return player()->getCenterBottomPos().x >= cell(14, 16).x - 0.05f; }, 8.0));
    ASSERT_TRUE(walkUntil(app, Key::Up, [&] { return player()->getCenterBottomPos().y >= cell(14, 16).y - 0.1f; }, 8.0));
    app.input().key(Key::Return);
    app.step();
    ASSERT_EQ(player()->vehicle.get(), boat) << "the action key boards the boat beside the player";
    EXPECT_EQ(TempData::Instance()->drivingVehicleName.value_or(""), "Boat");
    app.advance(0.4);
    EXPECT_LT(MyUtils::getOpacity(player()->gameObject().child("Sprite")), 0.05f) << "the player is aboard, unseen";

    // Out on the open water no landing is possible: the player stays aboard.
    ASSERT_TRUE(walkUntil(app, Key::Right, [&] { return boat->transform().position().x >= cell(20, 16).x; }, 4.0));
    app.input().key(Key::Return);
    app.step();
    EXPECT_EQ(player()->vehicle.get(), boat);
    EXPECT_TRUE(boat->isOccupied());

    // East until the bridge stops the boat; the player rides along.
    app.input().keyDown(Key::Right);
    float last = -1;
    int still = 0;
    ASSERT_TRUE(app.runUntil(
        [&] {
            const float x = boat->transform().position().x;
            still = x == last ? still + 1 : 0;
            last = x;
            return still >= 10;
        },
        6.0));
    app.input().keyUp(Key::Right);
    app.step(2);
    EXPECT_GT(boat->transform().position().x, cell(31, 16).x);
    EXPECT_NEAR(player()->transform().position().x, boat->transform().position().x, 1e-4);

    // Landing ahead, on the bridge.
    app.input().key(Key::Return);
    ASSERT_TRUE(app.runUntil([&] { return !player()->vehicle; }, 3.0));
    EXPECT_FALSE(boat->isOccupied());
    EXPECT_FALSE(TempData::Instance()->drivingVehicleName);
    const Vec2 feet = player()->getFootPos();
    EXPECT_EQ(TileMap::instance()->worldToCell(feet), (Vec2i{33, TileMap::instance()->height - 1 - 16}));
    app.advance(0.4);
    EXPECT_GT(MyUtils::getOpacity(player()->gameObject().child("Sprite")), 0.95f);

    // On foot again: north over the bridge onto the road; the boat stays moored.
    const Vec3 moored = boat->transform().position();
    const float y = player()->transform().position().y;
    app.input().hold(Key::Up, 30);
    EXPECT_GT(player()->transform().position().y, y + 0.2f);
    EXPECT_EQ(boat->transform().position(), moored);
}
