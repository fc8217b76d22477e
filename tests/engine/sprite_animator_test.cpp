/*
 * Plays a small two-state controller on an object with a sprite renderer and checks which frame is
 * shown, how time is counted and when events fire. The fixture builds the controller in code and
 * registers it under a resource path, and make() fetches it by that path as game code would. The
 * tests then step the app and compare the renderer's sprite, the listener's hit count and the
 * animator's current state.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

namespace {

// Receives the event of the walk state. The event carries only the name onHit, so the method has
// to be listed in ENG_MESSAGES to be found.
struct Listener : ComponentT<Listener> {
    ENG_MESSAGES(Listener, Component, ENG_MSG(onHit))
public:
    int hits = 0;
    void onHit() { ++hits; }
};

// 0.02 s frames: a 0.2 s state takes 10 frames.
struct SpriteAnimatorStates : ::testing::Test {
    TestApp app;
    Sprite f0, f1;
    AnimController ctl;
    void SetUp() override {
        f0.name = "walk_0";
        f1.name = "walk_1";
        ctl.name = "Walker";
        // Name, length in seconds, loop flag, frames and events. The event time is a fraction of
        // the length: 0.5 of 0.2 s falls at 0.1 s.
        ctl.states.push_back({"walk", 0.2f, true, {&f0, &f1}, {{0.5f, "onHit", {}}}});
        ctl.states.push_back({"appear", 0.2f, false, {&f1, &f0}, {}});
        AnimControllerRegistry::add("Animations/AnimController/Walker", ctl);
    }
    SpriteAnimator& make() {
        GameObject* g = create("Animation");
        g->add<SpriteRenderer>();
        g->add<Listener>();
        auto& a = g->add<SpriteAnimator>();
        a.setController(Resources::animController("Animations/AnimController/Walker"));
        return a;
    }
};

TEST_F(SpriteAnimatorStates, LoopingStateAdvancesFramesAndFiresEvents) {
    ASSERT_NE(Resources::animController("Animations/AnimController/Walker"), nullptr);
    EXPECT_EQ(Resources::animController("Animations/AnimController/Nope"), nullptr);
    SpriteAnimator& a = make();
    auto* r = a.gameObject().get<SpriteRenderer>();
    EXPECT_EQ(a.current().name, "walk");  // the default state
    EXPECT_EQ(r->sprite, &f0);
    app.step(6);  // 0.12 s: past the middle
    // 0.12 s / 0.2 s = 0.6, which lies in the second half and so shows the second of the two
    // frames.
    EXPECT_NEAR(a.current().normalizedTime, 0.6f, 1e-4);
    EXPECT_EQ(r->sprite, &f1);
    EXPECT_EQ(a.gameObject().get<Listener>()->hits, 1);
    app.step(10);  // one more pass: one more event
    EXPECT_EQ(a.gameObject().get<Listener>()->hits, 2);
    // Normalized time is not wrapped by a loop: 1.6 is one whole pass and 0.6 of the next. The
    // event fired again at 1.5.
    EXPECT_NEAR(a.current().normalizedTime, 1.6f, 1e-4);
}

TEST_F(SpriteAnimatorStates, AStateThatDoesNotLoopHoldsItsLastFrame) {
    SpriteAnimator& a = make();
    a.play("appear");
    auto info = a.current();
    EXPECT_EQ(info.name, "appear");
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 0.2f);
    // 15 frames are 0.3 s, or 1.5 lengths: the time runs on past 1 while the sprite stays on f0,
    // the last frame of this state.
    app.step(15);
    EXPECT_GT(a.current().normalizedTime, 1.0f);
    EXPECT_EQ(a.gameObject().get<SpriteRenderer>()->sprite, &f0);
    // An unknown name leaves the current state playing and writes a log line.
    a.play("missing");
    EXPECT_EQ(a.current().name, "appear");
    EXPECT_TRUE(app.log().contains("has no state missing"));
}

}  // namespace
