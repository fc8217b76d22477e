/*
 * Drives a scene controller through simulated time and checks its one-second tick, pausing,
 * delayed callbacks and the lookup of the current controller. The fixture adds a TickCounter,
 * whose override notes the game time at which a tick ran, and steps the app once so that ticking
 * has begun before a test body starts. Tests then move time on with app.advance and compare what
 * was recorded. The two lookup tests do without the fixture, because they decide themselves when a
 * controller comes into being.
 */
#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"
#include "game/scene/MyScene.hpp"

using namespace eng;

namespace {
class TickCounter : public ComponentT<TickCounter, MyScene> {
public:
    std::vector<double> ticks;
    void tick() override {
        MyScene::tick();
        ticks.push_back(Time::time());
    }
};

struct MySceneTest : ::testing::Test {
    TestApp app;
    TickCounter* scene = nullptr;
    void SetUp() override {
        scene = &create("The Scene Controller")->add<TickCounter>();
        app.step();  // start: the tick begins
    }
    double started = 0;
};
}  // namespace

TEST_F(MySceneTest, TicksComeEverySecondAndStandStillWhilePausedOrFrozen) {
    const double t0 = Time::time();
    app.advance(3.0);
    ASSERT_EQ(scene->ticks.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(scene->ticks[size_t(i)] - t0, i + 1.0, 1e-9);

    EXPECT_TRUE(scene->pause(false));
    EXPECT_FALSE(scene->pause(false));  // a second pause is refused
    app.advance(5.0);
    EXPECT_EQ(scene->ticks.size(), 3u);

    // Half a second more makes the pause 5.5 s long, which puts the resume between two whole
    // seconds counted from t0. A tick still tied to t0 would come 0.5 s after the resume, inside
    // the 0.98 s that must stay quiet; a full second counts from the resume instead.
    app.advance(0.5);
    scene->resume();
    const double resumedAt = Time::time();
    app.advance(0.98);
    EXPECT_EQ(scene->ticks.size(), 3u);
    app.advance(0.02);
    ASSERT_EQ(scene->ticks.size(), 4u);
    EXPECT_NEAR(scene->ticks.back() - resumedAt, 1.0, 1e-9);

    Time::setTimeScale(0);
    app.advance(3.0);
    EXPECT_EQ(scene->ticks.size(), 4u);
    Time::setTimeScale(1);
}

TEST_F(MySceneTest, ResumeOnARunningSceneKeepsOneTick) {
    // Were a resume to start a further tick beside the running one, two seconds would give more
    // than 2 entries.
    scene->resume();
    scene->resume();
    app.advance(2.0);
    EXPECT_EQ(scene->ticks.size(), 2u);
}

TEST_F(MySceneTest, PauseRefusedWhenNotPausable) {
    scene->bPausable = false;
    EXPECT_FALSE(scene->pause(true));
    app.advance(1.0);
    EXPECT_EQ(scene->ticks.size(), 1u);
}

TEST_F(MySceneTest, NamedDelayedCallbacksKeepOnlyTheNewest) {
    std::vector<int> ran;
    scene->delayProcess(0.5f, [&] { ran.push_back(1); }, "k");
    scene->delayProcess(0.5f, [&] { ran.push_back(2); }, "k");
    // Without a name it replaces nothing and runs first, at 0.1 s. Of the two under "k" the later
    // one survives and runs at 0.5 s, hence {3, 2}.
    scene->delayProcess(0.1f, [&] { ran.push_back(3); });
    app.advance(1.0);
    EXPECT_EQ(ran, (std::vector<int>{3, 2}));
    EXPECT_FALSE(scene->hasDelayProcess("k"));
    scene->stopDelayProcess("k");  // after it ran: nothing happens
    scene->delayProcess(0.2f, [&] { ran.push_back(4); }, "j");
    scene->stopDelayProcess("j");
    app.advance(1.0);
    EXPECT_EQ(ran, (std::vector<int>{3, 2}));
}

TEST_F(MySceneTest, DelayedCallbacksStandStillAtTimeScaleZeroAndDieWithTheScene) {
    int ran = 0;
    scene->delayProcess(0.5f, [&] { ++ran; }, "k");
    Time::setTimeScale(0);
    app.advance(2.0);
    EXPECT_EQ(ran, 0);
    Time::setTimeScale(1);
    // Time runs again here, so a callback that had merely been held back would fire within the
    // next second.
    scene->gameObject().setActive(false);  // all its routines stop
    app.advance(1.0);
    EXPECT_EQ(ran, 0);
    scene->delayProcess(0.1f, [&] { ++ran; }, "x");  // inactive scene: dropped
    scene->gameObject().setActive(true);
    app.advance(1.0);
    EXPECT_EQ(ran, 0);
}

TEST(MySceneCurrent, NeverReturnsAControllerThatIsGoingAway) {
    TestApp app;
    std::vector<MyScene*> seenDuringChange;
    struct Watcher : ComponentT<Watcher> {
        std::vector<MyScene*>* seen = nullptr;
        void onDestroyed() override {
            if (seen) seen->push_back(MyScene::getCurrScene());
        }
    };
    SceneRegistry::add(910, "SceneOne", [&](SceneBuilder&) {
        create("The Scene Controller")->add<MyScene>();
        create("Watcher")->add<Watcher>().seen = &seenDuringChange;
    });
    SceneRegistry::add(911, "SceneTwo", [](SceneBuilder&) { create("The Scene Controller")->add<MyScene>(); });
    app.loadScene("SceneOne");
    MyScene* first = MyScene::getCurrScene();
    ASSERT_NE(first, nullptr);
    app.loadScene("SceneTwo");
    // One entry, as the single watcher dies with SceneOne. At that moment neither the leaving
    // controller nor the arriving one may be handed out.
    ASSERT_EQ(seenDuringChange.size(), 1u);
    EXPECT_EQ(seenDuringChange[0], nullptr);
    MyScene* second = MyScene::getCurrScene();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().scene()->name(), "SceneTwo");
}

TEST(MySceneCurrent, FallsBackToTheControllerObjectByName) {
    TestApp app;
    EXPECT_EQ(MyScene::getCurrScene(), nullptr);
    GameObject* g = create("The Scene Controller");
    g->setActive(false);
    auto& s = g->add<MyScene>();  // not created yet: never recorded as current
    EXPECT_EQ(MyScene::getCurrScene(), nullptr);
    g->setActive(true);
    EXPECT_EQ(MyScene::getCurrScene(), &s);
}
