// Screen captures read the frame the SDL drawing code rendered, on the offscreen renderer that a
// headless run uses (no display needed).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/sdl_frame.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame_capture.hpp"
#include "engine/render/lightning_bolt.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/image.hpp"
#include "game/util/CaptureScreenshot.hpp"
#include "game/util/MyUtilsFiles.hpp"
#include "tests/engine/ui_test_support.hpp"

namespace {
// Channels are only 0 or 1, which 8-bit pixels hold without rounding (0 and 255), so the tests can
// compare colours read back with EXPECT_EQ.
const eng::Color kRed{1, 0, 0, 1};
const eng::Color kBlue{0, 0, 1, 1};

// Gives each test an app and an offscreen frame that serves both as the renderer and as the source
// of screen reads. RenderSystem gets a bare pointer while the fixture owns the frame, so TearDown
// clears it before the members are destroyed.
struct OffscreenFixture : ::testing::Test {
    eng::TestApp app;
    std::unique_ptr<eng::SdlFrame> frame = eng::SdlFrame::offscreen();

    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the tests can use frame without
        // checking it.
        ASSERT_TRUE(frame);
        eng::RenderSystem::setRenderer(frame.get());
        frame->installAsFrameReader();
    }
    void TearDown() override { eng::RenderSystem::setRenderer(nullptr); }
};
}  // namespace

TEST_F(OffscreenFixture, AScreenshotAtScaleTwoOfA100By50ElementIs200By100OfTheDrawnFrame) {
    eng::GameObject* canvas = uitest::canvas("UICanvas");
    // The holder's scale of 2 applies to its child: Shot starts at screen (10, 20) and its 100 by
    // 50 spans 200 by 100, up to (210, 120).
    eng::GameObject* holder = uitest::element(canvas, "Holder", {10, 20, 10, 10}, false);
    holder->transform().localScale = {2, 2, 1};
    eng::GameObject* shot = uitest::element(holder, "Shot", {0, 0, 100, 50});
    shot->get<eng::Image>()->color = kRed;
    // Something else on screen: the top right quarter of the element is covered in blue.
    eng::GameObject* cover = uitest::element(canvas, "Cover", {110, 70, 100, 50});
    cover->get<eng::Image>()->color = kBlue;
    auto& cap = shot->add<CaptureScreenshot>();
    std::shared_ptr<eng::PixelImage> got;
    cap.outputTexturCB = [&](const std::shared_ptr<eng::PixelImage>& t) { got = t; };
    app.step();

    // The image arrives through the callback during the next step, so got is checked only after
    // it.
    cap.takeScreenshot();
    app.step();
    ASSERT_TRUE(frame->hasFrame());
    ASSERT_TRUE(got);
    EXPECT_EQ(cap.width, 200);
    EXPECT_EQ(cap.height, 100);
    EXPECT_EQ(got->width, 200);
    EXPECT_EQ(got->height, 100);
    // The cover starts at (110, 70), which is (100, 50) in the capture. So (99, 49) is the last
    // red pixel on the diagonal and (100, 50) the first blue one, which would expose a shift of a
    // single pixel.
    struct Probe {
        int x, y;
        eng::Color c;
    };
    // Rows count from the bottom: (0, 0) is the element's lower-left pixel.
    for (const Probe& p : {Probe{0, 0, kRed}, Probe{99, 49, kRed}, Probe{199, 0, kRed}, Probe{0, 99, kRed},
                           Probe{100, 50, kBlue}, Probe{199, 99, kBlue}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(got->pixel(p.x, p.y), p.c);
    }

    // What is read is the drawn picture itself: a full-screen transition overlay, which only the
    // renderer draws, darkens the capture too.
    eng::RenderSystem::setOverlay("fade", 1);
    cap.takeScreenshot();
    app.step();
    EXPECT_EQ(got->pixel(0, 0), eng::Color::black());
    // The overlay was set through a static call, not on a fixture member, so the test takes it off
    // itself.
    eng::RenderSystem::clearOverlay();
}

TEST_F(OffscreenFixture, PixelsOffTheScreenAreBlackAndTheWholeFrameReadsTopRowFirst) {
    eng::GameObject* canvas = uitest::canvas("UICanvas");
    uitest::element(canvas, "Corner", {0, 0, 4, 4})->get<eng::Image>()->color = kRed;
    app.step();
    eng::PixelImage img(8, 8);
    // The read starts at screen (-4, -4), so image pixel (4, 4) is screen (0, 0) and (7, 7) is
    // screen (3, 3), the far corner of the red square.
    ASSERT_TRUE(eng::FrameCapture::read({-4, -4}, img));
    EXPECT_EQ(img.pixel(0, 0), eng::Color::black()) << "off the screen";
    EXPECT_EQ(img.pixel(4, 4), kRed) << "the screen's lower-left pixel";
    EXPECT_EQ(img.pixel(7, 7), kRed);

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(frame->readRgba(rgba, w, h));
    EXPECT_EQ(w, eng::Screen::width());
    EXPECT_EQ(h, eng::Screen::height());
    // Four bytes per pixel with the top row first put the lower-left pixel at the start of the
    // last row: a 100 by 50 frame would give 49 * 100 * 4 = 19600.
    const size_t bottomLeft = (size_t(h - 1) * size_t(w)) * 4;
    EXPECT_EQ(rgba[bottomLeft], 255);
    EXPECT_EQ(rgba[bottomLeft + 2], 0);
}

// Uses no fixture because the frame must be destroyed midway. It is installed as reader but never
// set as renderer, so nothing is drawn into it and the read fails until the inner scope ends.
TEST(SdlFrameReader, TheSoftwarePaintingComesBackWhenTheFrameGoesAway) {
    eng::TestApp app;
    eng::GameObject* canvas = uitest::canvas("UICanvas");
    uitest::element(canvas, "Corner", {0, 0, 4, 4})->get<eng::Image>()->color = kRed;
    {
        auto frame = eng::SdlFrame::offscreen();
        ASSERT_TRUE(frame);
        frame->installAsFrameReader();
        eng::PixelImage img(2, 2);
        EXPECT_FALSE(eng::FrameCapture::read({0, 0}, img)) << "nothing drawn into it yet";
    }
    app.step();
    eng::PixelImage img(2, 2);
    ASSERT_TRUE(eng::FrameCapture::read({0, 0}, img));
    EXPECT_EQ(img.pixel(0, 0), kRed);
}

TEST_F(OffscreenFixture, ATextureMadeInMemoryIsDrawnAndDrawnAgainOnceItsChangeIsApplied) {
    auto texture = MyUtils::createNewTexture({4, 4}, kRed);
    auto sprite = MyUtils::loadTexture2Sprite(texture);
    eng::GameObject* canvas = uitest::canvas("UICanvas");
    uitest::element(canvas, "Picture", {0, 0, 4, 4})->get<eng::Image>()->sprite = sprite.get();
    app.step();
    eng::PixelImage img(4, 4);
    ASSERT_TRUE(eng::FrameCapture::read({0, 0}, img));
    EXPECT_EQ(img.pixel(1, 1), kRed);

    // Only the texture's pixels change; the sprite and the image stay as they were. The step is
    // needed because a read returns the frame drawn last.
    MyUtils::fillTextureWithColor(texture, kBlue);
    app.step();
    ASSERT_TRUE(eng::FrameCapture::read({0, 0}, img));
    EXPECT_EQ(img.pixel(1, 1), kBlue);
}

// A lightning bolt is drawn by the SDL backend as a strip from one point to the other, and no
// longer once its life is over.
TEST_F(OffscreenFixture, ALightningBoltIsDrawnBetweenItsTwoPointsForItsLife) {
    // The camera stands back on z so that the bolt's plane at z = 0 lies in front of it, and the
    // black background lets a brightness test tell bolt from no bolt.
    auto& cam = eng::create("Main Camera")->add<eng::Camera>();
    cam.transform().localPosition = {0, 0, -10};
    cam.background = eng::Color::black();
    auto& bolt = eng::create("Bolt")->add<eng::LightningBolt>();
    bolt.color = {1, 1, 1, 1};
    bolt.width = 0.3f;
    bolt.life = 0.2f;
    bolt.trigger({-3, 0}, {3, 0});
    app.step();
    const eng::Vec3 from = cam.worldToScreen({-3, 0, 0});
    const eng::Vec3 to = cam.worldToScreen({3, 0, 0});
    // Half brightness in every channel is enough, so the check doesn't depend on the bolt's exact
    // shade.
    auto bright = [](const eng::PixelImage& img) {
        const eng::Color c = img.pixel(0, 0);
        return c.r > 0.5f && c.g > 0.5f && c.b > 0.5f;
    };
    // Just inside each end.
    for (eng::Vec3 p : {from + eng::Vec3{2, 0, 0}, to - eng::Vec3{2, 0, 0}}) {
        eng::PixelImage px(1, 1);
        ASSERT_TRUE(eng::FrameCapture::read({int(p.x), int(p.y)}, px));
        EXPECT_TRUE(bright(px)) << p.x << "," << p.y;
    }
    // 0.3 s outlasts the bolt's life of 0.2 s. The pixel read next is the one found bright near
    // the start, so a dark result means the bolt has gone, not that the probe missed it.
    app.advance(0.3);
    eng::PixelImage px(1, 1);
    ASSERT_TRUE(eng::FrameCapture::read({int(from.x) + 2, int(from.y)}, px));
    EXPECT_FALSE(bright(px));
}
