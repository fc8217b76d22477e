/*
 * Drives opacity fades and rising texts and sprites through a simulated app, then checks opacity,
 * position, draw order, callbacks and lifetime. A test creates objects, starts an effect and moves
 * the clock with step() for frames or advance() for seconds; the effects progress as that clock
 * runs. Objects that may be destroyed on the way are watched through eng::Ref, which turns false
 * once its object is gone. Flying objects are handed over through a callback, which may come at
 * once or some frames later.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/text.hpp"
#include "game/util/Fade.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/MyUtilsDisplay.hpp"

namespace {

struct FadeFades : ::testing::Test {
    eng::TestApp app;
    eng::GameObject* picture(float alpha = 1) {
        eng::GameObject* g = eng::create("Picture");
        g->add<eng::SpriteRenderer>().color.a = alpha;
        return g;
    }
};

TEST_F(FadeFades, AFadeThatHasNothingToDoEndsAtItsFirstFrameWithoutTouchingTheOpacity) {
    struct Case {
        float duration, start, target;
    };
    // The first two rows have no positive duration, the last two start at their target. Opacity
    // keeps its start value even where the target differs: {0, 1, 0} ends at 1, not 0.
    for (const Case& c : {Case{0, 1, 0}, Case{-1, 0.5f, 1}, Case{1, 1, 1}, Case{2, 0.3f, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " " << c.start << " -> " << c.target);
        eng::GameObject* g = picture(c.start);
        int calls = 0;
        Fade::To(g, c.duration, c.target, [&] { ++calls; });
        // The callback does not run inside Fade::To, so a caller can finish its own setup before
        // it arrives.
        EXPECT_EQ(calls, 0);
        app.step();
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(MyUtils::getOpacity(g), c.start);
        app.step();
        EXPECT_EQ(g->get<Fade>(), nullptr);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(FadeFades, AFadeTakesItsDurationPerUnitAndCallsBackTheFrameAfterReachingTheTarget) {
    eng::GameObject* g = picture(1);
    int calls = 0;
    Fade::Out(g, 0.5f, [&] { ++calls; });
    // At 0.5 s per unit of opacity, 0.3 s takes off 0.6 and leaves about 0.4, the middle of the
    // accepted range.
    app.advance(0.3);
    float mid = MyUtils::getOpacity(g);
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 0.5f);
    EXPECT_EQ(calls, 0);
    app.advance(0.24);
    EXPECT_EQ(calls, 1);
    // One 0.02 s frame changes the opacity by 0.04, so the tolerance admits a last value one frame
    // short of zero.
    EXPECT_NEAR(MyUtils::getOpacity(g), 0, 0.041f);

    // Nothing to fade: the fade runs from -1, so reaching 1 takes twice the duration.
    eng::GameObject* bare = eng::create("Bare");
    int bareCalls = 0;
    Fade::In(bare, 0.2f, [&] { ++bareCalls; });
    // From -1 to 1 is two units, 0.4 s at 0.2 s per unit: not over at 0.3 s, over at 0.46 s.
    app.advance(0.3);
    EXPECT_EQ(bareCalls, 0);
    app.advance(0.16);
    EXPECT_EQ(bareCalls, 1);
}

TEST_F(FadeFades, ASecondFadeReplacesTheFirst) {
    eng::GameObject* g = picture(1);
    int first = 0, second = 0;
    Fade::Out(g, 0.2f, [&] { ++first; });
    Fade::To(g, 0.2f, 0.5f, [&] { ++second; });
    // One Fade remains on the object, and the callback of the replaced fade is dropped, not run
    // early.
    EXPECT_EQ(g->getAll<Fade>().size(), 1u);
    app.advance(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A frame of 0.02 s at 0.2 s per unit is a step of 0.1, hence the tolerance of 0.11.
    EXPECT_NEAR(MyUtils::getOpacity(g), 0.5f, 0.11f);
}

TEST_F(FadeFades, MissingOrInactiveObjectsAreLeftAloneAndNeverCalledBack) {
    eng::GameObject* idle = picture(1);
    idle->setActive(false);
    eng::Ref<eng::GameObject> idleRef(idle);
    int calls = 0;
    // An inactive object gets no Fade component, so even OutAndDestroy leaves it alive. A null
    // object is accepted and nothing happens.
    Fade::To(idle, 0.1f, 0, [&] { ++calls; });
    Fade::To(nullptr, 0.1f, 0, [&] { ++calls; });
    Fade::OutAndDestroy(idle, 0.1f);
    Fade::OutAndHide(idle, 0.1f);
    app.advance(0.5);
    ASSERT_TRUE(idleRef);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(idle->get<Fade>(), nullptr);

    eng::GameObject* leaving = picture(1);
    eng::Ref<eng::GameObject> leavingRef(leaving);
    eng::GameObject* hiding = picture(1);
    Fade::OutAndDestroy(leaving, 0.1f);
    Fade::OutAndHide(hiding, 0.1f);
    app.advance(0.3);
    EXPECT_FALSE(leavingRef);
    EXPECT_FALSE(hiding->activeSelf());
}

struct FlyingFeedback : ::testing::Test {
    eng::TestApp app;
};

TEST_F(FlyingFeedback, AMeshTextFadesOutInOneSecondAndIsGoneAtItsDuration) {
    eng::GameObject* layer = eng::create("Layer");
    layer->transform().setPosition({0, 0, 3});
    eng::Ref<eng::GameObject> made;
    FlyingText::createInstanceWithTextMesh("Level Up!", {1, 2, 0}, 30, eng::Color{1, 1, 0, 1}, 1.5f, 2, &layer->transform(),
                                           false, -9999, [&](eng::GameObject* g) { made = g; });
    // A mesh text arrives later than the call, so frames have to run until the callback has filled
    // made.
    EXPECT_FALSE(made);
    app.runUntil([&] { return bool(made); }, 1);
    ASSERT_TRUE(made);
    auto* text = made->get<eng::MeshText>();
    auto* fly = made->get<FlyingText>();
    ASSERT_TRUE(text && fly);
    EXPECT_TRUE(fly->ADJUST_ALPHA);
    EXPECT_TRUE(fly->bTextMesh);
    EXPECT_EQ(text->text, "Level Up!");
    EXPECT_FLOAT_EQ(text->characterSize, 0.1f);
    // The layer adds its depth: {1, 2, 0} on a layer at z 3 gives {1, 2, 3}.
    EXPECT_EQ(made->transform().position(), (eng::Vec3{1, 2, 3}));
    ASSERT_TRUE(fly->shadow);
    EXPECT_EQ(fly->shadow->transform().parent(), &made->transform());
    EXPECT_EQ(fly->shadow->transform().localPosition, (eng::Vec3{0, -0.03f, 0}));
    // The shadow is a FlyingText too, but with distance 0: its parent carries it, and a distance
    // of its own would pull it away from the text.
    EXPECT_EQ(fly->shadow->get<FlyingText>()->distance, 0);
    // A separate Ref is kept because fly goes with its object, and the end of the shadow is
    // checked after that.
    eng::Ref<eng::GameObject> shadow = fly->shadow;

    app.advance(1.06);
    EXPECT_EQ(made->get<eng::MeshText>()->color.a, 0);
    EXPECT_EQ(shadow->get<eng::MeshText>()->color.a, 0);
    // A distance of 1.5 over 2 s, at an even pace, puts y near 2.8 by now.
    EXPECT_GT(made->transform().position().y, 2.5f);
    app.advance(0.86);
    // 1.06 + 0.86 = 1.92 s, just inside the 2 s duration; the next 0.1 s passes it.
    EXPECT_TRUE(made);
    app.advance(0.1);
    EXPECT_FALSE(made);
    EXPECT_FALSE(shadow);
}

TEST_F(FlyingFeedback, TheOnTopRequestBecomesTheTopOrderWithTheShadowOneBelow) {
    struct Case {
        int requested, text, sprite;
    };
    // A request of -9999 or lower means on top: 32767 for a text, 32766 for a sprite. -9998 is
    // already an ordinary order and is used as it stands.
    for (const Case& c : {Case{-9999, 32767, 32766}, Case{-20000, 32767, 32766}, Case{-9998, -9998, -9998}, Case{12, 12, 12}}) {
        SCOPED_TRACE(c.requested);
        eng::Ref<eng::GameObject> text, sprite;
        FlyingText::createInstanceWithTextMesh("9", {}, 20, eng::Color::white(), 1, 2, nullptr, false, c.requested,
                                               [&](eng::GameObject* g) { text = g; });
        FlyingSprite::createInstance(nullptr, {}, 0.5f, 1, 2, nullptr, true, true, c.requested,
                                     [&](eng::GameObject* g) { sprite = g; });
        app.runUntil([&] { return text && sprite; }, 1);
        ASSERT_TRUE(text && sprite);
        EXPECT_EQ(text->get<eng::MeshText>()->sortingOrder, c.text);
        EXPECT_EQ(text->get<FlyingText>()->shadow->get<eng::MeshText>()->sortingOrder, c.text - 1);
        auto* fs = sprite->get<FlyingSprite>();
        EXPECT_EQ(sprite->get<eng::SpriteRenderer>()->sortingOrder, c.sprite);
        ASSERT_TRUE(fs->shadow);
        auto* shadowSr = fs->shadow->get<eng::SpriteRenderer>();
        EXPECT_EQ(shadowSr->sortingOrder, c.sprite - 1);
        EXPECT_EQ(shadowSr->color, eng::Color::fromBytes(0, 0, 0, 200));
        EXPECT_EQ(fs->shadow->transform().localPosition, (eng::Vec3{0, -0.02f, 0}));
        EXPECT_EQ(sprite->transform().localScale, (eng::Vec3{0.5f, 0.5f, 1}));
        // Both objects last 2 s, so they are gone before the next row makes its own.
        app.advance(2.1);
        EXPECT_FALSE(text);
        EXPECT_FALSE(sprite);
    }
}

TEST_F(FlyingFeedback, AUiTextRisesWithoutFadingAndGoesAtItsDuration) {
    eng::GameObject* canvas = eng::create("UICanvas", nullptr, true);
    eng::Ref<eng::GameObject> made;
    FlyingText::createInstanceWithText("+50", {100, 100, 0}, 24, eng::Color{1, 1, 1, 1}, 40, 1, &canvas->transform(), true,
                                       true, [&](eng::GameObject* g) { made = g; });
    // Unlike the mesh text, a UI text is ready when the call returns, before a frame has run.
    ASSERT_TRUE(made);
    auto* t = made->get<eng::Text>();
    EXPECT_TRUE(t->shadow);
    EXPECT_EQ(t->style, eng::FontStyle::Bold);
    EXPECT_FALSE(made->get<FlyingText>()->ADJUST_ALPHA);
    app.advance(0.96);
    EXPECT_EQ(t->color.a, 1);
    // 40 units over 1 s is about 138 after 0.96 s at an even pace.
    EXPECT_GT(made->transform().position().y, 135);
    EXPECT_LT(made->transform().localScale.x, 0.9f);
    app.advance(0.1);
    EXPECT_FALSE(made);
}

TEST_F(FlyingFeedback, BlinkingSwitchesColourEveryThirdStepAndEqualColoursChangeNothing) {
    eng::GameObject* canvas = eng::create("UICanvas", nullptr, true);
    eng::Ref<eng::GameObject> made;
    FlyingText::createInstanceWithText("Level Up!", {0, 0, 0}, 24, eng::Color::white(), 10, 0.5f, &canvas->transform(), false,
                                       false, [&](eng::GameObject* g) { made = g; });
    const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    made->get<FlyingText>()->blink(red, green);
    std::vector<eng::Color> seen;
    std::vector<int> framesOfChange;
    eng::Color last = made->get<eng::Text>()->color;
    // Twenty frames are 0.4 s, within the 0.5 s the text lives, so made stays valid throughout the
    // loop.
    for (int f = 1; f <= 20; ++f) {
        app.step();
        eng::Color now = made->get<eng::Text>()->color;
        if (!(now == last)) {
            seen.push_back(now);
            framesOfChange.push_back(f);
        }
        last = now;
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], red);
    EXPECT_EQ(seen[1], green);
    EXPECT_EQ(seen[2], red);
    EXPECT_EQ(framesOfChange[1] - framesOfChange[0], 3);

    eng::Ref<eng::GameObject> calm;
    FlyingText::createInstanceWithText("same", {0, 0, 0}, 24, eng::Color::white(), 0, 0.2f, &canvas->transform(), false,
                                       false, [&](eng::GameObject* g) { calm = g; });
    auto* ft = calm->get<FlyingText>();
    ft->blink(red, red);
    app.step(8);
    EXPECT_EQ(calm->get<eng::Text>()->color, eng::Color::white());
    // Shows that updates did run, so the unchanged white is due to the equal colours and not to an
    // idle component.
    EXPECT_GE(ft->updateCount, 5);
}

}  // namespace
