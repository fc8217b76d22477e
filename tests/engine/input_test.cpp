/*
 * Feeds scripted events through a TestApp's fake input and checks what the static Input queries
 * report afterwards. Events are queued first and become visible at the next step, so each check
 * follows an app.step(); only the reset at the end is looked at without one. The tests cover edges
 * that last a single frame, held keys, opposing axis keys, the mapping of fingers and mouse
 * buttons to named buttons, and the summary queries against the detailed state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

TEST(InputLatch, EdgesHeldStatesAndAxes) {
    TestApp app;
    app.input().key(Key::Escape);  // down and up in one frame
    app.step();
    EXPECT_TRUE(Input::keyDown(Key::Escape));
    EXPECT_TRUE(Input::keyUp(Key::Escape));
    app.step();
    EXPECT_FALSE(Input::keyDown(Key::Escape));

    app.input().keyDown(Key::D);
    app.step();
    EXPECT_TRUE(Input::keyDown(Key::D));
    EXPECT_EQ(Input::axis("Horizontal"), 1.0f);
    // A step without new events drops the down edge but keeps the key held, which is why keyDown
    // turns false while key stays true.
    app.step();
    EXPECT_FALSE(Input::keyDown(Key::D));
    EXPECT_TRUE(Input::key(Key::D));
    app.input().keyDown(Key::Left);
    app.step();
    EXPECT_EQ(Input::axis("Horizontal"), 0.0f);  // both ways held
    app.input().keyUp(Key::D);
    app.input().keyUp(Key::Left);
    app.input().keyDown(Key::S);
    app.step();
    // Zero for another reason than before: both horizontal keys are now up, while earlier D's +1
    // and Left's -1 cancelled out.
    EXPECT_EQ(Input::axis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::axis("Vertical"), -1.0f);
}

TEST(InputLatch, TouchCountsAsFire1RightButtonAsFire2) {
    TestApp app;
    app.input().press({10, 20}, 0, 1);  // a finger
    app.step();
    EXPECT_TRUE(Input::buttonDown("Fire1"));
    EXPECT_EQ(Input::pointerPosition(), (Vec2{10, 20}));
    app.input().release({12, 20}, 0, 1);
    app.step();
    EXPECT_TRUE(Input::buttonUp("Fire1"));
    app.input().tap({5, 5});
    app.step();
    EXPECT_TRUE(Input::buttonDown("Fire1"));
    EXPECT_TRUE(Input::buttonUp("Fire1"));
    // Without the third argument this press is not a finger, so its second argument, button 1,
    // decides: Fire2 and not Fire1.
    app.input().press({5, 5}, 1);
    app.step();
    EXPECT_TRUE(Input::buttonDown("Fire2"));
    EXPECT_FALSE(Input::buttonDown("Fire1"));
}

// The inline summary of a frame's input (any key edge, any mouse edge, pointers or wheel) must
// agree with the latched state itself on every frame: when events come, when their edges clear a
// frame later, when a touch ends, and after a reset.
TEST(InputLatch, TheFrameSummaryAgreesWithTheLatchedState) {
    TestApp app;
    struct Step {
        const char* what;
        std::function<void(FakeInput&)> feed;
    };
    const Step steps[] = {
        {"nothing", [](FakeInput&) {}},
        {"key down", [](FakeInput& in) { in.keyDown(Key::D); }},
        {"held", [](FakeInput&) {}},
        {"key up", [](FakeInput& in) { in.keyUp(Key::D); }},
        {"after the key", [](FakeInput&) {}},
        {"wheel only", [](FakeInput& in) { in.wheel(1); }},
        {"after the wheel", [](FakeInput&) {}},
        {"touch down", [](FakeInput& in) { in.press({3, 4}, 0, 2); }},
        {"touch held", [](FakeInput&) {}},
        {"touch up", [](FakeInput& in) { in.release({3, 4}, 0, 2); }},
        {"touch gone", [](FakeInput&) {}},
        {"mouse moves", [](FakeInput& in) { in.move({8, 9}); }},
        {"click", [](FakeInput& in) { in.tap({8, 9}); }},
        {"after the click", [](FakeInput&) {}},
    };
    // Rebuilds each summary the slow way, from every key, three mouse buttons, the pointer list
    // and the wheel, and compares it with the inline answer. The trace names the step that
    // disagreed.
    auto agree = [](const char* what) {
        SCOPED_TRACE(what);
        bool keyDown = false, keyUp = false;
        for (int k = 0; k < int(Key::Count); ++k) {
            keyDown = keyDown || Input::keyDown(Key(k));
            keyUp = keyUp || Input::keyUp(Key(k));
        }
        bool mouseEdge = false;
        for (int b = 0; b < 3; ++b) mouseEdge = mouseEdge || Input::mouseDown(b) || Input::mouseUp(b);
        bool pressed = false;  // a pointer's press counts as a key going down
        for (const PointerState& p : Input::pointers()) pressed = pressed || p.pressed;
        const Vec2 wheel = Input::scrollDelta();
        EXPECT_EQ(Input::anyKeyDown(), keyDown || pressed);
        EXPECT_EQ(Input::anyKeyUp(), keyUp);
        EXPECT_EQ(Input::anyMouseEdge(), mouseEdge);
        EXPECT_EQ(Input::noPointersNorWheel(), Input::pointers().empty() && wheel.x == 0 && wheel.y == 0);
    };
    // Agreement alone would also hold if no event ever arrived, so these two record that a frame
    // with pointers and a frame with only the wheel really came up.
    bool sawPointers = false, sawWheelOnly = false;
    for (const Step& s : steps) {
        s.feed(app.input());
        app.step();
        agree(s.what);
        sawPointers = sawPointers || !Input::pointers().empty();
        sawWheelOnly = sawWheelOnly || (Input::pointers().empty() && !Input::noPointersNorWheel());
    }
    EXPECT_TRUE(sawPointers);
    EXPECT_TRUE(sawWheelOnly);
    // No step follows, so the summary has to be right immediately after the reset.
    Input::reset();
    agree("after a reset");
    EXPECT_TRUE(Input::noPointersNorWheel());
    EXPECT_FALSE(Input::anyKeyDown());
}
