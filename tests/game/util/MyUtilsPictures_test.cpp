// The picture operations on small pictures made here: load from a file, make, fill, merge, scale,
// read back from a sprite, save the screen, and the web picture without a network client.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Only to write a JPEG fixture: the game itself writes PNG files alone.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/object.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/image_codec.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/image.hpp"
#include "game/core/SaveTexture.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/engine/ui_test_support.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"

namespace {

using eng::Rgba8;

// The alpha is the fourth number. kClear has zeros in its colour channels too, so a transparent
// pixel that still carries a colour does not compare equal to it.
constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};
constexpr Rgba8 kHalfWhite{255, 255, 255, 128};

// A 3 x 2 picture with a different pixel everywhere, one of them half transparent:
//   red   green  blue
//   black white  half-transparent white
eng::Bitmap fixture() {
    // set takes the column, then the row, with row 0 at the top. As no two of the six pixels are
    // alike, a flipped, shifted or channel-swapped result cannot compare equal to this picture.
    eng::Bitmap b(3, 2);
    b.set(0, 0, kRed);
    b.set(1, 0, kGreen);
    b.set(2, 0, kBlue);
    b.set(0, 1, {0, 0, 0, 255});
    b.set(1, 1, {255, 255, 255, 255});
    b.set(2, 1, kHalfWhite);
    return b;
}

// Row by row from the top.
std::vector<Rgba8> pixelsOf(const eng::Bitmap& b) {
    // The pixel at (x, y) ends up at index y * width + x, so the half-transparent white of the
    // fixture, at (2, 1), is entry 5. The expected lists in the tests are written in this order.
    std::vector<Rgba8> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) out.push_back(b.at(x, y));
    return out;
}
std::vector<Rgba8> pixelsOf(const eng::Texture& t) { return pixelsOf(t.pixels); }

// The colour goes from bytes to a Color and back to bytes inside createNewTexture. The merge test
// compares with the original bytes, so that round trip has to be exact even for values such as
// {10, 20, 30, 40}.
std::shared_ptr<eng::Texture> solid(int w, int h, Rgba8 c) {
    return MyUtils::createNewTexture({float(w), float(h)}, c.toColor());
}

// Each test gets its own TestApp, so its log starts without the lines of other tests. Within one
// test the lines add up, which is why a test clears the log before it checks that something was or
// was not said.
struct Pictures : ::testing::Test {
    eng::TestApp app;
};

}  // namespace

TEST_F(Pictures, APngFileLoadsAsATextureOfItsPixelsAndAsASpriteOfTheWholePicture) {
    ASSERT_TRUE(eng::DataDir::current().makeDirs("/data/Pictures"));
    ASSERT_TRUE(MyUtils::writeBinaryFile("/data/Pictures/fixture.png", eng::ImageCodec::encodePng(fixture())));

    auto tex = MyUtils::loadPNG("/data/Pictures/fixture.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(tex->height, 2);
    EXPECT_TRUE(tex->inMemory());
    EXPECT_EQ(tex->filter, eng::FilterMode::Bilinear);
    // PNG loses nothing, so the pixels must match exactly, the alpha of 128 included.
    EXPECT_EQ(pixelsOf(*tex), pixelsOf(fixture()));

    auto sprite = MyUtils::loadPNG2Sprite("/data/Pictures/fixture.png");
    ASSERT_TRUE(sprite);
    // A sprite made from a file covers the whole picture, turns about its middle, counts 100
    // pixels to a unit and is named after the file without folder or extension. The second
    // argument of loadTexture2Sprite replaces the 100.
    EXPECT_EQ(sprite->rect, (eng::RectI{0, 0, 3, 2}));
    EXPECT_EQ(sprite->pivot, (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_EQ(sprite->name, "fixture");
    EXPECT_EQ(MyUtils::loadTexture2Sprite(tex, 32)->pixelsPerUnit, 32.0f);
    EXPECT_EQ(MyUtils::loadTexture2Sprite(nullptr), nullptr);

    // Missing: null and nothing said. Not a picture, or a damaged one: null, and the log says which file.
    app.log().clear();
    EXPECT_EQ(MyUtils::loadPNG("/data/Pictures/none.png"), nullptr);
    EXPECT_EQ(MyUtils::loadPNG2Sprite("/data/Pictures/none.png"), nullptr);
    EXPECT_TRUE(app.log().lines().empty()) << app.log().tail();
    auto png = eng::ImageCodec::encodePng(fixture());
    // Half the bytes still begin with the PNG signature but end too early, which makes a damaged
    // picture. notes.png is the other kind of failure: plain text under a picture's name.
    png.resize(png.size() / 2);
    ASSERT_TRUE(MyUtils::writeBinaryFile("/data/Pictures/cut.png", png));
    ASSERT_TRUE(MyUtils::writeFile("/data/Pictures/notes.png", "not a picture"));
    for (const char* path : {"/data/Pictures/cut.png", "/data/Pictures/notes.png"}) {
        EXPECT_EQ(MyUtils::loadPNG(path), nullptr) << path;
        // The path is part of the expected text because both files log to the same place; a
        // warning left by the first one must not satisfy the check for the second.
        EXPECT_TRUE(app.log().contains(std::string("cannot read the picture ") + path, eng::Log::Warning))
            << app.log().tail();
    }
}

TEST_F(Pictures, PicturesOfTheGamesOwnDataLoadFromTheAssetsFolder) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("menagerie-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Images");
    ASSERT_TRUE(eng::ImageCodec::writePng((dir / "Images/fixture.png").string(), fixture()));
    eng::Resources::setAssetsDir(dir.string());

    // loadTextureFromPNG takes a path relative to the assets folder with its extension, whereas
    // Resources::sprite further down takes the same picture without one.
    auto tex = MyUtils::loadTextureFromPNG("Images/fixture.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(pixelsOf(*tex), pixelsOf(fixture()));
    EXPECT_EQ(MyUtils::loadTextureFromPNG("Images/none.png"), nullptr);

    // A sprite of the resources keeps its picture in its file; reading it back decodes that file.
    const eng::Sprite* fromFile = eng::Resources::sprite("Images/fixture");
    // The picture must not be in memory yet, or the next step would copy ready pixels and the
    // decoding of the file would go untested.
    ASSERT_TRUE(fromFile && fromFile->texture && !fromFile->texture->inMemory());
    // Resources hands out a plain pointer to a sprite it keeps. Wrapping that pointer in a
    // shared_ptr would delete the sprite a second time, so the test passes a copy of it.
    auto back = MyUtils::readTextureFromSprite(std::make_shared<eng::Sprite>(*fromFile));
    ASSERT_TRUE(back);
    EXPECT_EQ(pixelsOf(*back), pixelsOf(fixture()));
    std::filesystem::remove_all(dir);
}

TEST_F(Pictures, AJpegPictureLoadsToo) {
    // 8 x 8 of one colour, written by the encoder the game's screenshots never use.
    const std::vector<uint8_t> jpeg = [] {
        std::vector<uint8_t> out;
        std::vector<uint8_t> rgb(8 * 8 * 3);
        for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200, rgb[i + 1] = 40, rgb[i + 2] = 90;
        stbi_write_jpg_to_func(
            [](void* ctx, void* data, int size) {
                // The encoder may hand over its output in several pieces, so each call appends to
                // the vector passed as the context instead of replacing what is there.
                auto* o = static_cast<std::vector<uint8_t>*>(ctx);
                o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
            },
            &out, 8, 8, 3, rgb.data(), 95);
        return out;
    }();
    ASSERT_FALSE(jpeg.empty());
    ASSERT_TRUE(MyUtils::writeBinaryFile("/data/photo.jpg", jpeg));
    auto tex = MyUtils::loadPNG("/data/photo.jpg");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 8);
    // JPEG is lossy, so the colours may be off by up to 4 even for a single flat colour. It also
    // stores no alpha, and the loader has to fill in 255.
    const Rgba8 c = tex->pixels.at(4, 4);
    EXPECT_NEAR(c.r, 200, 4);
    EXPECT_NEAR(c.g, 40, 4);
    EXPECT_NEAR(c.b, 90, 4);
    EXPECT_EQ(c.a, 255);
}

TEST_F(Pictures, NewTexturesAreCutToWholePixelsAndFilledOrClear) {
    // The fractions are dropped, not rounded: 3.9 becomes 3 and 2.2 becomes 2, which leaves six
    // pixels. Rounding would have given a width of 4.
    auto red = MyUtils::createNewTexture({3.9f, 2.2f}, eng::Color{1, 0, 0, 1});
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width, 3);
    EXPECT_EQ(red->height, 2);
    EXPECT_EQ(pixelsOf(*red), std::vector<Rgba8>(6, kRed));
    auto clear = MyUtils::createNewTexture({2, 2});
    ASSERT_TRUE(clear);
    EXPECT_EQ(pixelsOf(*clear), std::vector<Rgba8>(4, kClear));

    const uint64_t before = clear->revision;
    MyUtils::fillTextureWithColor(clear, eng::Color{0, 0, 1, 1});
    EXPECT_EQ(pixelsOf(*clear), std::vector<Rgba8>(4, kBlue));
    EXPECT_GT(clear->revision, before) << "the change is applied, so what draws it shows it";

    // Sizes that no texture can have: a warning and no texture.
    for (eng::Vec2 size : {eng::Vec2{0.9f, 4}, eng::Vec2{4, -2}, eng::Vec2{8193, 1}}) {
        // A width of 0.9 is cut to 0, a height of -2 is negative, and 8193 is too wide although
        // its height of 1 is fine. Clearing the log here makes each size earn its own warning.
        app.log().clear();
        EXPECT_EQ(MyUtils::createNewTexture(size), nullptr) << size.x << " x " << size.y;
        EXPECT_TRUE(app.log().contains("cannot make a texture of", eng::Log::Warning));
    }
    app.log().clear();
    MyUtils::fillTextureWithColor(nullptr, eng::Color::white());
    EXPECT_TRUE(app.log().contains("the texture is null!", eng::Log::Warning));
}

TEST_F(Pictures, MergeDrawsTheSecondTextureOverTheFirstIntoTheSecond) {
    struct Case {
        const char* what;
        Rgba8 under, over, expected;
    };
    // The colour is over * a + under * (1 - a), with a the alpha of the top, and the lower colour
    // is not weighted by its own alpha. The result is not divided by its alpha either: white at
    // 128 over clear gives 128, not 255. The alpha is a + under * (1 - a), so 64 over 128 gives 64
    // + 128 * 191 / 255 = 159.9, rounded to 160.
    const Case cases[] = {
        {"an opaque top stays as it is", kRed, kGreen, kGreen},
        {"a clear top shows what is under it", {10, 20, 30, 40}, kClear, {10, 20, 30, 40}},
        {"half a top over opaque", kBlue, kHalfWhite, {128, 128, 255, 255}},
        {"half a top over clear", kClear, kHalfWhite, {128, 128, 128, 128}},
        {"a quarter over half", {0, 0, 0, 128}, {255, 0, 0, 64}, {64, 0, 0, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both textures are made anew for each case, because the merge writes its result into the
        // second one.
        auto t1 = solid(2, 2, c.under), t2 = solid(2, 2, c.over);
        const uint64_t before = t2->revision;
        auto out = MyUtils::mergeTextures(t1, t2);
        EXPECT_EQ(out, t2);
        EXPECT_EQ(pixelsOf(*t2), std::vector<Rgba8>(4, c.expected));
        EXPECT_EQ(pixelsOf(*t1), std::vector<Rgba8>(4, c.under)) << "the first is not changed";
        EXPECT_GT(t2->revision, before);
    }

    // Different sizes: nothing merged, said so.
    auto small = solid(2, 2, kRed), large = solid(3, 2, kHalfWhite);
    // Whatever goes wrong, the second argument comes back as it was: the larger texture here and
    // below, and null when the second one is null.
    EXPECT_EQ(MyUtils::mergeTextures(small, large), large);
    EXPECT_EQ(pixelsOf(*large), std::vector<Rgba8>(6, kHalfWhite));
    EXPECT_TRUE(app.log().contains("differ in size (2 x 2 and 3 x 2)", eng::Log::Warning)) << app.log().tail();
    EXPECT_EQ(MyUtils::mergeTextures(nullptr, large), large);
    EXPECT_EQ(MyUtils::mergeTextures(small, nullptr), nullptr);
}

TEST_F(Pictures, ResizeSamplesPixelCentresByTheFilterAndLeavesTheFilterOnTheSource) {
    // Black | white, two pixels wide.
    eng::Bitmap halves(2, 1);
    halves.set(0, 0, {0, 0, 0, 255});
    halves.set(1, 0, {255, 255, 255, 255});
    auto g = [](uint8_t v) { return Rgba8{v, v, v, 255}; };
    struct Case {
        int w, h;
        // Empty means that the call leaves the filter out, which tests the default argument; it is
        // not the same as passing Bilinear.
        std::optional<eng::FilterMode> filter;
        std::vector<Rgba8> expected;
    };
    // From 2 to 4 pixels, the target centres fall at -0.25, 0.25, 0.75 and 1.25 between the two
    // source pixels. Beyond the outer centres the edge pixel holds, so bilinear gives 0, 63.75,
    // 191.25 and 255 before rounding. Point takes the nearest pixel, so each one appears twice. In
    // the 2 x 2 case the columns meet the source centres and the single source row is repeated.
    const Case cases[] = {
        {4, 1, std::nullopt, {g(0), g(64), g(191), g(255)}},  // bilinear unless told
        {4, 1, eng::FilterMode::Bilinear, {g(0), g(64), g(191), g(255)}},
        {4, 1, eng::FilterMode::Point, {g(0), g(0), g(255), g(255)}},
        {1, 1, eng::FilterMode::Bilinear, {g(128)}},  // halfway: 127.5 rounds to the even 128
        {2, 2, eng::FilterMode::Trilinear, {g(0), g(255), g(0), g(255)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // The source starts out with Point, so the check below can tell that the resize really set
        // the filter, the default Bilinear included.
        auto source = eng::Texture::fromPixels(halves, eng::FilterMode::Point);
        auto out = c.filter ? MyUtils::resizeTexture(source, c.w, c.h, *c.filter) : MyUtils::resizeTexture(source, c.w, c.h);
        ASSERT_TRUE(out);
        EXPECT_NE(out, source);
        EXPECT_EQ(out->width, c.w);
        EXPECT_EQ(out->height, c.h);
        EXPECT_EQ(pixelsOf(*out), c.expected);
        // The filter is a side effect that outlasts the call: whoever draws the source afterwards
        // gets the filter of the resize. Its pixels stay as they were.
        EXPECT_EQ(source->filter, c.filter.value_or(eng::FilterMode::Bilinear));
        EXPECT_EQ(pixelsOf(*source), pixelsOf(halves));
    }
    // A loaded picture keeps its colours through a scale up and down again.
    auto tex = eng::Texture::fromPixels(fixture());
    auto big = MyUtils::resizeTexture(tex, 6, 4, eng::FilterMode::Point);
    // Doubling turns each pixel into a 2 x 2 block. On the way back the samples fall in the middle
    // of those blocks, where all the neighbours are equal, so the result is exact.
    EXPECT_EQ(pixelsOf(*MyUtils::resizeTexture(big, 3, 2, eng::FilterMode::Point)), pixelsOf(fixture()));

    EXPECT_EQ(MyUtils::resizeTexture(tex, 0, 4), nullptr);
    EXPECT_EQ(MyUtils::resizeTexture(nullptr, 4, 4), nullptr);
    // The empty text matches every warning, so this also says that none of the successful resizes
    // above warned; the two come from the zero width and the null source.
    EXPECT_EQ(app.log().count("", eng::Log::Warning), 2) << app.log().tail();
}

TEST_F(Pictures, ReadingASpriteGivesItsOwnPixels) {
    auto tex = eng::Texture::fromPixels(fixture());
    // The whole picture.
    auto whole = MyUtils::readTextureFromSprite(MyUtils::loadTexture2Sprite(tex));
    ASSERT_TRUE(whole);
    // The result is a texture of its own, so a caller can change it without changing the picture
    // the sprite is drawn from.
    EXPECT_NE(whole, tex);
    EXPECT_EQ(pixelsOf(*whole), pixelsOf(fixture()));

    // One cell of a sheet: the sprite's rectangle (rows from the top), not the sheet's corner.
    auto cell = std::make_shared<eng::Sprite>();
    cell->texture = tex;
    // x, y, width, height: columns 1 and 2 of both rows, which leaves out red and black. Reading 2
    // x 2 from the corner would have started with red.
    cell->rect = {1, 0, 2, 2};
    auto part = MyUtils::readTextureFromSprite(cell);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width, 2);
    EXPECT_EQ(pixelsOf(*part), (std::vector<Rgba8>{kGreen, kBlue, {255, 255, 255, 255}, kHalfWhite}));

    // A placeholder has no pixels and reads as the colour it is drawn in.
    auto ph = std::make_shared<eng::Sprite>();
    ph->placeholder = true;
    // With no texture to measure, the rectangle alone gives the size of the result: 2 x 1, so two
    // green pixels.
    ph->rect = {0, 0, 2, 1};
    ph->placeholderColor = eng::Color{0, 1, 0, 1};
    EXPECT_EQ(pixelsOf(*MyUtils::readTextureFromSprite(ph)), std::vector<Rgba8>(2, kGreen));
    EXPECT_EQ(MyUtils::readTextureFromSprite(nullptr), nullptr);
}

TEST_F(Pictures, SaveTextureWritesTheTopRowsOfTheScreenAsAPngFile) {
    // Screen rows 0..11 red, 12..20 blue, counted from the bottom; the rest the clear colour.
    eng::GameObject* canvas = uitest::canvas("UICanvas");
    // The rectangles are x, y, width, height with y going up from the bottom of the screen. Both
    // are 8 wide, so they cover the full width of the saved pictures, which are 4 and 2 wide.
    uitest::element(canvas, "Red", {0, 0, 8, 12})->get<eng::Image>()->color = eng::Color{1, 0, 0, 1};
    uitest::element(canvas, "Blue", {0, 12, 8, 9})->get<eng::Image>()->color = eng::Color{0, 0, 1, 1};
    // The two images have to be drawn in a frame before there is a screen to save.
    app.step();

    // Taller than the certificate: its bottom 12 rows (the red ones) are cut away.
    SaveTexture::Process(MyUtils::createNewTexture({4, 1500}), "/data/certificate.png");
    auto saved = MyUtils::loadPNG("/data/certificate.png");
    ASSERT_TRUE(saved) << app.log().tail();
    EXPECT_EQ(saved->width, 4);
    // The texture handed to Process sets how large an area is saved, up to this height. With 12 of
    // the 1500 rows cut away, 1488 are left.
    EXPECT_EQ(saved->height, SaveTexture::_heightInPixelsOfCertificate);
    // Rows of the file count from the top and screen rows from the bottom, so file row last - k is
    // screen row 12 + k. Blue ends at screen row 20, which is last - 8, and last - 9 is already
    // the background.
    const int last = saved->height - 1;
    EXPECT_EQ(saved->pixels.at(0, last), kBlue) << "the lowest row kept is screen row 12";
    EXPECT_EQ(saved->pixels.at(3, last - 8), kBlue);
    EXPECT_NE(saved->pixels.at(0, last - 9), kBlue);
    for (int y = 0; y < saved->height; ++y) ASSERT_NE(saved->pixels.at(0, y), kRed) << y;

    // A short one keeps every row.
    SaveTexture::Process(MyUtils::createNewTexture({2, 20}), "/data/short.png");
    auto shortOne = MyUtils::loadPNG("/data/short.png");
    ASSERT_TRUE(shortOne);
    EXPECT_EQ(shortOne->height, 20);
    // With nothing cut away, file row 19 is screen row 0, which is red, and file row 0 is screen
    // row 19, which lies in the blue band of 12 to 20.
    EXPECT_EQ(shortOne->pixels.at(0, 19), kRed);
    EXPECT_EQ(shortOne->pixels.at(0, 0), kBlue);

    app.log().clear();
    SaveTexture::Process(MyUtils::createNewTexture({2, 2}), "/data/NoDir/x.png");
    SaveTexture::Process(nullptr, "/data/y.png");
    EXPECT_FALSE(eng::DataDir::current().exists("/data/y.png"));
    EXPECT_TRUE(app.log().contains("SaveTexture: cannot write /data/NoDir/x.png", eng::Log::Warning)) << app.log().tail();
    EXPECT_TRUE(app.log().contains("SaveTexture: the texture is null!", eng::Log::Warning));
}

TEST_F(Pictures, FillInClearPaintsOnlyFullyTransparentPixels) {
    auto tex = eng::Texture::fromPixels(fixture());
    tex->pixels.set(0, 0, kClear);
    // This pixel is transparent but not black. It must be painted too, which shows that the alpha
    // alone decides; the half-transparent white with its alpha of 128 is left as it is.
    tex->pixels.set(1, 0, {9, 9, 9, 0});
    // The revision is read after the test's own changes to the pixels, so the rise checked at the
    // end can only come from FillInClear.
    const uint64_t before = tex->revision;
    SaveTexture::FillInClear(*tex, eng::Color::white());
    const Rgba8 white{255, 255, 255, 255};
    EXPECT_EQ(pixelsOf(*tex), (std::vector<Rgba8>{white, white, kBlue, {0, 0, 0, 255}, white, kHalfWhite}));
    EXPECT_GT(tex->revision, before);
}

TEST_F(Pictures, AWebPictureOfAtLeast3x3PixelsShowsOnItsTargetAndAnythingElseFails) {
    LoopbackServer server;
    auto png = [](int w, int h) {
        auto bytes = eng::ImageCodec::encodePng(eng::Bitmap(w, h, kRed));
        return std::string(bytes.begin(), bytes.end());
    };
    server->setFile("/3x3.png", png(3, 3), "image/png");
    server->setFile("/2x2.png", png(2, 2), "image/png");
    server->setFile("/note.txt", "no picture here", "text/plain");
    // Nothing listens on this port, so the connection itself fails, unlike the missing file, for
    // which the server does answer.
    const std::string refused = "http://127.0.0.1:" + std::to_string(gameserver::GameServer::closedPort()) + "/3x3.png";
    struct Case {
        const char* what;
        std::string url;
        bool ui;  // the target shows a UI image rather than a sprite renderer
        bool ok;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"3 x 3 on a sprite renderer", server->baseUrl() + "/3x3.png", false, true, ""},
        {"3 x 3 on a UI image", server->baseUrl() + "/3x3.png", true, true, ""},
        {"2 x 2", server->baseUrl() + "/2x2.png", false, false, "is too small: 2 x 2"},
        {"no picture", server->baseUrl() + "/note.txt", false, false, "cannot read the picture"},
        {"not found", server->baseUrl() + "/missing.png", false, false, "answered HTTP 404"},
        {"refused port", refused, false, false, "onnect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.log().clear();
        eng::GameObject* target = c.ui ? uitest::element(uitest::canvas("UICanvas"), "Avatar", {0, 0, 10, 10})
                                       : eng::create("Avatar");
        if (!c.ui) target->add<eng::SpriteRenderer>();
        int ok = 0, failed = 0;
        bool hostGoneFirst = false;
        // done makes a callback that counts into ok or failed and notes whether the temporary
        // object was already gone at that moment. The callbacks hold references to these locals,
        // so the request has to finish within this pass of the loop.
        auto done = [&](int& counter) {
            return [&] {
                ++counter;
                hostGoneFirst = !eng::findActive("Temp Object for Sending Request");
            };
        };
        MyUtils::getWebImage(c.url, target, done(ok), done(failed));
        // The request lives on a temporary object in the scene for as long as it runs.
        EXPECT_TRUE(eng::findActive("Temp Object for Sending Request"));
        EXPECT_EQ(ok + failed, 0) << "never inside the call";
        app.step(3);
        // Exactly one of the two callbacks runs, and only once; a second call would make the count
        // 2.
        EXPECT_EQ(ok, c.ok ? 1 : 0);
        EXPECT_EQ(failed, c.ok ? 0 : 1);
        EXPECT_TRUE(hostGoneFirst);
        const eng::Sprite* shown = c.ui ? target->get<eng::Image>()->sprite : target->get<eng::SpriteRenderer>()->sprite;
        if (c.ok) {
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->rect, (eng::RectI{0, 0, 3, 3}));
            EXPECT_EQ(shown->pixelsPerUnit, 100.0f);
            EXPECT_EQ(shown->pivot, (eng::Vec2{0.5f, 0.5f}));
            EXPECT_EQ(pixelsOf(*shown->texture), std::vector<Rgba8>(9, kRed));
        } else {
            // A failed request leaves the target without a sprite; no placeholder is put there.
            EXPECT_FALSE(shown);
            EXPECT_TRUE(app.log().contains(c.warning, eng::Log::Warning)) << app.log().tail(5);
        }
        eng::destroy(target);
    }

    app.log().clear();
    MyUtils::getWebImage("", nullptr);  // no callbacks: nothing to call
    EXPECT_TRUE(app.log().contains("the targetObj or url is null!", eng::Log::Warning));
    app.step(2);
    // Bad arguments end the call before the temporary object is made, so none is left behind in
    // the scene.
    EXPECT_FALSE(eng::findActive("Temp Object for Sending Request"));
}
