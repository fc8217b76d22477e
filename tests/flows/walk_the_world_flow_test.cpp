// Walking the world as a player does: from the title into the home, down to the door with the
// arrow key, through it into the town, down the town's road onto the first world map at the
// town's gate, over a tap target, and back through the town home; the map's fog cleared around
// the walk.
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
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {
Player* player() { return flows::currentPlayer(); }

// Holds the key until the player's feet reach the coordinate (x when horizontal, else y).
bool walkTo(TestApp& app, Key key, float to) {
    app.input().keyDown(key);
    const bool horizontal = key == Key::Left || key == Key::Right;
    const bool up = key == Key::Right || key == Key::Up;
    const bool ok = app.runUntil([&] {
        const Vec2 f = player()->getCenterBottomPos();
        const float at = horizontal ? f.x : f.y;
        return up ? at >= to - 0.02f : at <= to + 0.02f;
    }, 4.0);
    app.input().keyUp(key);
    return ok;
}
// Holds the key until the scene of that name is running with its player.
bool walkInto(TestApp& app, Key key, const char* scene) {
    app.input().keyDown(key);
    const bool ok = app.runUntil([&] { return app.currentScene() == scene && player(); }, 6.0);
    app.input().keyUp(key);
    app.step(2);
    return ok;
}
void expectOnExitSpotOf(const char* spot) {
    const Vec2 at = findActive(spot)->child("ExitSpot")->transform().position().xy();
    EXPECT_NEAR(player()->getCenterBottomPos().x, at.x, 1e-4) << spot;
    EXPECT_NEAR(player()->getCenterBottomPos().y, at.y, 1e-4) << spot;
}
}  // namespace

TEST(WalkTheWorldFlow, FromHomeThroughTheTownOntoTheWorldMapAndBack) {
    TestOptions opt;
    opt.firstScene = "MainScene";
    TestApp app(opt);
    homeSeenBefore();
    ASSERT_TRUE(flows::homeFromTitle(app));
    // This walk is about the ways between the scenes: no monster interrupts it.
    TempData::Instance()->bDisableMeetEnemy = true;

    // The stand point is three cells above the door: holding Down walks into it, and the home's
    // door leads into the town.
    ASSERT_TRUE(walkInto(app, Key::Down, "City1Scene"));
    expectOnExitSpotOf("Door Home");

    // Down the town's road to its gate onto the world map.
    const float gateX = findActive("Map Gate")->transform().position().x;
    ASSERT_TRUE(walkTo(app, Key::Right, gateX));
    ASSERT_TRUE(walkInto(app, Key::Down, "Map1Scene"));
    expectOnExitSpotOf("City_1 Gate");
    const Vec2 gate = findActive("City_1 Gate")->child("ExitSpot")->transform().position().xy();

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

    // Back along the road to the gate and up into it: the town again, then its door home.
    ASSERT_TRUE(walkTo(app, Key::Left, findActive("City_1 Gate")->transform().position().x));
    ASSERT_TRUE(walkInto(app, Key::Up, "City1Scene"));
    expectOnExitSpotOf("Map Gate");
    ASSERT_TRUE(walkTo(app, Key::Left, findActive("Door Home")->transform().position().x));
    ASSERT_TRUE(walkInto(app, Key::Up, "HomeScene"));
    expectOnExitSpotOf("Home Door");
}
