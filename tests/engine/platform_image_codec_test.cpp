// Picture files: what decodes, and what is refused with a reason before it can cost memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/image_codec.hpp"

namespace {

using eng::Bitmap;
using eng::ImageCodec;

TEST(ImageCodec, PngRoundTripKeepsEveryChannelAndRefusesWhatIsNoPicture) {
    Bitmap b(2, 2, eng::Rgba8{0, 0, 0, 0});
    b.set(0, 0, {255, 0, 0, 255});
    b.set(1, 0, {1, 2, 3, 4});
    b.set(0, 1, {250, 251, 252, 0});
    const std::vector<uint8_t> png = ImageCodec::encodePng(b);
    auto back = ImageCodec::decode(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->bytes(), b.bytes());
    EXPECT_TRUE(ImageCodec::encodePng(Bitmap{}).empty());

    // A picture whose header claims more than any texture may hold: refused from the header alone.
    std::vector<uint8_t> huge = ImageCodec::encodePng(Bitmap(1, 1));
    ASSERT_GT(huge.size(), 24u);
    huge[16] = 0, huge[17] = 0, huge[18] = 0x20, huge[19] = 0x01;  // width 8193

    std::vector<uint8_t> cut(png.begin(), png.begin() + long(png.size() / 2));
    // A BMP file: a real picture, but not of a kind the game reads.
    const std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                      0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 255, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    const Case cases[] = {
        {"nothing", {}, "no data"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG picture"},
        {"a bitmap file", bmp, "not a PNG or JPEG picture"},
        {"too wide", huge, "8193 x 1 pixels, more than 8192 on a side"},
        {"cut in half", cut, "damaged picture"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(ImageCodec::decode(c.bytes, &why)) << c.what;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
    std::string why;
    EXPECT_FALSE(ImageCodec::decodeFile("/nonexistent/picture.png", &why));
    EXPECT_NE(why.find("cannot open /nonexistent/picture.png"), std::string::npos) << why;
}

}  // namespace
