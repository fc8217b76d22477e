// A teleporter of the world through the game's move: another scene by the hand-over state and the
// general transition, the same scene onto the target's exit spot.
#include <gtest/gtest.h>

#include "engine/physics/volume.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/Player.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {
struct TeleportFixture : ::testing::Test {
    TestApp app;
    TeleportFixture() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
    }
    static Player* player() { return GameManager::getCurrScene()->player.get(); }
    TeleporterBase& gate(const char* name, Vec2 at, const char* scene, const char* target) {
        GameObject* g = create(name);
        g->transform().localPosition = {at.x, at.y, 0};
        g->add<BoxVolume>().isTrigger = true;
        auto& t = g->add<TeleporterBase>();
        t.targetScene = scene;
        t.targetTeleporter = target;
        return t;
    }
    // The player's walking parts, so that a gate sees it.
    void walker() {
        GameObject& p = player()->gameObject();
        if (!p.get<PlayerMover>()) p.add<PlayerMover>();
        if (!p.get<Body>()) p.add<Body>();
        if (!p.get<BoxVolume>()) p.add<BoxVolume>().size = {0.2f, 0.2f, 1};
    }
};
}  // namespace

TEST_F(TeleportFixture, AGateToAnotherSceneHandsOverItsTarget) {
    ASSERT_NE(player(), nullptr);
    walker();
    gate("Door", {40, 40}, "MainScene", "Home Gate");
    app.step();
    player()->setCenterBottomPos({40, 40});
    app.step();
    ASSERT_TRUE(TempData::Instance()->targetTeleporterName);
    EXPECT_EQ(*TempData::Instance()->targetTeleporterName, "Home Gate");
    app.step(2);
    EXPECT_EQ(app.currentScene(), "MainScene");
}

TEST_F(TeleportFixture, ASameSceneGatePutsThePlayerOnTheExitSpot) {
    ASSERT_NE(player(), nullptr);
    walker();
    gate("Stairs", {40, 40}, " ", "Landing");
    GameObject* landing = create("Landing");
    landing->transform().localPosition = {50, 50, 0};
    GameObject* spot = create("ExitSpot", &landing->transform());
    spot->transform().localPosition = {1, -1, 0};
    app.step();
    player()->setCenterBottomPos({40, 40});
    app.step();
    // The player stands with its feet on the spot.
    Vec2 p = player()->getCenterBottomPos();
    EXPECT_NEAR(p.x, 51, 1e-4);
    EXPECT_NEAR(p.y, 49, 1e-4);
    EXPECT_EQ(app.currentScene(), "HomeScene");
}
