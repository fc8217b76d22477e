// Geometry, camera conversions, UI layout and the UI rectangle extensions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtils.hpp"

using namespace eng;
using CommonConst::GeoDirection;

namespace {

// Owns the test application, so every test starts with a new one. Tests reach the input, the frame
// step and the log through it.
struct UtilGeometry : ::testing::Test {
    TestApp app;
    // Counts matching lines at warning level only; the same text logged at another level does not
    // satisfy a test.
    int warnings(std::string_view text) { return app.log().count(text, int(Log::Level::Warning)); }
};

// The size is half the visible height: 4 shows 8 world units from bottom to top. The camera stands
// at z -10, a value that comes back in the centre of getCameraBounds.
Camera& mainCamera(Vec2 at, float size) {
    GameObject* g = create("Main Camera");
    g->transform().setPosition({at.x, at.y, -10});
    auto& cam = g->add<Camera>();
    cam.orthoSize = size;
    return cam;
}

// A UI element under a screen canvas: anchors at the canvas's lower-left corner.
GameObject* uiElement(GameObject* parent, const std::string& name, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* g = create(name, &parent->transform(), true);
    // With both anchors on one point, pos places the pivot and size is the rectangle's own size. A
    // pivot of (0.5, 0.5) at (100, 100) with size 40 x 20 covers 80 to 120 across and 90 to 110
    // upwards.
    uiRectOf(*g)->setLayout({0, 0}, {0, 0}, pivot, pos, size);
    return g;
}

// On the 1136 x 640 test screen, world rectangles under this canvas are measured in pixels from
// the lower-left corner, while child positions are measured from the centre at (568, 320).
GameObject* screenCanvas() {
    GameObject* c = create("UICanvas", nullptr, true);
    c->add<Canvas>();
    return c;
}

void expectVec(Vec2 got, Vec2 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

}  // namespace

TEST_F(UtilGeometry, CompassDirections) {
    struct Row {
        Vec2 to;
        GeoDirection want;
    };
    // The ratio is |dy| / |dx|. The rows pin both limits: 0.2 is still East while 0.25 is already
    // diagonal, and 3 is still diagonal while 4 is North. A purely vertical step has no finite
    // ratio and must still give North or South, and equal points have no direction at all.
    const Row rows[] = {
        {{10, 2}, GeoDirection::East},       // ratio 0.2
        {{10, 3}, GeoDirection::NorthEast},  // ratio 0.3
        {{1, 3}, GeoDirection::NorthEast},   // ratio exactly 3
        {{1, 4}, GeoDirection::North},
        {{0, -5}, GeoDirection::South},      // purely vertical
        {{0, 5}, GeoDirection::North},
        {{0, 0}, GeoDirection::Unknown},
        {{-4, 0.5f}, GeoDirection::West},
        {{-2, -2}, GeoDirection::SouthWest},
        {{-2, 2}, GeoDirection::NorthWest},
        {{2, -2}, GeoDirection::SouthEast},
        {{4, 1}, GeoDirection::NorthEast},   // ratio exactly 0.25
    };
    for (const Row& row : rows)
        EXPECT_EQ(MyUtils::getGeoDirection({0, 0}, row.to), row.want) << row.to.x << "," << row.to.y;
    // Only the difference of the points counts: (15, 7) minus (5, 5) is (10, 2), the same as the
    // first row.
    EXPECT_EQ(MyUtils::getGeoDirection({5, 5}, {15, 7}), GeoDirection::East);
}

TEST_F(UtilGeometry, AnglesDistancesAndPointsBetween) {
    EXPECT_FLOAT_EQ(MyUtils::angle2Radian(180), 3.1415927f);
    EXPECT_FLOAT_EQ(MyUtils::radian2Angle(1), 57.29578f);
    // Sin and Cos take degrees, unlike the standard functions.
    EXPECT_NEAR(MyUtils::Sin(30), 0.5f, 1e-6);
    EXPECT_NEAR(MyUtils::Cos(60), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(MyUtils::getDistance({0, 0}, {3, 4}), 5);
    // Angles are in degrees, counterclockwise from the positive x axis and signed: straight down
    // is -90, not 270.
    EXPECT_FLOAT_EQ(MyUtils::getAngle({0, 0}, {0, 1}), 90);
    EXPECT_FLOAT_EQ(MyUtils::getAngle({0, 0}, {-1, 0}), 180);
    EXPECT_FLOAT_EQ(MyUtils::getAngle({0, 0}, {0, -2}), -90);
    // At 90 degrees the whole distance goes into y: (1, 1 + 2).
    expectVec(MyUtils::getPosWithAngleFromPos({1, 1}, 90, 2), {1, 3});

    // The last argument is a fraction of the way from a to b, held between 0 and 1: 1.5 stops at b
    // and -1 stays at a.
    expectVec(MyUtils::getPosBetween2Pos({0, 0}, {10, 0}, 0.3f), {3, 0});
    expectVec(MyUtils::getPosBetween2Pos({0, 0}, {10, 0}, 1.5f), {10, 0});
    expectVec(MyUtils::getPosBetween2Pos({0, 0}, {10, 0}, -1), {0, 0});
    // Here the last argument is a length. The points are 5 apart, so 2.5 is half the way, (1.5,
    // 2).
    expectVec(MyUtils::getPosBetween2PosByDistance({0, 0}, {3, 4}, 2.5f), {1.5f, 2});
    expectVec(MyUtils::getPosBetween2PosByDistance({0, 0}, {3, 4}, 50), {3, 4});  // never past b
    // Two equal points: no direction, no NaN.
    expectVec(MyUtils::getPosBetween2PosByDistance({2, 2}, {2, 2}, 1), {2, 2});
}

TEST(UtilScreen, RatioIsHeightOverWidth) {
    // Builds its own application because the screen size is set on construction; the fixture's
    // screen is 1136 x 640. The ratio is 1080 / 1920.
    TestApp wide(TestOptions{.deviceSize = {1920, 1080}});
    EXPECT_FLOAT_EQ(MyUtils::getScreenRatio(), 0.5625f);
    expectVec(MyUtils::getScreenSize(), {1920, 1080});
}

TEST_F(UtilGeometry, ScreenAndCameraMeasures) {
    TestApp& small = app;  // 1136 x 640
    // Without a camera: the default view of size 5 at the origin.
    EXPECT_FLOAT_EQ(MyUtils::getCameraSize(), 5);
    // The height is twice the size, 10, and the width follows the screen: 10 * 1136 / 640 = 17.75.
    expectVec(MyUtils::getWorldSize(), {17.75f, 10});

    mainCamera({2, 1}, 4);
    EXPECT_FLOAT_EQ(MyUtils::getCameraSize(), 4);
    // World units per pixel: 8 units of height spread over 640 pixels, or 0.0125.
    EXPECT_FLOAT_EQ(MyUtils::getPixelRatio(), 8.0f / 640);
    expectVec(MyUtils::getWorldSize(), {14.2f, 8});
    // The centre is the camera's own position with its z, but the box has no depth. Comparisons in
    // three dimensions have to allow for that.
    Bounds b = MyUtils::getCameraBounds();
    EXPECT_EQ(b.center, (Vec3{2, 1, -10}));
    EXPECT_NEAR(b.size().x, 14.2f, 1e-4);
    EXPECT_FLOAT_EQ(b.size().y, 8);
    EXPECT_FLOAT_EQ(b.size().z, 0);

    // The middle of the screen maps to the camera's x and y. The z passed in is dropped and the
    // result lies at z 0.
    Vec3 w = MyUtils::getWorldPos({568, 320, 7});
    EXPECT_EQ(w, (Vec3{2, 1, 0}));
    // One unit is 640 / 8 = 80 pixels, so one unit right and half a unit down of the camera is 80
    // pixels right and 40 down of the screen's middle.
    Vec3 s = MyUtils::getScreenPos({2 + 1, 1 - 0.5f, 3});
    EXPECT_NEAR(s.x, 568 + 80, 1e-3);
    EXPECT_NEAR(s.y, 320 - 40, 1e-3);
    EXPECT_EQ(s.z, 0);

    // 160 pixels right of the middle are 2 units, which puts the pointer at x 2 + 2 = 4. The frame
    // step comes before the position is read.
    small.input().move({568 + 160, 320});
    small.step();
    Vec3 m = MyUtils::getMousePos();
    EXPECT_NEAR(m.x, 4, 1e-4);
    EXPECT_NEAR(m.y, 1, 1e-4);
    EXPECT_EQ(m.z, 0);
}

TEST_F(UtilGeometry, PointerOverUiAndClickingAnObject) {
    GameObject* canvas = screenCanvas();
    // Covers 100 to 300 across and 100 to 150 upwards, so the pointer at (150, 120) is on it and
    // the one at (568, 320) is not.
    GameObject* panel = uiElement(canvas, "Panel", {0, 0}, {100, 100}, {200, 50});
    panel->add<Image>();
    mainCamera({0, 0}, 5);
    GameObject* world = create("Rock");
    world->add<SpriteRenderer>().sprite = MyUtils::getSpriteFromSheet("white_block");  // one unit square

    app.input().move({150, 120});
    app.step();
    EXPECT_TRUE(MyUtils::IsPointerOverUIObject());
    EXPECT_TRUE(MyUtils::isClickingGUI());
    // isClickingObj takes UI elements and world objects alike. No button is pressed in this test:
    // the pointer's position alone decides.
    EXPECT_TRUE(MyUtils::isClickingObj(panel));
    EXPECT_FALSE(MyUtils::isClickingObj(world));

    app.input().move({568, 320});  // the world origin
    app.step();
    EXPECT_FALSE(MyUtils::isClickingGUI());
    EXPECT_FALSE(MyUtils::isClickingObj(panel));
    EXPECT_TRUE(MyUtils::isClickingObj(world));
    EXPECT_EQ(MyUtils::getSelectedGUI(), nullptr);
    EXPECT_FALSE(MyUtils::IsAnimatorPlaying(nullptr));
}

TEST_F(UtilGeometry, BoundarySizesCentresAndCorners) {
    GameObject* canvas = screenCanvas();
    GameObject* ui = uiElement(canvas, "Box", {0, 0}, {10, 20}, {40, 30});
    expectVec(MyUtils::getBoundarySize(ui), {40, 30});
    // The scale applies to each axis by itself: 40 * 2 = 80 and 30 * 0.5 = 15.
    ui->transform().localScale = {2, 0.5f, 1};
    expectVec(MyUtils::getBoundarySize(ui), {80, 15});
    ui->transform().localScale = {-1, 1, 1};  // mirrored: the plain rectangle size
    expectVec(MyUtils::getBoundarySize(ui), {40, 30});
    // Back to normal scale, because the corner checks below expect the plain 40 x 30 rectangle.
    ui->transform().localScale = {1, 1, 1};

    // Pivot (0, 0) at (10, 20): the centre is half the size up and right.
    expectVec(MyUtils::getCenterPos(ui), {30, 35});
    expectVec(MyUtils::getLeftBottomPos(ui), {10, 20});
    expectVec(MyUtils::getRightTopPos(ui), {50, 50});
    expectVec(MyUtils::getCenterTopPos(ui), {30, 50});
    expectVec(MyUtils::getLeftMiddlePos(ui), {10, 35});
    expectVec(MyUtils::getRightMiddlePos(ui), {50, 35});
    expectVec(MyUtils::getRightBottomPos(ui), {50, 20});
    expectVec(MyUtils::getLeftTopPos(ui), {10, 50});
    expectVec(MyUtils::getCenterBottomPos(ui), {30, 20});
    // A Rect holds its lower-left corner followed by width and height, not two corners.
    Rect area = MyUtils::getRectArea(ui);
    EXPECT_EQ(area, (Rect{10, 20, 40, 30}));

    GameObject* sprite = create("Sprite");
    sprite->transform().setPosition({3, 4, 0});
    sprite->add<SpriteRenderer>().sprite = MyUtils::getSpriteFromSheet("white_block");
    expectVec(MyUtils::getBoundarySize(sprite), {1, 1});
    expectVec(MyUtils::getCenterPos(sprite), {3, 4});
    // The sprite is one unit high and centred on its position, so its lower edge is at 4 - 0.5.
    expectVec(MyUtils::getCenterBottomPos(sprite), {3, 3.5f});
    expectVec(MyUtils::getSpriteActualSize(sprite), {1, 1});
    // With false the size comes in the sprite's pixels, 100 to a unit here.
    expectVec(MyUtils::getSpriteActualSize(sprite, false), {100, 100});
    expectVec(MyUtils::getPivotOffset(&sprite->transform()), {0, 0});

    // With neither a sprite nor a UI rectangle there is nothing to measure: the size is zero and
    // the centre falls back to the object's position.
    GameObject* empty = create("Empty");
    empty->transform().setPosition({7, 8, 0});
    expectVec(MyUtils::getBoundarySize(empty), {0, 0});
    expectVec(MyUtils::getCenterPos(empty), {7, 8});
    expectVec(MyUtils::getSpriteActualSize(empty), {0, 0});
    // The cast selects the overload for components; null counts as an object without size.
    expectVec(MyUtils::getBoundarySize(static_cast<Component*>(nullptr)), {0, 0});
}

TEST_F(UtilGeometry, CollidersHitTestsAndOverlaps) {
    GameObject* boxed = create("Boxed");
    boxed->transform().setPosition({1, 1, 0});
    boxed->add<BoxCollider2D>().size = {2, 4};
    expectVec(MyUtils::getColliderSize(boxed), {2, 4});
    expectVec(MyUtils::getColliderPosition(boxed), {1, 1});
    GameObject* plain = create("Plain");
    expectVec(MyUtils::getColliderSize(plain), {0, 0});
    // Without a collider the position is -9999 on both axes. Callers have to test for it, since it
    // is an ordinary vector and not an error.
    expectVec(MyUtils::getColliderPosition(plain), {-9999, -9999});

    // Clearing first makes the counts below cover only the calls that follow.
    app.log().clear();
    MyUtils::changeBoxColliderSize(boxed, {3, 3});
    expectVec(MyUtils::getColliderSize(boxed), {3, 3});
    MyUtils::changeBoxColliderSize(plain, {3, 3});
    MyUtils::changeBoxColliderSize(nullptr, {3, 3});
    EXPECT_EQ(warnings("there is no box collider component!"), 1);
    EXPECT_EQ(warnings("there is no game object!"), 1);

    GameObject* other = create("Other");
    // The first box is now 3 wide around x 1 and ends at 2.5, exactly where this one begins. With
    // its earlier width of 2 it would end at 2 and the two would not touch.
    other->transform().setPosition({3, 1, 0});
    other->add<BoxCollider2D>().size = {1, 1};
    EXPECT_TRUE(MyUtils::isCollidersIntersected(boxed, other));  // touching edges count
    EXPECT_FALSE(MyUtils::isCollidersIntersected(boxed, plain));

    GameObject* a = create("A");
    a->add<SpriteRenderer>().sprite = MyUtils::getSpriteFromSheet("white_block");
    GameObject* b = create("B");
    // The first square reaches from -0.5 to 0.5 and this one from 1.5 to 2.5. Moved to (0.5, 0.5)
    // below, it starts at 0 and overlaps.
    b->transform().setPosition({2, 0, 0});
    b->add<SpriteRenderer>().sprite = MyUtils::getSpriteFromSheet("white_block");
    EXPECT_FALSE(MyUtils::isObjectsIntersected(a, b));
    EXPECT_FALSE(MyUtils::isObjectsIntersected(a, nullptr));
    b->transform().setPosition({0.5f, 0.5f, 0});
    EXPECT_TRUE(MyUtils::isObjectsIntersected(a, b));

    EXPECT_TRUE(MyUtils::isPosInsideArea({0.5f, -0.5f}, a));  // edges included
    EXPECT_FALSE(MyUtils::isPosInsideArea({0.51f, 0}, a));
    EXPECT_FALSE(MyUtils::isPosInsideArea({0, 0}, plain));

    GameObject* canvas = screenCanvas();
    GameObject* ui = uiElement(canvas, "Box", {0.5f, 0.5f}, {100, 100}, {40, 20});
    // (80, 90) and (120, 110) are opposite corners of the box, so edges count for UI rectangles
    // too; one pixel further right is outside.
    EXPECT_TRUE(MyUtils::isPosInsideArea({80, 90}, ui));
    EXPECT_TRUE(MyUtils::isPosInsideArea({120, 110}, ui));
    EXPECT_FALSE(MyUtils::isPosInsideArea({121, 100}, ui));

    // The ellipse fills the rectangle: centre (0, 0), half axes 2 and 1. (2, 0) lies on its rim
    // and counts. (1.5, 0.8) is inside the rectangle but gives 0.5625 + 0.64 = 1.2025, which is
    // more than 1.
    EXPECT_TRUE(MyUtils::isPosInsideEllipse({2, 0}, {-2, -1, 4, 2}));
    EXPECT_FALSE(MyUtils::isPosInsideEllipse({1.5f, 0.8f}, {-2, -1, 4, 2}));

    // Bounds are given by centre and full size, so the corner is (1 - 2, 2 - 1).
    EXPECT_EQ(MyUtils::bounds2Rect(Bounds({1, 2, 0}, {4, 2, 0})), (Rect{-1, 1, 4, 2}));
    // The overlap runs from the larger lower edge to the smaller upper edge: 2 to 4 across and 1
    // to 4 upwards.
    EXPECT_EQ(MyUtils::getOverlapRect(Rect{0, 0, 4, 4}, Rect{2, 1, 4, 4}), (Rect{2, 1, 2, 3}));
    Rect apart = MyUtils::getOverlapRect(Rect{0, 0, 1, 1}, Rect{3, 0, 1, 1});
    // Rectangles that are apart give a negative width, not an empty rectangle, so callers check
    // the sign before using the result.
    EXPECT_LT(apart.width, 0);
    EXPECT_EQ(MyUtils::getOverlapRect(Bounds({0, 0, 0}, {2, 2, 0}), Bounds({1, 1, 0}, {2, 2, 0})),
              (Rect{0, 0, 1, 1}));
}

TEST_F(UtilGeometry, RandomPointsInsideObjects) {
    GameObject* sprite = create("Area");
    sprite->transform().setPosition({10, 10, 0});
    // The square grows to 4 x 2 around (10, 10), which is 8 to 12 across and 9 to 11 upwards. The
    // margin of 0.5 takes that much off every side.
    sprite->transform().localScale = {4, 2, 1};
    sprite->add<SpriteRenderer>().sprite = MyUtils::getSpriteFromSheet("white_block");
    // The points are random, so the limits are checked over many draws.
    for (int i = 0; i < 50; ++i) {
        Vec2 p = MyUtils::getRandomPosWithin(sprite, 0.5f);
        EXPECT_GE(p.x, 8.5f);
        EXPECT_LE(p.x, 11.5f);
        EXPECT_GE(p.y, 9.5f);
        EXPECT_LE(p.y, 10.5f);
        // Local points are measured from the sprite's centre, which turns the same limits into 1.5
        // and 0.5 either way.
        Vec2 l = MyUtils::getRandomLocalPosWithin(sprite, 0.5f);
        EXPECT_LE(std::fabs(l.x), 1.5f);
        EXPECT_LE(std::fabs(l.y), 0.5f);
    }

    GameObject* around = create("AroundOrigin");
    around->add<PolygonCollider2D>();
    // For a polygon around the origin the answer is the origin itself, not a random point.
    expectVec(MyUtils::getRandomPosWithinPolygon(around), {0, 0});
    GameObject* away = create("Away");
    away->transform().setPosition({5, 5, 0});
    // The points are relative to the object at (5, 5). A triangle fills only half of its bounding
    // box, so staying within the box is not enough to pass contains.
    away->add<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {0, 2}};
    for (int i = 0; i < 20; ++i) {
        Vec2 p = MyUtils::getRandomPosWithinPolygon(away);
        EXPECT_TRUE(away->get<PolygonCollider2D>()->contains(p)) << p.x << "," << p.y;
    }
    app.log().clear();
    // Without a polygon the result is also (0, 0), so only the warning tells this case from a real
    // point at the origin.
    expectVec(MyUtils::getRandomPosWithinPolygon(sprite), {0, 0});
    EXPECT_EQ(warnings("there is no polygon collider"), 1);
}

TEST_F(UtilGeometry, SetSizeKeepsThePivotPointWhereItIs) {
    GameObject* canvas = screenCanvas();
    struct Row {
        Vec2 pivot;
        // Growth of each side for a size change of (+100, +30): left, bottom, right, top.
        float left, bottom, right, top;
    };
    // The pivot shares out the growth: left gets pivot.x * 100 and bottom gets pivot.y * 30, and
    // the opposite sides get the rest. For (0, 1) that is 0 on the left, 30 at the bottom, 100 on
    // the right and 0 at the top.
    const Row rows[] = {
        {{0, 1}, 0, 30, 100, 0},          // to the right and downward
        {{0.5f, 0.5f}, 50, 15, 50, 15},   // equally on all sides
        {{1, 0}, 100, 0, 0, 30},
    };
    for (const Row& row : rows) {
        // Names the pivot in failure messages, since all rows run through the same checks.
        SCOPED_TRACE(std::to_string(row.pivot.x) + "," + std::to_string(row.pivot.y));
        GameObject* g = uiElement(canvas, "Resized", row.pivot, {300, 200}, {100, 50});
        UiRect& rt = *uiRectOf(*g);
        Rect before = rt.worldRect();
        Vec3 pivotBefore = rt.position();
        RectTransformExtensions::SetSize(rt, {200, 80});
        Rect after = rt.worldRect();
        expectVec(RectTransformExtensions::GetSize(rt), {200, 80});
        // The differences are taken so that growth is positive on each side: the left and bottom
        // edges move to smaller values, the right and top edges to larger ones.
        EXPECT_FLOAT_EQ(before.x - after.x, row.left);
        EXPECT_FLOAT_EQ(before.y - after.y, row.bottom);
        EXPECT_FLOAT_EQ(after.max().x - before.max().x, row.right);
        EXPECT_FLOAT_EQ(after.max().y - before.max().y, row.top);
        EXPECT_EQ(rt.position(), pivotBefore);
    }

    GameObject* g = uiElement(canvas, "Sides", {0, 1}, {0, 0}, {100, 50});
    // Setting one side must leave the other alone: the height stays 50 here, and the width stays
    // 60 when the height changes.
    RectTransformExtensions::SetWidth(*g, 60);
    EXPECT_FLOAT_EQ(RectTransformExtensions::GetWidth(*g), 60);
    EXPECT_FLOAT_EQ(RectTransformExtensions::GetHeight(*g), 50);
    RectTransformExtensions::SetHeight(*g, 20);
    expectVec(RectTransformExtensions::GetSize(*g), {60, 20});

    // The top-left corner lands on the point (in the parent's space, the canvas centre at the
    // origin), whatever the pivot.
    GameObject* c = uiElement(canvas, "Corner", {0.5f, 0.5f}, {0, 0}, {100, 50});
    RectTransformExtensions::SetLeftTopPosition(*uiRectOf(*c), {10, 300});
    Rect r = uiRectOf(*c)->worldRect();
    EXPECT_FLOAT_EQ(r.x, 568 + 10);
    EXPECT_FLOAT_EQ(r.max().y, 320 + 300);
    // Here the point goes to the pivot itself, so it becomes the local position with no offset for
    // the size.
    RectTransformExtensions::SetPositionOfPivot(*c, {5, 6});
    EXPECT_EQ(c->transform().localPosition.xy(), (Vec2{5, 6}));
}

TEST_F(UtilGeometry, InsetsAndStretch) {
    GameObject* canvas = screenCanvas();
    GameObject* g = create("Stretched", &canvas->transform(), true);
    // Anchors on opposite corners of the canvas make the rectangle follow its parent, and its
    // edges are then described by insets.
    uiRectOf(*g)->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_TRUE(MyUtils::isStretch(&g->transform()));
    // The order is left, right, bottom, top. The four values differ so that a mix-up would show.
    MyUtils::setRTLeftRightBottomTop(g, 10, 20, 30, 40);
    EXPECT_FLOAT_EQ(MyUtils::getRTLeft(g), 10);
    EXPECT_FLOAT_EQ(MyUtils::getRTRight(g), 20);
    EXPECT_FLOAT_EQ(MyUtils::getRTBottom(g), 30);
    EXPECT_FLOAT_EQ(MyUtils::getRTTop(g), 40);
    // Changes the horizontal insets only; bottom and top keep 30 and 40.
    MyUtils::setRTLeftRight(g, 1, 2);
    EXPECT_FLOAT_EQ(MyUtils::getRTLeft(g), 1);
    EXPECT_FLOAT_EQ(MyUtils::getRTRight(g), 2);
    EXPECT_FLOAT_EQ(MyUtils::getRTBottom(g), 30);
    EXPECT_FLOAT_EQ(MyUtils::getRTTop(g), 40);
    Rect r = uiRectOf(*g)->worldRect();
    EXPECT_FLOAT_EQ(r.x, 1);
    // The canvas width less both insets: 1136 - 1 - 2.
    EXPECT_FLOAT_EQ(r.width, 1136 - 3);

    GameObject* world = create("World");
    EXPECT_FALSE(MyUtils::isStretch(&world->transform()));
    app.log().clear();
    // Without a UI rectangle the getters return -1 and warn. The three warnings below come from
    // two getters and one setter.
    EXPECT_EQ(MyUtils::getRTLeft(world), -1);
    EXPECT_EQ(MyUtils::getRTTop(world), -1);
    MyUtils::setRTLeftRight(world, 1, 2);
    EXPECT_EQ(warnings("the object doesn't contain a UI rectangle component."), 3);
}

TEST_F(UtilGeometry, SiblingOrderAndChildren) {
    GameObject* canvas = screenCanvas();
    std::vector<GameObject*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(create("Kid" + std::to_string(i), &canvas->transform(), true));

    // The target is the reference's index plus the offset, held at 0 or above. The order becomes
    // Kid3, Kid0, Kid1, Kid2.
    MyUtils::assignUISiblingIndex(kids[3], kids[2], -5);  // index 2 - 5: not below 0
    EXPECT_EQ(kids[3]->transform().siblingIndex(), 0);
    // Kid3 is now at index 0, so the target is 0 + 2 and the order becomes Kid3, Kid1, Kid0, Kid2.
    MyUtils::assignUISiblingIndex(kids[0], kids[3], 2);
    EXPECT_EQ(kids[0]->transform().siblingIndex(), 2);
    app.log().clear();
    // Each null argument has its own message, so the log tells which of the two was missing.
    MyUtils::assignUISiblingIndex(nullptr, kids[0]);
    MyUtils::assignUISiblingIndex(kids[0], nullptr);
    EXPECT_EQ(warnings("gobj is null!"), 1);
    EXPECT_EQ(warnings("refObj is null"), 1);

    GameObject* nested = create("Nested", &kids[1]->transform(), true);
    create("Leaf", &nested->transform(), true);
    // A slash in the name descends one level, and a path that leads nowhere gives null.
    EXPECT_EQ(MyUtils::getChild(kids[1], "Nested/Leaf")->name(), "Leaf");
    EXPECT_EQ(MyUtils::getChild(kids[1], "Nope"), nullptr);
    // The return value says whether there was a child to remove.
    EXPECT_TRUE(MyUtils::removeChild(kids[1], "Nested/Leaf"));
    EXPECT_FALSE(MyUtils::removeChild(kids[1], "Nope"));

    MyUtils::hideAllChildren(canvas);
    for (GameObject* k : kids) EXPECT_FALSE(k->activeSelf());

    // Destruction waits for the end of the frame: the children are still counted until then.
    MyUtils::removeAllChildren(canvas);
    EXPECT_EQ(canvas->transform().childCount(), 4u);
    app.step();
    EXPECT_EQ(canvas->transform().childCount(), 0u);
    // A null parent is accepted; the cast picks the overload for objects.
    MyUtils::removeAllChildren(static_cast<GameObject*>(nullptr));
}

TEST_F(UtilGeometry, PreferredSizesAndLabelPlacement) {
    GameObject* canvas = screenCanvas();
    GameObject* field = uiElement(canvas, "Field", {0, 0}, {10, 0}, {200, 20});
    auto& t = field->add<Text>();
    t.fontSize = 20;
    t.text = "abcd";  // four narrow characters of 10 pixels each
    EXPECT_FLOAT_EQ(MyUtils::getActualWidth(field), 40);
    // The width includes the element's scale: 40 * 2 = 80.
    field->transform().localScale = {2, 2, 1};
    EXPECT_FLOAT_EQ(MyUtils::getActualWidth(field), 80);
    EXPECT_FLOAT_EQ(MyUtils::getActualHeight(field), 20);
    // An object without a UI rectangle has no text width and gives -1.
    EXPECT_EQ(MyUtils::getActualWidth(create("World")), -1);
    // The scale is put back because it would double the width used to place the label below.
    field->transform().localScale = {1, 1, 1};

    // A height different from the field's shows that repositioning moves the label along x only.
    GameObject* value = uiElement(canvas, "Value", {0, 0}, {0, 7}, {50, 20});
    const float y = value->transform().localPosition.y;
    MyUtils::repositionFieldAndValueLabel(field, value, 5);
    // The label starts where the text ends, not where the 200-pixel box ends: 40 pixels of text
    // plus a gap of 5.
    EXPECT_FLOAT_EQ(value->transform().localPosition.x, field->transform().localPosition.x + 40 + 5);
    t.text = std::string(30, 'x');  // 300 pixels, wider than its 200-pixel box
    // With the last argument true, the text counts for no more than its box: 200 pixels instead of
    // 300.
    MyUtils::repositionFieldAndValueLabel(field, value, 5, true);
    EXPECT_FLOAT_EQ(value->transform().localPosition.x, field->transform().localPosition.x + 200 + 5);
    EXPECT_FLOAT_EQ(value->transform().localPosition.y, y);
}

TEST_F(UtilGeometry, ButtonsAreDimmedAndSwitched) {
    GameObject* canvas = screenCanvas();
    GameObject* b = uiElement(canvas, "Buy", {0.5f, 0.5f}, {0, 0}, {100, 40});
    auto& img = b->add<Image>();
    auto& button = b->add<Button>();
    GameObject* icon = uiElement(b, "Icon", {0.5f, 0.5f}, {0, 0}, {20, 20});
    auto& iconImg = icon->add<Image>();

    // With false the button is dimmed by a grey material. The name also dims that child's image,
    // which would otherwise stay as it is.
    MyUtils::disableButton(b, false, "Icon");
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(img.material, Material::builtin("GrayscaleMaterial"));
    EXPECT_EQ(iconImg.material, Material::builtin("GrayscaleMaterial"));
    MyUtils::enableButton(b, false, "Icon");
    EXPECT_TRUE(button.interactable);
    // A null material brings back the normal look, so enabling has to be given the same child name
    // as disabling.
    EXPECT_EQ(img.material, nullptr);
    EXPECT_EQ(iconImg.material, nullptr);

    // With true the dimming halves the alpha instead. No child is named, so the icon stays opaque.
    MyUtils::disableButton(b, true);
    EXPECT_FLOAT_EQ(img.color.a, 0.5f);
    EXPECT_FLOAT_EQ(iconImg.color.a, 1.0f);
    MyUtils::enableButton(b, true);
    EXPECT_FLOAT_EQ(img.color.a, 1.0f);

    app.log().clear();
    // The icon has an image but no button: both calls only warn, and the image's material is left
    // alone.
    MyUtils::disableButton(icon);
    MyUtils::enableButton(nullptr);
    EXPECT_EQ(warnings("there is no Button component!"), 2);
    EXPECT_EQ(iconImg.material, nullptr);

    MyUtils::setRaycastTarget(b, false);
    EXPECT_FALSE(img.raycastTarget);
    EXPECT_TRUE(MyUtils::isObjValid(&button));
    EXPECT_FALSE(MyUtils::isObjValid(nullptr));
}
