#include <gtest/gtest.h>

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
    app.input().press({5, 5}, 1);
    app.step();
    EXPECT_TRUE(Input::buttonDown("Fire2"));
    EXPECT_FALSE(Input::buttonDown("Fire1"));
}
