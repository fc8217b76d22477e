/*
 * Checks that texts, atlases, sprites, materials and fonts are found by a path without file
 * extension. The fixture tests write small files into a folder of their own and point Resources at
 * it; files are written before they are first asked for, because loaded results are kept and
 * handed out again by the same pointer. The last test uses the game's own asset folder instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"
#include "game_settings.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A private asset folder per test.
struct ResourcesFiles : ::testing::Test {
    TestApp app;
    fs::path dir;
    void SetUp() override {
        // The process id keeps two test runs on one machine out of each other's way.
        dir = fs::temp_directory_path() /
              (std::string("menagerie-res-") + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that broke off could otherwise lend
        // its files to this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Resources::setAssetsDir(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps line ends and PNG bytes exactly as given. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before Resources reads it.
    void write(const std::string& rel, const std::string& content) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << content;
    }
    // The 24 bytes of a PNG file that carry its size.
    void writePng(const std::string& rel, int w, int h) {
        std::string b = "\x89PNG\r\n\x1a\n";
        // The length is passed because the text starts with zero bytes, where a plain C string
        // would end. It holds the chunk length 13 and the chunk name; with the 8-byte signature
        // before it and two 4-byte sizes after it, that makes 24 bytes.
        b += std::string("\0\0\0\x0dIHDR", 8);
        // PNG stores numbers with the highest byte first, so 256 becomes 0, 0, 1, 0.
        for (int v : {w, h})
            for (int shift : {24, 16, 8, 0}) b += char((v >> shift) & 0xFF);
        write(rel, b);
    }
};

TEST_F(ResourcesFiles, TextIsReadOnceWithLineFeedsRemoved) {
    write("Data/table.json", "a\nb\r\nc\n");
    const std::string* t = Resources::text("Data/table");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(*t, "ab\rc");  // carriage returns stay
    // The second argument asks for the text with its line feeds. This form is separate from the
    // stripped one, which still reads the same through t further down.
    const std::string* kept = Resources::text("Data/table", true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, "a\nb\r\nc\n");
    // Read once: a later change of the file is not seen, and the same text comes back.
    write("Data/table.json", "changed");
    EXPECT_EQ(Resources::text("Data/table"), t);
    EXPECT_EQ(*t, "ab\rc");
    EXPECT_EQ(Resources::text("Data/missing"), nullptr);
}

TEST_F(ResourcesFiles, TheManifestMapsPathsToFiles) {
    // The manifest leads to a file whose folder, name and extension all differ from the path asked
    // for. Line feeds are still removed from what it holds.
    write("manifest.json", R"({"Data/odd": "tables/odd_name.txt"})");
    write("tables/odd_name.txt", "x\ny");
    ASSERT_NE(Resources::text("Data/odd"), nullptr);
    EXPECT_EQ(*Resources::text("Data/odd"), "xy");
    EXPECT_EQ(Resources::manifestFile("Data/odd"), "tables/odd_name.txt");
}

TEST_F(ResourcesFiles, AtlasEntriesWithoutPixelsArePlaceholders) {
    writePng("Images/icons.png", 256, 128);
    // The first two entries give only a size, so they become placeholders even though the atlas
    // names an image. The third gives a rectangle within that image and is a real sprite.
    write("Images/item_icon_atlas.json", R"({
      "ppu": 100,
      "png": "icons.png",
      "sprites": {
        "icon_gem": {"size": [64, 64], "pivot": [0.5, 0]},
        "icon_red": {"size": [32, 16], "color": "#FF0000", "ppu": 32},
        "icon_real": {"rect": [0, 64, 64, 64], "border": [4, 4, 4, 4]}
      }})");
    const SpriteAtlas* atlas = Resources::atlas("Images/item_icon_atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(Resources::atlas("Images/item_icon_atlas"), atlas);

    const Sprite* gem = atlas->find("icon_gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_TRUE(gem->placeholder);
    EXPECT_EQ(gem->texture, nullptr);
    EXPECT_EQ(gem->rect, (RectI{0, 0, 64, 64}));
    EXPECT_EQ(gem->pivot, (Vec2{0.5f, 0}));
    // The atlas-wide 100 pixels per unit applies here: 64 / 100 = 0.64.
    EXPECT_EQ(gem->worldSize(), (Vec2{0.64f, 0.64f}));
    EXPECT_EQ(gem->label(), "item_icon_atlas/icon_gem");
    // The colour of an entry without one comes from its name, the same on every run.
    EXPECT_EQ(gem->placeholderColor, placeholderColorFor("icon_gem"));
    // Names that differ in a single letter must still get different colours.
    EXPECT_NE(placeholderColorFor("icon_gem"), placeholderColorFor("icon_gen"));

    const Sprite* red = atlas->find("icon_red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->placeholderColor, Color::fromBytes(255, 0, 0));
    // The entry's own 32 pixels per unit wins over the atlas value: 32 / 32 = 1 and 16 / 32 = 0.5.
    EXPECT_EQ(red->worldSize(), (Vec2{1, 0.5f}));

    const Sprite* real = atlas->find("icon_real");
    ASSERT_NE(real, nullptr);
    EXPECT_FALSE(real->placeholder);
    ASSERT_NE(real->texture, nullptr);
    // The file holds no pixel data, so the size can come only from its header.
    EXPECT_EQ(real->texture->width, 256);
    EXPECT_EQ(real->texture->height, 128);
    EXPECT_EQ(real->rect, (RectI{0, 64, 64, 64}));
    EXPECT_EQ(real->border, (SpriteBorder{4, 4, 4, 4}));

    EXPECT_EQ(atlas->find("icon_none"), nullptr);
    EXPECT_EQ(Resources::atlas("Images/no_such_atlas"), nullptr);
}

TEST_F(ResourcesFiles, SingleSpritesByDirectoryAndName) {
    writePng("Images/Backgrounds/sky.png", 1136, 640);
    write("Images/Terrains.json", R"({"sprites": {"grass": {"size": [128, 128]}}})");
    // An image file with no atlas entry becomes a sprite that covers the whole picture; its label
    // keeps just the last folder and the name.
    const Sprite* sky = Resources::sprite("Images/Backgrounds/sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_FALSE(sky->placeholder);
    EXPECT_EQ(sky->pixelSize(), (Vec2{1136, 640}));
    EXPECT_EQ(sky->label(), "Backgrounds/sky");
    EXPECT_EQ(Resources::sprite("Images/Backgrounds/sky"), sky);
    // Here the last part of the path is an entry in the atlas file Images/Terrains.json. That
    // atlas names no image, so the sprite is a placeholder.
    const Sprite* grass = Resources::sprite("Images/Terrains/grass");
    ASSERT_NE(grass, nullptr);
    EXPECT_TRUE(grass->placeholder);
    EXPECT_EQ(grass->label(), "Terrains/grass");
    EXPECT_EQ(Resources::sprite("Images/Backgrounds/none"), nullptr);
}

TEST_F(ResourcesFiles, MaterialsAndFontsByName) {
    struct Case {
        const char* path;
        bool found;
        Material::Mode mode;
    };
    const Case cases[] = {
        {"Materials/GrayscaleMaterial", true, Material::Mode::Grayscale},
        {"Materials/FillColorMaterial", true, Material::Mode::FillColor},
        {"Materials/FlashMaterial", true, Material::Mode::Flash},
        {"Materials/Unknown", false, Material::Mode::Default},
        {"GrayscaleMaterial", false, Material::Mode::Default},
    };
    // The bare name without its folder is not found, so the whole path counts. The mode of the
    // rows that are not found is only a filler and is not compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Material* m = Resources::material(c.path);
        ASSERT_EQ(m != nullptr, c.found);
        if (m) {
            EXPECT_EQ(m->mode, c.mode);
            EXPECT_EQ(Resources::material(c.path), m);
        }
    }

    // A font entry can hold a family word, which leads to the font file from the game settings, or
    // a file path relative to the asset folder.
    write("Fonts/fonts.json", R"({"Fonts/Body": "serif", "Fonts/Own": "Fonts/own.ttf"})");
    // The content is not a font, which is enough here because only the resolved file path is
    // compared.
    write("Fonts/own.ttf", "not really a font");
    FontRef body = Resources::font("Fonts/Body");
    EXPECT_TRUE(body.valid());
    EXPECT_EQ(body.file(), game_settings::kFontSerif);
    FontRef own = Resources::font("Fonts/Own");
    EXPECT_EQ(own.file(), (dir / "Fonts/own.ttf").string());
    // An unknown font gives a reference that is not valid, where the other lookups give a null
    // pointer.
    EXPECT_FALSE(Resources::font("Fonts/Nothing").valid());
}

TEST(ResourcesShipped, GameAtlasAndFontsResolve) {
    TestApp app;
    // The fixture tests set another folder, so this also requires that a new TestApp starts with
    // the folder from the game settings.
    EXPECT_EQ(Resources::assetsDir(), game_settings::kAssetsDir);
    const Sprite* white = Resources::sprite("Images/main_atlas/white_block");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->worldSize(), (Vec2{1, 1}));  // a one-unit square
    ASSERT_NE(Resources::atlas("Images/main_atlas"), nullptr);
    EXPECT_NE(Resources::atlas("Images/main_atlas")->find("check_point"), nullptr);
    EXPECT_TRUE(Resources::font("Fonts/NotoSerif-Regular").valid());
    EXPECT_TRUE(Resources::font("Fonts/NotoSerifTC-SemiBold").valid());
}

}  // namespace
