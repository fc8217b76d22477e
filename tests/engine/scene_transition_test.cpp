// Scene transitions: the cover runs on real time, the swap happens once covered, the overlay goes
// away after the reveal; with no durations the swap is at the end of the calling frame.
#include <gtest/gtest.h>

#include "engine/render/draw_list.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_transition.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"

using namespace eng;

namespace {
const bool registered = [] {
    SceneRegistry::add(960, "TransitionA", [](SceneBuilder&) { create("InA"); });
    SceneRegistry::add(961, "TransitionB", [](SceneBuilder&) { create("InB"); });
    return true;
}();

const OverlayCmd* overlay() {
    for (auto& it : RenderSystem::lastList().items)
        if (auto* o = std::get_if<OverlayCmd>(&it.cmd)) return o;
    return nullptr;
}
}  // namespace

TEST(SceneTransitionFlow, CoversOnRealTimeSwapsThenReveals) {
    (void)registered;
    TestOptions opt;
    opt.firstScene = "TransitionA";
    opt.transitionSeconds = 0.1;
    TestApp app(opt);
    // A frozen game clock must not hold the change.
    Time::setTimeScale(0);
    SceneTransition::instance().load("TransitionB", "Transitions/pixelate");
    EXPECT_TRUE(SceneTransition::instance().busy());
    app.step(2);
    EXPECT_EQ(app.currentScene(), "TransitionA");
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->effect, "Transitions/pixelate");
    EXPECT_GT(overlay()->progress, 0.f);
    app.advance(0.1);
    EXPECT_EQ(app.currentScene(), "TransitionB");
    app.advance(0.2);
    EXPECT_FALSE(SceneTransition::instance().busy());
    EXPECT_EQ(overlay(), nullptr);
    // The component survives the swap.
    int transitions = 0;
    forEachObject([&](GameObject& g) {
        if (g.get<SceneTransition>() && !g.destroying()) ++transitions;
    });
    EXPECT_EQ(transitions, 1);
}

TEST(SceneTransitionFlow, InstantWhenNoDurationsAndLatestTargetWins) {
    TestOptions opt;
    opt.firstScene = "TransitionA";
    {
        TestApp app(opt);
        SceneTransition::instance().load("TransitionB", "Transitions/blinds");
        EXPECT_FALSE(SceneTransition::instance().busy());
        app.step();
        EXPECT_EQ(app.currentScene(), "TransitionB");
        EXPECT_EQ(overlay(), nullptr);
    }

    TestOptions slow = opt;
    slow.transitionSeconds = 0.1;
    TestApp app2(slow);
    SceneTransition::instance().load("TransitionB", "Transitions/blinds");
    app2.step();
    SceneTransition::instance().load("TransitionA", "Transitions/fade");
    app2.advance(0.5);
    EXPECT_EQ(app2.currentScene(), "TransitionA");
}
