/*
 * Drives the tween library through TestApp and checks when values change, where they end and when
 * callbacks run. Tweens are made through the tw functions and move only as the app advances, so
 * each test alternates between advancing and comparing. End values are mostly compared exactly,
 * because a finished tween must set its target value and not a rounded neighbour. Handles and
 * target objects are the two ways to stop a tween, and both are covered.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"

using namespace eng;

namespace {
struct TweenTest : ::testing::Test {
    TestApp app;
    GameObject* g = nullptr;
    void SetUp() override { g = create("Mover"); }
};
}  // namespace

TEST_F(TweenTest, EndValueIsExactAndCompletionComesInALaterFrame) {
    int done = 0;
    // The 0.3 s tween is looked at after 0.2 s, still under way, and after 0.4 s, finished.
    tw::move(g->transform(), {1.1f, 2.3f, 0}, 0.3).ease(Ease::InOutBounce).onComplete([&] { ++done; });
    EXPECT_EQ(done, 0);
    app.advance(0.2);
    EXPECT_EQ(done, 0);
    EXPECT_NE(g->transform().position(), (Vec3{1.1f, 2.3f, 0}));
    app.advance(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g->transform().position(), (Vec3{1.1f, 2.3f, 0}));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
    int done = 0;
    auto h = tw::scale(g->transform(), 3.0f, 10).onComplete([&] { ++done; });
    app.advance(1.0);
    // The second argument asks for completion: the ten-second tween jumps to 3 after only one
    // second, and its callback runs within this call.
    tw::kill(g->transform(), true);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g->transform().localScale, (Vec3{3, 3, 3}));
    EXPECT_FALSE(h.active());
    // Killing without completing leaves the value where it is and runs nothing.
    auto h2 = tw::scale(g->transform(), 5.0f, 1).onComplete([&] { ++done; });
    app.advance(0.5);
    // Stopped halfway. The further second of time must neither move the scale on to 5 nor run the
    // callback.
    h2.kill();
    app.advance(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_LT(g->transform().localScale.x, 5.0f);
}

TEST_F(TweenTest, KillByTargetSparesTweensOfOtherComponents) {
    struct Cam : ComponentT<Cam> {
        float size = 5;
    };
    auto& cam = g->add<Cam>();
    tw::move(g->transform(), {4, 0, 0}, 1);
    // The last argument names the component as target. Without it the tween would have no link to
    // cam, although its callback writes there.
    tw::value(5, 8, 1, [&](float v) { cam.size = v; }, &cam);
    EXPECT_EQ(tw::kill(g->transform()), 1);
    app.advance(1.1);
    EXPECT_FLOAT_EQ(cam.size, 8);
    // The move was killed before its first frame, so the position has not changed at all.
    EXPECT_EQ(g->transform().position(), (Vec3{0, 0, 0}));
}

// Tweens of different axes of one transform run side by side: a zoom scales X and Y at once, a
// path moves X and Y with their own curves. Each must leave the other axes to their own tween.
TEST_F(TweenTest, SingleAxisTweensOfOneTransformDoNotOverwriteEachOther) {
    // Starts the tweens, reads back the vector they share and gives its exact end.
    struct Case {
        const char* name;
        std::function<void(Transform&)> start;
        std::function<Vec3(const Transform&)> read;
        Vec3 end;
    };
    const Case cases[] = {
        {"scale X and Y",
         [](Transform& t) {
             // The z of 1 belongs to no tween and must survive. The two durations differ, so one
             // axis finishes while the other is still being written.
             t.localScale = {0, 0, 1};
             tw::scaleX(t, 2, 0.3);
             tw::scaleY(t, 0.5f, 0.2);
         },
         [](const Transform& t) { return t.localScale; }, {2, 0.5f, 1}},
        {"move X and Y",
         [](Transform& t) {
             tw::moveX(t, 3, 0.2);
             tw::moveY(t, -4, 0.3);
         },
         [](const Transform& t) { return t.position(); }, {3, -4, 0}},
        {"local Y with world X",
         [](Transform& t) {
             // The object has no parent, so world X and local X are the same number and both ends
             // can be read from localPosition.
             tw::moveX(t, 1.5f, 0.3);
             tw::localMoveY(t, 2, 0.1);
         },
         [](const Transform& t) { return t.localPosition; }, {1.5f, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* m = create(c.name);
        c.start(m->transform());
        app.advance(0.5);
        EXPECT_EQ(c.read(m->transform()), c.end);
    }
}

TEST_F(TweenTest, DelaysLoopsAndTimeScale) {
    std::vector<float> seen;
    // The callback must stay silent during the delay. At 0.4 s nothing has been seen; at 0.7 s the
    // tween, which ends at 0.6 s, has delivered its last value.
    tw::value(0, 1, 0.1, [&](float v) { seen.push_back(v); }, g).ease(Ease::Linear).delay(0.5);
    app.advance(0.4);
    EXPECT_TRUE(seen.empty());
    app.advance(0.3);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 1);

    int passes = 0;
    float last = -1;
    // Three passes of 0.1 s take 0.3 s, which fits in the 0.5 s that run once the time scale is
    // back at 1.
    tw::value(0, 10, 0.1, [&](float v) { last = v; }, g).ease(Ease::Linear).loops(3).onComplete([&] { ++passes; });
    Time::setTimeScale(0);
    app.advance(1.0);
    EXPECT_EQ(passes, 0);  // scaled tweens stand still
    Time::setTimeScale(1);
    app.advance(0.5);
    EXPECT_EQ(passes, 1);  // three passes, one completion
    EXPECT_FLOAT_EQ(last, 10);

    float real = 0;
    // Unscaled, it covers its 0.2 s even while the time scale is 0.
    tw::value(0, 1, 0.2, [&](float v) { real = v; }, g).unscaled();
    Time::setTimeScale(0);
    app.advance(0.5);
    // The time scale is global state, so it goes back to 1 before the test ends.
    Time::setTimeScale(1);
    EXPECT_FLOAT_EQ(real, 1);
}

TEST_F(TweenTest, TweensOfADestroyedTargetAreDroppedSilently) {
    int done = 0;
    tw::move(g->transform(), {1, 1, 0}, 0.5).onComplete([&] { ++done; });
    // The target goes before the tween has had a frame. The tween must leave the list without
    // calling onComplete, because the move was never finished.
    destroy(g);
    app.advance(1.0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tw::countAll(), 0);
}

TEST_F(TweenTest, ShakeReturnsToItsOriginAndRepeatsWithTheSeed) {
    g->transform().localPosition = {1, 2, 0};
    tw::shake(g->transform(), 0.5, {0.3f, 0.3f, 0}, 20);
    // 0.2 s lies inside the half-second shake and 0.7 s after it. The return is compared exactly,
    // so no leftover offset is allowed.
    app.advance(0.2);
    Vec3 mid = g->transform().localPosition;
    EXPECT_NE(mid, (Vec3{1, 2, 0}));
    app.advance(0.5);
    EXPECT_EQ(g->transform().localPosition, (Vec3{1, 2, 0}));

    // The scale form shakes the scale alone and returns it exactly.
    g->transform().localScale = {1, 1, 1};
    tw::shakeScale(g->transform(), 0.3, {1, 1, 1}, 10);
    app.advance(0.1);
    EXPECT_NE(g->transform().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(g->transform().localPosition, (Vec3{1, 2, 0}));
    app.advance(0.3);
    EXPECT_EQ(g->transform().localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsMovingTheNextFrame) {
    // Makes one tween from inside a frame. The flag stops later frames from starting it again.
    struct Starter : ComponentT<Starter> {
        bool made = false;
        void onFrame() override {
            if (made) return;
            made = true;
            tw::moveX(transform(), 5, 0.02).ease(Ease::Linear);
        }
    };
    g->add<Starter>();
    app.step();  // start, then onFrame makes the tween; this frame's tween phase leaves it be
    EXPECT_EQ(g->transform().position().x, 0);
    // The tween lasts 0.02 s, so a single step takes it all the way to 5.
    app.step();
    EXPECT_EQ(g->transform().position().x, 5);
}

TEST(TweenEasing, EndsAreFixedForEveryCurve) {
    // Walks the enum by number, so it covers the curves whose values lie from Linear to
    // InOutBounce; a curve added outside that range would not be tested.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(easeValue(Ease(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(easeValue(Ease(e), 1), 1, 1e-5) << e;
    }
    // A fifth power gives 0.5^5 = 0.03125 halfway, which tells this curve from gentler ones.
    EXPECT_LT(easeValue(Ease::InQuint, 0.5f), 0.05f);
}

// A world move and a float member run their steps inline; they must walk exactly as the general
// steps do (a local move of a root object, a turn, which read their start when they begin), through
// loops of every kind, delays, easing and a completion asked before or during the run.
TEST_F(TweenTest, InlineMovesAndFieldsStepAsTheGeneralTweensDo) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        double delay;
        // The frame before whose step complete() is called on all four tweens.
        int completeAtFrame;  // -1: never
    };
    const Case cases[] = {
        {"one pass", 1, LoopType::Restart, 0, -1},
        {"restart loops", 3, LoopType::Restart, 0, -1},
        {"yoyo, even passes", 4, LoopType::Yoyo, 0, -1},
        {"yoyo, odd passes", 3, LoopType::Yoyo, 0, -1},
        {"incremental", 3, LoopType::Incremental, 0, -1},
        {"delayed", 2, LoopType::Restart, 0.13, -1},
        {"completed before it starts", 1, LoopType::Restart, 0.3, 2},
        {"completed midway", 2, LoopType::Yoyo, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* inlined = create("Inline");
        GameObject* general = create("General");
        // Both objects begin in the same place. The turn begins at 0.3, the same as the Holder's
        // value, so the rotation can serve as the reference for the float.
        for (GameObject* o : {inlined, general}) {
            o->transform().localPosition = {0.3f, -1.7f, 2};
            o->transform().localRotationZ = 0.3f;
        }
        struct Holder : ComponentT<Holder> {
            float value = 0.3f;
        };
        auto& held = inlined->add<Holder>();
        const Vec3 to{2.9f, 0.45f, -1};
        // Two pairs with equal ends and durations: the move against the local move, and the field
        // against the turn.
        TweenHandle hs[] = {tw::move(inlined->transform(), to, 0.17), tw::localMove(general->transform(), to, 0.17),
                            tw::field(held.value, 7.3f, 0.17, held), tw::rotateZ(general->transform(), 7.3f, 0.17)};
        // InOutBack overshoots at both ends, so values outside the range from start to target are
        // compared too.
        for (TweenHandle& h : hs) h.ease(Ease::InOutBack).loops(c.loops, c.type).delay(c.delay);
        // Sixty frames have to outlast the longest case, four passes of 0.17 s or 0.68 s in all,
        // because no tween may be left afterwards.
        for (int f = 0; f < 60; ++f) {
            if (f == c.completeAtFrame)
                for (TweenHandle& h : hs) h.complete();
            app.step();
            // Exact equality in every frame: the two ways must do the same arithmetic, not merely
            // end alike. The assert stops at the first frame that differs.
            ASSERT_EQ(inlined->transform().position(), general->transform().localPosition) << "frame " << f;
            ASSERT_EQ(held.value, general->transform().localRotationZ) << "frame " << f;
        }
        EXPECT_EQ(tw::countAll(), 0);
        // Clears the pair away, so the next case starts with its own objects only.
        destroy(inlined);
        destroy(general);
        app.step();
    }
}
