// The player's walking in a game scene: the distance counted towards regeneration and encounters,
// the step past 3.0 units, encounters switched off, dead monsters left as they are; and the walk
// itself blocked by a wall.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_app.hpp"
#include "engine/tilemap/movers.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Monster.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/world/Player.hpp"
#include "game/world/PuzzleObject.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using namespace eng;

namespace {
struct WalkFixture : ::testing::Test {
    TestApp app;
    MonsterPtr alive, dead;
    WalkFixture() {
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step(3);
        alive = Monster::getInstance(MonsterType::Treant, 3);
        dead = Monster::getInstance(MonsterType::Treant, 3);
        for (const MonsterPtr& m : {alive, dead}) {
            m->status = Monster::Status::Active;
            m->hp = m->maxHp - 5;
            m->mp = m->maxMp - 5;
            GameData::Instance->monsters.push_back(m);
        }
        dead->hp = 0;
    }
    static Player& player() { return *GameManager::getCurrScene()->player; }
};
}  // namespace

TEST_F(WalkFixture, ThreeUnitsCountUntilTheStepPastThem) {
    struct Case {
        const char* name;
        std::vector<float> steps;
        bool disabled;
        float left;
        int regained;
    };
    const Case cases[] = {
        {"exactly 3.0", {1.5f, 1.5f}, false, 3.0f, 0},
        {"the step past", {1.5f, 1.5f, 0.25f}, false, 0.0f, 1},
        {"encounters off", {2.0f, 2.0f}, true, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().walkDistance = 0;
        alive->hp = alive->maxHp - 5;
        TempData::Instance()->bDisableMeetEnemy = c.disabled;
        for (float s : c.steps) player().onMoving(s);
        EXPECT_FLOAT_EQ(player().walkDistance, c.left);
        EXPECT_EQ(alive->hp, alive->maxHp - 5 + c.regained);
        EXPECT_EQ(dead->hp, 0);  // the dead regain nothing
    }
}

TEST_F(WalkFixture, WalkingCountsWhatTheStepsMovedAndAWallStopsIt) {
    Player& p = player();
    p.walkDistance = 0;
    TempData::Instance()->bDisableMeetEnemy = false;
    // The home's stand point is four cells below the top wall: walking up stops at it.
    app.input().hold(Key::Up, 100);
    const float y = p.transform().position().y;
    app.input().hold(Key::Up, 10);
    EXPECT_EQ(p.transform().position().y, y);
    EXPECT_GT(p.walkDistance, 0.5f);
    EXPECT_LT(p.walkDistance, 3.0f);
    // A teleport is no walk (once the last held step has gone).
    app.step(2);
    const float walked = p.walkDistance;
    p.setCenterBottomPos({1.0f, 1.0f});
    app.step(2);
    EXPECT_FLOAT_EQ(p.walkDistance, walked);
}

TEST_F(WalkFixture, TheActionKeyUsesWhatIsInFrontUnlessAPopUpShows) {
    struct Case {
        Key key;
        bool popup;
        bool released;
    };
    const Case cases[] = {{Key::Return, false, true}, {Key::KeypadEnter, false, true}, {Key::Return, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        BaseScene* scene = GameManager::getCurrScene();
        player().pickupObject(&create("Piece")->add<PuzzleObject>());
        ASSERT_TRUE(player().hasPickedObj());
        if (c.popup) {
            scene->alert("S_ALERT_EVENT_MEET_ENEMY");
            ASSERT_TRUE(app.runUntil([&] { return scene->isShowingPopupDlg(); }, 2.0));
        }
        app.input().key(c.key);
        app.step();
        // Using with a piece in hand puts it down.
        EXPECT_EQ(player().hasPickedObj(), !c.released);
        player().releaseObject();
    }
}
