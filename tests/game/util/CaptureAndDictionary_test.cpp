// The screen capture of a UI element and the accumulating keyed table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/frame_capture.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/image.hpp"
#include "game/util/CaptureScreenshot.hpp"
#include "game/util/MyDictionary.hpp"
#include "tests/engine/ui_test_support.hpp"

namespace {
// The values are bits: Thin (1) and Wide (2) together make Full (3), which lets the test see two
// enum values being combined.
enum class Stripe { None = 0, Thin = 1, Wide = 2, Full = 3 };
struct Opaque {
    int v = 0;
};
}  // namespace

TEST(MyDictionaryAdd, ValuesAccumulateUnderAnExistingKey) {
    eng::TestApp app;
    MyDictionary<std::string, int> ints;
    // Add returns the value now stored under the key: 2 at first, then 2 + 3 = 5, the same as at()
    // reads back.
    EXPECT_EQ(ints.Add("a", 2), 2);
    EXPECT_EQ(ints.Add("a", 3), 5);
    EXPECT_EQ(ints.at("a"), 5);

    MyDictionary<int, std::string> texts(8);
    EXPECT_EQ(texts.Add(1, "x"), "x");
    // For strings accumulating means appending, so the order of the calls shows in the result.
    EXPECT_EQ(texts.Add(1, "y"), "xy");

    MyDictionary<int, float> reals;
    reals.Add(1, 0.5f);
    EXPECT_FLOAT_EQ(reals.Add(1, 0.25f), 0.75f);

    MyDictionary<int, Stripe> stripes;
    stripes.Add(1, Stripe::Thin);
    EXPECT_EQ(stripes.Add(1, Stripe::Wide), Stripe::Full);

    MyDictionary<int, Opaque> others;
    others.Add(1, Opaque{4});
    // A type that cannot be accumulated keeps its first value, 4, and the second Add reports this
    // in the log instead of replacing it.
    EXPECT_EQ(others.Add(1, Opaque{5}).v, 4);
    EXPECT_TRUE(app.log().contains("!!! the value type is not supported! "));
}

TEST(CaptureScreenshotTake, TheCapturedSizeUsesTheHorizontalScaleAndTheAreaUnderTheElement) {
    eng::TestApp app;
    eng::GameObject* canvas = uitest::canvas("UICanvas");
    // The holder's own 10 x 10 size plays no part in the capture. Its scale of 2 turns the 100 x
    // 50 child into 200 x 100 pixels, and its corner puts the child at (10, 20) on the screen.
    eng::GameObject* holder = uitest::element(canvas, "Holder", {10, 20, 10, 10}, false);
    holder->transform().localScale = {2, 2, 1};
    eng::GameObject* shot = uitest::element(holder, "Shot", {0, 0, 100, 50});
    shot->get<eng::Image>()->color = eng::Color{1, 0, 0, 1};
    auto& cap = shot->add<CaptureScreenshot>();
    std::shared_ptr<eng::PixelImage> got;
    int calls = 0;
    cap.outputTexturCB = [&](const std::shared_ptr<eng::PixelImage>& t) { got = t, ++calls; };
    app.step();

    // A control bound to the capture by name starts it.
    EXPECT_EQ(shot->sendMessage("takeScreenshot"), 1);
    EXPECT_EQ(calls, 0) << "the capture waits for the end of the frame";
    app.step();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(cap.width, 200);
    EXPECT_EQ(cap.height, 100);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, 200);
    EXPECT_EQ(got->height, 100);
    // The first pixel, the last valid one and the middle are all red, so the image covers the
    // element exactly, without a shifted or empty border.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{199, 99}, std::pair{100, 50}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(got->pixel(x, y), (eng::Color{1, 0, 0, 1}));
    }

    // A backend's reader is asked in place of the painted list.
    eng::Vec2i askedAt{-1, -1};
    eng::FrameCapture::setReader([&](eng::Vec2i origin, eng::PixelImage&) {
        askedAt = origin;
        return true;
    });
    cap.takeScreenshot();
    app.step();
    EXPECT_EQ(calls, 2);
    // The reader is asked for the element's lower-left corner on the screen. Its true result
    // counts as a finished capture, so the callback runs a second time.
    EXPECT_EQ(askedAt, (eng::Vec2i{10, 20}));
}

TEST(CaptureScreenshotTake, AnObjectWithoutARectangleCapturesNothing) {
    eng::TestApp app;
    eng::GameObject* world = eng::create("World object");
    auto& cap = world->add<CaptureScreenshot>();
    int calls = 0;
    cap.outputTexturCB = [&](const std::shared_ptr<eng::PixelImage>&) { ++calls; };
    cap.takeScreenshot();
    app.step(2);
    // Without a UI rectangle there is no area to measure: the request ends without a callback and
    // width keeps its initial 0.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cap.width, 0);
}
