#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "game/util/MyParallax.hpp"
#include "game/util/SmoothCamera2D.hpp"
#include "tests/engine/ui_test_support.hpp"

using namespace eng;

namespace {
struct CameraFixture {
    // A 1000 x 500 screen under a camera of size 2.5: a view of 10 x 5 world units.
    TestApp app{TestOptions{.deviceSize = {1000, 500}}};
    Camera* cam = nullptr;
    SmoothCamera2D* smooth = nullptr;
    CameraFixture() {
        cam = &uitest::camera(0, 0, 2.5f);
        cam->gameObject().setName("MainCamera");
        smooth = &cam->gameObject().add<SmoothCamera2D>();
    }
};

// A sprite of w x h world units (100 pixels to the unit).
Sprite boxSprite(int wPx, int hPx) {
    Sprite s;
    s.name = "box";
    s.rect = {0, 0, wPx, hPx};
    return s;
}
}  // namespace

TEST(SmoothCamera2DBounds, DestinationsClampIntoTheWorldBounds) {
    CameraFixture f;
    f.smooth->setTargetWorldSize({10, 8});
    f.smooth->minX = 0;
    f.smooth->maxX = 30;
    f.smooth->minY = 0;
    f.smooth->maxY = 20;
    struct Case {
        Vec2 in, out;
    };
    for (const Case& c : {Case{{2, 3}, {5, 4.8f}}, Case{{29, 19}, {25, 15.2f}}, Case{{12, 10}, {12, 10}}}) {
        Vec3 d = f.smooth->checkDestPosition(c.in.x, c.in.y, -10);
        EXPECT_FLOAT_EQ(d.x, c.out.x);
        EXPECT_FLOAT_EQ(d.y, c.out.y);
        EXPECT_EQ(d.z, -10);
    }
    f.smooth->bVertical = false;
    EXPECT_EQ(f.smooth->checkDestPosition(2, 3, 0), (Vec3{5, 3, 0}));
    // Bounds narrower than the view: the lower bound wins.
    f.smooth->bVertical = true;
    f.smooth->maxX = 4;
    EXPECT_FLOAT_EQ(f.smooth->checkDestPosition(2, 5, 0).x, 5);
}

TEST(SmoothCamera2DFollow, DeadZoneKeepsTheCameraUntilTheTargetLeavesIt) {
    CameraFixture f;  // 10 units wide
    f.smooth->edgeFactor = 0.5f;
    GameObject* t = create("Target");
    f.smooth->setTargetObject(&t->transform());
    t->transform().setPosition({2, 0, 0});
    EXPECT_FLOAT_EQ(f.smooth->getTargetDestination().x, 0);
    t->transform().setPosition({3, 0, 0});
    EXPECT_FLOAT_EQ(f.smooth->getTargetDestination().x, 0.5f);  // the target ends 2.5 right of centre
    t->transform().setPosition({-4, 0, 0});
    EXPECT_FLOAT_EQ(f.smooth->getTargetDestination().x, -1.5f);

    // Per frame the camera glides onto the destination and stops there.
    f.app.step();  // start: the edge factor is clamped, then followed
    f.app.advance(2);
    EXPECT_NEAR(f.cam->transform().position().x, -1.5f, 1e-3);
    EXPECT_EQ(f.cam->transform().position().z, -10);
    // A destroyed target stops the following.
    destroy(t);
    f.app.step();
    Vec3 before = f.cam->transform().position();
    f.app.advance(0.5);
    EXPECT_EQ(f.cam->transform().position(), before);
}

TEST(SmoothCamera2DFollow, TargetPositionsInBothModes) {
    for (bool periodic : {false, true}) {
        SCOPED_TRACE(periodic ? "periodic" : "per frame");
        CameraFixture f;
        f.smooth->bHandleByPeriod = periodic;
        f.smooth->minX = 0;
        f.smooth->minY = 0;
        f.smooth->setTargetWorldSize({10, 5});
        f.smooth->setPosition({0, 0});  // clamped to (5, 3)
        EXPECT_EQ(f.cam->transform().position(), (Vec3{5, 3, -10}));
        f.app.step();
        f.smooth->minX = -100;
        f.smooth->minY = -100;
        f.smooth->setTargetPosition({0, 0});  // the zero point means none: it stays
        f.app.advance(1);
        EXPECT_EQ(f.cam->transform().position(), (Vec3{5, 3, -10}));
        f.smooth->setTargetPosition({0, 4});
        f.app.advance(1);
        EXPECT_NEAR(f.cam->transform().position().x, 0, 1e-3);
        EXPECT_NEAR(f.cam->transform().position().y, 4, 1e-3);
    }
}

TEST(SmoothCamera2DFollow, FollowersStartOnTheirObject) {
    CameraFixture f;
    GameObject* player = create("Player");
    player->transform().setPosition({3, 2, 0});
    player->add<MyCameraFollower>().targetCamera = Ref<GameObject>(&f.cam->gameObject());
    GameObject* bg = create("Background");
    bg->transform().setPosition({0, 0, 5});
    bg->add<AutoFollowCamera>().offset = {1, -1};
    GameObject* lost = create("Lost");
    lost->add<MyCameraFollower>().targetCamera = Ref<GameObject>(create("PlainCamera"));
    f.app.step();
    EXPECT_EQ(f.cam->transform().position(), (Vec3{3, 2, -10}));
    EXPECT_EQ(f.smooth->getMode(), SmoothCamera2D::Mode::FollowTarget);
    EXPECT_TRUE(f.app.log().contains("cannot find SmoothCamera2D component!", Log::Warning));
    f.app.step();
    EXPECT_EQ(bg->transform().position(), (Vec3{4, 1, 5}));
}

TEST(ScreenFitting, ParallaxWrapsAtTheViewEdges) {
    struct Case {
        float speed, from, wrapTo;
    };
    for (const Case& c : {Case{-1, -5.97f, 6}, Case{1, 5.97f, -6}}) {
        SCOPED_TRACE(c.speed);
        CameraFixture f;  // a 10-unit view
        Sprite s = boxSprite(200, 100);
        GameObject* cloud = create("Cloud");
        cloud->add<SpriteRenderer>().sprite = &s;
        cloud->transform().setPosition({c.from, 1, 2});
        auto& px = cloud->add<MyParallax>();
        px.speed = c.speed;
        int wraps = 0;
        px.onResetPositionCB = [&](MyParallax*) { ++wraps; };
        f.app.step();
        EXPECT_EQ(wraps, 0);
        EXPECT_NEAR(cloud->transform().position().x, c.from + c.speed * 0.02f, 1e-4);
        f.app.step();
        EXPECT_EQ(wraps, 1);
        EXPECT_EQ(cloud->transform().position(), (Vec3{c.wrapTo, 1, 2}));
        px.bPaused = true;
        f.app.step(5);
        EXPECT_EQ(cloud->transform().position(), (Vec3{c.wrapTo, 1, 2}));
    }
}

TEST(ScreenFitting, AutoFillStretchesSpritesAndUiElements) {
    CameraFixture f;  // a 10 x 5 view on a 1000 x 500 screen
    Sprite s = boxSprite(200, 100);
    GameObject* bg = create("Backdrop");
    bg->setActive(false);
    bg->add<SpriteRenderer>().sprite = &s;
    bg->add<AutoFillScreen>();
    bg->setActive(true);
    EXPECT_EQ(bg->transform().localScale, (Vec3{5, 5, 0}));

    // Nothing to measure (no sprite): the scale is left alone rather than made infinite.
    GameObject* empty = create("Empty");
    empty->setActive(false);
    empty->add<SpriteRenderer>();
    empty->add<AutoFillScreen>();
    empty->setActive(true);
    EXPECT_EQ(empty->transform().localScale, (Vec3{1, 1, 1}));

    GameObject* root = uitest::canvas();
    GameObject* panel = uitest::element(root, "Panel", {0, 0, 10, 10});
    panel->add<AutoFillScreen>();
    EXPECT_EQ(uiRectOf(*panel)->size(), (Vec2{1000, 500}));
}

TEST(SmoothCamera2DFollow, PeriodicMovesFavourTheTargetObject) {
    CameraFixture f;
    f.smooth->bHandleByPeriod = true;
    f.smooth->periodCallInterval = 0.2f;
    GameObject* t = create("Target");
    t->transform().setPosition({4, 1, 0});
    f.smooth->setTargetPosition({-3, -1});
    f.smooth->setTargetObject(&t->transform());
    f.app.step(5);  // 0.1 s: the first move comes one interval after the start
    EXPECT_EQ(f.cam->transform().position(), (Vec3{0, 0, -10}));
    f.app.advance(1.2);  // each move is cut short by the next one and ends a frame early
    EXPECT_NEAR(f.cam->transform().position().x, 4, 1e-3);
    EXPECT_NEAR(f.cam->transform().position().y, 1, 1e-3);
    // Once the target is gone the target position is used.
    destroy(t);
    f.app.advance(1.2);
    EXPECT_NEAR(f.cam->transform().position().x, -3, 1e-3);
    EXPECT_NEAR(f.cam->transform().position().y, -1, 1e-3);
}
