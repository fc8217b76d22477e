/*
 * Checks how a camera turns world points into pixels and back, and which camera counts as the main
 * one. The tests build their cameras through makeCamera on a fresh TestApp and compare with values
 * worked out by hand, mostly for the 1136 x 640 default screen. Converted points carry their
 * distance from the camera in z, which is what lets a screen point be turned back into a world
 * point. The main-camera test changes one hierarchy step by step, so its later expectations depend
 * on the objects left by the earlier steps.
 */
#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"

using namespace eng;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct RenderCamera : ::testing::Test {
    TestApp app;
    // The size is half the visible height, so the default 5 shows 10 world units. The viewport is
    // given in fractions of the screen. Every object gets the same name, so tests tell cameras
    // apart by reference.
    Camera& makeCamera(Vec3 pos, float size = 5, Rect viewport = {0, 0, 1, 1}) {
        GameObject* g = create("Main Camera");
        g->transform().localPosition = pos;
        auto& cam = g->add<Camera>();
        cam.orthoSize = size;
        cam.viewport = viewport;
        return cam;
    }
};

TEST_F(RenderCamera, KnownPointsOfTheDefaultScreen) {
    // 1136 x 640 pixels, 10 world units high: 64 pixels per unit.
    Camera& cam = makeCamera({2, 1, -10});
    EXPECT_FLOAT_EQ(cam.pixelWidth(), 1136);
    EXPECT_FLOAT_EQ(cam.pixelHeight(), 640);
    EXPECT_FLOAT_EQ(cam.unitsPerPixel(), 10.0f / 640);
    // The camera's own x and y land on the middle pixel, and z is the distance 0 - (-10) = 10. One
    // unit to the right then adds 64 pixels.
    expectNear(cam.worldToScreen({2, 1, 0}), {568, 320, 10});
    expectNear(cam.worldToScreen({3, 1, 0}), {632, 320, 10});
    expectNear(cam.worldToViewport({2, 6, 0}), {0.5f, 1, 10});
    // Pixel (0, 0) is the lower-left corner: 320 / 64 = 5 units below the camera's y of 1 gives
    // -4, and 10 in front of z -10 gives 0.
    expectNear(cam.screenToWorld({0, 0, 10}), {2 - 568.0f / 64, -4, 0});
    Rect r = cam.worldRect();
    EXPECT_NEAR(r.height, 10, 1e-4);
    EXPECT_NEAR(r.width, 1136.0f / 64, 1e-4);
}

TEST_F(RenderCamera, ConversionsRoundTrip) {
    struct Case {
        Vec3 camPos;
        float size;
        Rect viewport;
        Vec3 world;
    };
    const Case cases[] = {
        {{0, 0, -10}, 5, {0, 0, 1, 1}, {1.5f, -2.25f, 0}},
        {{-3, 7, -10}, 8, {0, 0, 1, 1}, {10, -4, 2}},
        {{0.5f, 0.5f, -1}, 3, {0.25f, 0.1f, 0.5f, 0.8f}, {-1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Camera& cam = makeCamera(c.camPos, c.size, c.viewport);
        expectNear(cam.screenToWorld(cam.worldToScreen(c.world)), c.world);
        expectNear(cam.viewportToWorld(cam.worldToViewport(c.world)), c.world);
        // The camera's own position is the middle of its pixel rectangle.
        Vec3 mid = cam.worldToScreen({c.camPos.x, c.camPos.y, 0});
        EXPECT_NEAR(mid.x, (c.viewport.x + c.viewport.width / 2) * 1136, 1e-2);
        EXPECT_NEAR(mid.y, (c.viewport.y + c.viewport.height / 2) * 640, 1e-2);
        // Each case drops its camera and runs a frame, so cameras do not pile up from case to
        // case.
        destroy(&cam.gameObject());
        app.step();
    }
}

TEST_F(RenderCamera, FollowsTheScreenResolution) {
    Camera& cam = makeCamera({0, 0, -10});
    Screen::setResolution(1024, 768, false);
    EXPECT_FLOAT_EQ(cam.pixelWidth(), 1024);
    // The height in units stays 10, so y 5 is still the top edge, now at pixel 768.
    expectNear(cam.worldToScreen({0, 5, 0}), {512, 768, 10});
}

TEST_F(RenderCamera, MainIsTheFirstEnabledCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& off = makeCamera({0, 0, -10});
    // This camera stays disabled to the end, so it is passed over in each check below although it
    // was made first.
    off.setEnabled(false);
    Camera& hidden = makeCamera({0, 0, -10});
    hidden.gameObject().setActive(false);
    Camera& live = makeCamera({0, 0, -10});
    EXPECT_EQ(Camera::main(), &live);
    hidden.gameObject().setActive(true);
    EXPECT_EQ(Camera::main(), &hidden);

    // The place in the hierarchy decides, not the order of making: an earlier sibling, then a
    // persistent object; of one object's cameras the first enabled; one going away never.
    Camera& moved = makeCamera({0, 0, -10});
    moved.gameObject().transform().setAsFirstSibling();
    EXPECT_EQ(Camera::main(), &moved);
    Camera& kept = makeCamera({0, 0, -10});
    SceneManager::makePersistent(&kept.gameObject());
    EXPECT_EQ(Camera::main(), &kept);
    Camera& second = kept.gameObject().add<Camera>();
    EXPECT_EQ(Camera::main(), &kept);
    kept.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    destroy(&kept.gameObject());
    // Destroying the object takes both its cameras out of the choice at once, before the frame
    // that follows.
    EXPECT_EQ(Camera::main(), &moved);
    app.step();
    EXPECT_EQ(Camera::main(), &moved);
    GameObject* holder = create("Holder");
    holder->transform().setAsFirstSibling();
    Camera& nested = makeCamera({0, 0, -10});
    // The holder stands before the other scene roots, so a camera under it wins although it was
    // made last and sits a level deeper.
    nested.gameObject().transform().setParent(&holder->transform());
    EXPECT_EQ(Camera::main(), &nested);
}

}  // namespace
