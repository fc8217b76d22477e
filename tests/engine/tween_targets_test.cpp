/*
 * Checks which object a tween belongs to when several components of one GameObject are animated at
 * once. Killing by transform must reach only the transform's own tweens, while destroying an
 * object ends the tweens of its components.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/image.hpp"

using namespace eng;

namespace {
struct TweenTargets : ::testing::Test {
    TestApp app;
};
}  // namespace

TEST_F(TweenTargets, KillingATransformsTweensSparesTheCameraSizeTween) {
    GameObject* g = create("MainCamera");
    auto& cam = g->add<Camera>();
    // Runs from 0.2 to 1.2 s. At 0.1 s it is still waiting, so the size of 6 set then becomes its
    // start.
    tw::orthoSize(cam, 8, 1).delay(0.2);
    tw::move(g->transform(), {3, 0, 0}, 1);
    // The returned count is 1: the move alone, not the camera's tween.
    EXPECT_EQ(tw::kill(g->transform()), 1);
    app.advance(0.1);
    // The size is read when the delayed tween starts moving.
    cam.orthoSize = 6;
    app.advance(0.5);
    EXPECT_GT(cam.orthoSize, 6);
    EXPECT_LT(cam.orthoSize, 8);
    app.advance(1.0);
    EXPECT_FLOAT_EQ(cam.orthoSize, 8);
    EXPECT_EQ(g->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTargets, FadesAndColoursEndExactlyOnTheirComponentAndDieWithIt) {
    GameObject* g = create("Pic");
    auto& sr = g->add<SpriteRenderer>();
    auto& mt = g->add<MeshText>();
    GameObject* ui = create("Panel", nullptr, true);
    auto& img = ui->add<Image>();
    tw::fade(sr, 0.25f, 0.3);
    tw::color(mt, Color{0.5f, 0, 1, 0.5f}, 0.3);
    tw::fade(img, 0, 0.3).ease(Ease::InQuint);
    // Each tween's target is its component, not the object's transform.
    EXPECT_EQ(tw::kill(g->transform()), 0);
    EXPECT_EQ(tw::countActive(sr), 1);
    app.advance(0.5);
    EXPECT_EQ(sr.color, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(mt.color, (Color{0.5f, 0, 1, 0.5f}));
    EXPECT_EQ(img.color.a, 0);

    tw::color(img, Color{0, 0, 0, 1}, 1);
    // The panel goes while its one-second tween has barely begun, so only the destruction can
    // bring the count to 0.
    destroy(ui);
    app.step(2);
    EXPECT_EQ(tw::countAll(), 0);
}
