// Walking the world as a player does: from the title into the home, down to the door with the
// arrow key, through it onto the first world map at its home gate, over a tap target, and back
// home through the gate; the map's fog cleared around the walk.
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/world/Player.hpp"

using namespace eng;

namespace {
Player* player() { return flows::currentPlayer(); }
}  // namespace

TEST(WalkTheWorldFlow, FromHomeThroughTheDoorOntoTheWorldMapAndBack) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    ASSERT_TRUE(flows::homeFromTitle(app));
    // This walk is about the ways between the scenes: no monster interrupts it.
    TempData::Instance()->bDisableMeetEnemy = true;

    // The stand point is three cells above the door: holding Down walks into it.
    Vec2 start = player()->transform().position().xy();
    app.input().keyDown(Key::Down);
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "Map1Scene" && player(); }, 5.0))
        << "the player stopped at " << player()->transform().position().y << " from " << start.y;
    app.input().keyUp(Key::Down);
    app.step(2);
    Vec2 gate = findActive("Home Gate")->child("ExitSpot")->transform().position().xy();
    // It stands with its feet on the spot.
    EXPECT_NEAR(player()->getCenterBottomPos().x, gate.x, 1e-4);
    EXPECT_NEAR(player()->getCenterBottomPos().y, gate.y, 1e-4);

    // The fog lifts around the player; a tap walks it to the pressed point along the road.
    TileMap* map = TileMap::instance();
    ASSERT_NE(map, nullptr);
    const int covered = map->fogCount();
    EXPECT_LT(covered, map->width * map->height);
    Vec2 target = gate + Vec2{1.5f, 0};
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    app.step(30);  // the camera settles on the player
    Vec3 px = cam->worldToScreen({target.x, target.y, 0});
    app.input().tap({px.x, px.y});
    app.step(120);
    EXPECT_NEAR(player()->transform().position().x, target.x, 0.1f);
    EXPECT_LT(map->fogCount(), covered);

    // Back along the road, a cell past the exit spot above the gate, and down into it.
    const float gateX = findActive("Home Gate")->transform().position().x;
    app.input().keyDown(Key::Left);
    ASSERT_TRUE(app.runUntil([&] { return player()->getCenterBottomPos().x <= gateX + 0.05f; }, 4.0));
    app.input().keyUp(Key::Left);
    app.input().keyDown(Key::Down);
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene" && player(); }, 5.0));
    app.input().keyUp(Key::Down);
    app.step(2);
    const Vec2 door = findActive("Home Door")->child("ExitSpot")->transform().position().xy();
    EXPECT_NEAR(player()->getCenterBottomPos().x, door.x, 1e-4);
    EXPECT_NEAR(player()->getCenterBottomPos().y, door.y, 1e-4);
}
