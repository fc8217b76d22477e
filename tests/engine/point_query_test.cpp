/*
 * Checks which points 2D colliders contain, what bounds they report, and which colliders a point
 * query finds. Each test places objects through at() and then adds colliders, whose size, offset
 * and points are local: the object's scale, rotation and position are applied on top. Expected
 * values are in world units.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

namespace {

struct PointQuery2D : ::testing::Test {
    TestApp app;
    // rot is in degrees about the z axis; position, scale and rotation are set before the caller
    // adds a collider.
    GameObject* at(const char* name, Vec3 pos, Vec3 scale = {1, 1, 1}, float rot = 0) {
        GameObject* g = create(name);
        g->transform().localPosition = pos;
        g->transform().localScale = scale;
        g->transform().localRotationZ = rot;
        return g;
    }
};

TEST_F(PointQuery2D, ShapesContainPoints) {
    // The offset is scaled as well: the centre is 10 + 0.5 * 2 = 11 and the width 1 * 2 = 2, so x
    // runs from 10 to 12 and y from -1 to 1. The point (12, 1) is a corner, and the border counts
    // as inside.
    auto& box = at("Box", {10, 0, 0}, {2, 1, 1})->add<BoxCollider2D>();
    box.size = {1, 2};
    box.offset = {0.5f, 0};
    // Turned by 90 degrees, the 4 x 1 box covers x from -0.5 to 0.5 and y from 8 to 12.
    auto& rotated = at("Rotated", {0, 10, 0}, {1, 1, 1}, 90)->add<BoxCollider2D>();
    rotated.size = {4, 1};
    // The scale is 1 by 3, and the circle stays a circle with radius 3: 2.9 up and 2.5 to the side
    // are inside, 3.1 is not.
    auto& circle = at("Circle", {-10, 0, 0}, {1, 3, 1})->add<CircleCollider2D>();
    circle.radius = 1;
    auto& tri = at("Triangle", {0, -10, 0})->add<PolygonCollider2D>();
    // In the world the corners are (0, -10), (4, -10) and (0, -6). The point (2, -8) is (2, 2)
    // locally, exactly on the line x + y = 4, while (3, -7) lies beyond it.
    tri.points = {{0, 0}, {4, 0}, {0, 4}};
    struct Case {
        const Collider2D* c;
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {&box, {11, 0}, true},      {&box, {12, 1}, true},      // x from 10 to 12 after scale and offset
        {&box, {9.9f, 0}, false},   {&box, {11, 1.1f}, false},
        {&rotated, {0, 12}, true},  {&rotated, {1, 10}, false},  // the long side points up
        {&circle, {-10, 2.9f}, true}, {&circle, {-7.5f, 0}, true},  // radius scaled by the larger factor
        {&circle, {-10, 3.1f}, false},
        {&tri, {1, -9}, true},      {&tri, {2, -8}, true},      // on the hypotenuse
        {&tri, {3, -7}, false},     {&tri, {-0.1f, -9}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c->gameObject().name() + " " + std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        EXPECT_EQ(c.c->contains(c.p), c.inside);
    }
}

TEST_F(PointQuery2D, BoundsOfTheShapes) {
    auto& box = at("Box", {1, 2, 0.5f}, {2, 2, 1})->add<BoxCollider2D>();
    box.size = {1, 3};
    Bounds b = box.bounds();
    // The centre keeps the object's z, but the bounds have no depth. The size is (1, 3) times the
    // scale of 2.
    EXPECT_EQ(b.center, (Vec3{1, 2, 0.5f}));
    EXPECT_EQ(b.size(), (Vec3{2, 6, 0}));
    // No radius is set, so the size of 1 below comes from the default radius of 0.5.
    auto& circle = at("Circle", {0, 0, 0})->add<CircleCollider2D>();
    circle.offset = {1, 0};
    EXPECT_EQ(circle.bounds().size(), (Vec3{1, 1, 0}));
    EXPECT_EQ(circle.bounds().center, (Vec3{1, 0, 0}));
    auto& poly = at("Poly", {0, 0, 0})->add<PolygonCollider2D>();
    poly.points = {{-1, 0}, {3, 0}, {0, 2}};
    EXPECT_EQ(poly.bounds().min(), (Vec3{-1, 0, 0}));
    EXPECT_EQ(poly.bounds().max(), (Vec3{3, 2, 0}));
}

TEST_F(PointQuery2D, QueriesSeeOnlyEnabledCollidersOfActiveObjects) {
    auto& a = at("A", {0, 0, 0})->add<BoxCollider2D>();
    auto& b = at("B", {0.2f, 0, 0})->add<CircleCollider2D>();
    b.isTrigger = true;  // triggers are hit too
    GameObject* c = at("C", {0, 0, 0});
    c->add<BoxCollider2D>();
    GameObject* d = at("D", {0, 0, 0});
    d->add<BoxCollider2D>().setEnabled(false);
    // C drops out because its object is inactive, D because the collider itself is disabled.
    c->setActive(false);
    EXPECT_EQ(PointQuery::overlapPointAll({0.1f, 0}), (std::vector<Collider2D*>{&a, &b}));
    EXPECT_EQ(PointQuery::overlapPoint({0.1f, 0}), &a);
    // B reaches from x -0.3 to 0.7, while A ends before 0.6, so the trigger is the single hit.
    EXPECT_EQ(PointQuery::overlapPoint({0.6f, 0}), &b);
    EXPECT_EQ(PointQuery::overlapPoint({5, 5}), nullptr);
    // No step is run in between: the object stops being hit as soon as destroy() is called.
    destroy(&a.gameObject());  // going away: no longer hit
    EXPECT_EQ(PointQuery::overlapPoint({0.1f, 0}), &b);
}

}  // namespace
