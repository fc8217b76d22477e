// Resources by naming scheme, and the asynchronous template and sound loads with their warnings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/clip_store.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/resources/resources.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/util/MyUtils.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct UtilResources : ::testing::Test {
    TestApp app;
    // Counts only the warnings that contain the text, so a test can demand exactly one and notice
    // a message that is repeated.
    int warnings(std::string_view text) { return app.log().count(text, int(Log::Level::Warning)); }
};

// Registered once for the whole run (registrations survive the harness's resets).
const bool kTestTemplates = [] {
    // The lambda runs while the program's static variables are set up, before any test starts. The
    // bool it returns is only there to give the variable a value.
    TemplateRegistry::add("Assets/templates/UtilProbe.template", [] {
        // The root is made outside every scene and handed over to the registry's caller as the
        // owner. Part is attached through the root's transform and so belongs to it.
        auto root = GameObject::makeDetached("UtilProbe");
        create("Part", &root->transform());
        return root;
    });
    // This key is known but its builder yields nothing, a different failure from a key that nobody
    // registered, and one with a warning of its own.
    TemplateRegistry::add("Assets/templates/Common/UtilEmpty.template", [] { return std::unique_ptr<GameObject>(); });
    return true;
}();

}  // namespace

TEST_F(UtilResources, SpritesFromSheetsAndFiles) {
    const Sprite* block = MyUtils::getSpriteFromSheet("white_block");
    ASSERT_NE(block, nullptr);
    // The sheet name defaults to main_atlas and is looked up under Images/. The pointer is the
    // atlas's own sprite, not a copy.
    EXPECT_EQ(block, Resources::atlas("Images/main_atlas")->find("white_block"));
    EXPECT_EQ(MyUtils::getSpriteFromSheet("white_block", "main_atlas"), block);

    app.log().clear();
    // Right after the same name on another sheet: the answer kept for that one is not this one.
    EXPECT_EQ(MyUtils::getSpriteFromSheet("white_block", "no_such_atlas"), nullptr);
    EXPECT_EQ(MyUtils::getSpriteFromSheet("no_such_sprite"), nullptr);
    EXPECT_TRUE(app.log().lines().empty()) << app.log().tail();

    // An empty sheet name falls back to main_atlas, as the message shows, so it is the empty
    // sprite name that causes the warning. Names that are merely not found stay silent.
    EXPECT_EQ(MyUtils::getSpriteFromSheet("", ""), nullptr);
    EXPECT_EQ(warnings("filename or spritesheet is null! fileName: , spritesheet: main_atlas"), 1) << app.log().tail();

    app.log().clear();
    EXPECT_EQ(MyUtils::getSpriteFromFile("", "Backgrounds"), nullptr);
    EXPECT_EQ(MyUtils::getSpriteFromFile("no_such_picture", "Backgrounds"), nullptr);
    EXPECT_TRUE(app.log().lines().empty());
    EXPECT_EQ(MyUtils::createSprite("anything"), nullptr);
    EXPECT_EQ(MyUtils::getAnimator("NoSuchController"), nullptr);
    EXPECT_TRUE(MyUtils::getFont().valid());
}

// A sheet's answers are kept between lookups; an assets folder set anew (which lets go of what was
// loaded) is looked up again, for a sprite found before as for one that was not.
TEST_F(UtilResources, SheetLookupsFollowANewAssetsFolder) {
    const fs::path root = fs::temp_directory_path() / ("menagerie-utilres-sheet-" + std::to_string(::getpid()));
    struct Folder {
        const char* name;
        const char* sprites;  // the probe sheet's entries
    };
    const Folder folders[] = {
        {"a", R"({"sprites": {"probe": {"size": [10, 20]}}})"},
        {"b", R"({"sprites": {"probe": {"size": [30, 40]}, "extra": {"size": [5, 5]}}})"},
    };
    // Both folders hold a sheet of the same name, so only the change of folder can explain a
    // different answer. The probe is 10 wide in a and 30 wide in b.
    for (const Folder& f : folders) {
        fs::create_directories(root / f.name / "Images");
        std::ofstream(root / f.name / "Images" / "probe_atlas.json", std::ios::binary) << f.sprites;
    }
    Resources::setAssetsDir((root / "a").string());
    const Sprite* first = MyUtils::getSpriteFromSheet("probe", "probe_atlas");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rect.width, 10);
    EXPECT_EQ(MyUtils::getSpriteFromSheet("probe", "probe_atlas"), first);
    // A miss is looked up here on purpose: if it were remembered past the change of folder, extra
    // would still be missing in b, where it does exist.
    EXPECT_EQ(MyUtils::getSpriteFromSheet("extra", "probe_atlas"), nullptr);

    // From here on first points to a sprite that has been let go, so it must not be read again.
    // The test checks the new sprite by its width and by the new atlas instead.
    Resources::setAssetsDir((root / "b").string());
    const Sprite* second = MyUtils::getSpriteFromSheet("probe", "probe_atlas");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->rect.width, 30);
    EXPECT_EQ(second, Resources::atlas("Images/probe_atlas")->find("probe"));
    const Sprite* extra = MyUtils::getSpriteFromSheet("extra", "probe_atlas");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->rect.width, 5);
    fs::remove_all(root);
}

TEST_F(UtilResources, TextResourcesLoseTheirLineFeedsUnlessAsked) {
    fs::path dir = fs::temp_directory_path() / ("menagerie-utilres-text-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    // Binary mode keeps the line ends exactly as written; in text mode some platforms would turn
    // each line feed into two characters.
    std::ofstream(dir / "Data" / "two_lines.txt", std::ios::binary) << "a\nb";
    std::ofstream(dir / "Data" / "crlf.txt", std::ios::binary) << "a\r\nb\n";
    Resources::setAssetsDir(dir.string());

    EXPECT_EQ(MyUtils::readResFile("Data/two_lines"), "ab");
    EXPECT_EQ(MyUtils::readResFile("Data/two_lines", true), "a\nb");
    // Only the line feeds go. The carriage return stays, so a file with Windows line ends does not
    // come out as plain "ab".
    EXPECT_EQ(MyUtils::readResFile("Data/crlf"), "a\rb");

    app.log().clear();
    // A missing file gives no value at all, which a caller can tell from a file that is there but
    // empty.
    EXPECT_EQ(MyUtils::readResFile("Data/missing"), std::nullopt);
    EXPECT_EQ(warnings("cannot read the resource file data! filepath: Data/missing"), 1);
    fs::remove_all(dir);
}

TEST_F(UtilResources, TemplateKeysByFolder) {
    struct Row {
        std::function<void()> load;
        const char* key;
    };
    // The third argument is the folder below templates, and one made of spaces counts as none. The
    // other loaders each stand for a fixed folder. Nope is registered under none of these keys, so
    // every load fails and its warning reveals the key that was built.
    const Row rows[] = {
        {[] { MyUtils::loadTemplateAsync("Nope"); }, "Assets/templates/Nope.template"},
        {[] { MyUtils::loadTemplateAsync("Nope", {}, "   "); }, "Assets/templates/Nope.template"},
        {[] { MyUtils::loadTemplateAsync("Nope", {}, "Mine"); }, "Assets/templates/Mine/Nope.template"},
        {[] { MyUtils::loadTemplateFromCommon("Nope"); }, "Assets/templates/Common/Nope.template"},
        {[] { MyUtils::loadTemplateFromParticleEffects("Nope"); }, "Assets/templates/Particle Effects/Nope.template"},
        {[] { MyUtils::loadTemplateFromEffectsPack("Nope"); }, "Assets/templates/Effects Pack/Nope.template"},
        {[] { MyUtils::loadTemplateFromCartoonExplosion("Nope"); }, "Assets/templates/Cartoon Explosion/Nope.template"},
        {[] { MyUtils::loadTemplateFromCartoonFlash("Nope"); }, "Assets/templates/Cartoon Flash/Nope.template"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        app.log().clear();
        row.load();
        app.step(2);
        EXPECT_EQ(warnings(std::string("load template failed! filepath: ") + row.key), 1) << app.log().tail();
    }
}

TEST_F(UtilResources, TemplatesArriveInALaterFrameAndRepeatedLoadsShareOne) {
    std::vector<const GameObject*> got;
    MyUtils::loadTemplateAsync("UtilProbe", [&](const GameObject* t) { got.push_back(t); });
    // Callers can rely on the callback coming later, even for a template that is already loaded,
    // so the code after the call always runs first.
    EXPECT_TRUE(got.empty());  // never inside the call
    app.step();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_NE(got[0]->child("Part"), nullptr);
    EXPECT_FALSE(got[0]->live());  // the prototype itself, outside every scene

    // Loaded already: still not inside the call, and the same prototype.
    MyUtils::loadTemplateAsync("UtilProbe", [&](const GameObject* t) { got.push_back(t); });
    EXPECT_EQ(got.size(), 1u);
    app.step();
    ASSERT_EQ(got.size(), 2u);
    // Both loads hand out the same object, so it has to be treated as read-only; a change to it
    // would show up for everyone who loads it later.
    EXPECT_EQ(got[1], got[0]);

    // A load without a callback is fine.
    MyUtils::loadTemplateAsync("UtilProbe");
    app.step();
    EXPECT_EQ(app.log().count("", int(Log::Level::Warning)), 0) << app.log().tail();
}

TEST_F(UtilResources, FailedAndEmptyTemplateLoadsWarnOnceAndNeverCallBack) {
    // With a delay of 3 frames, the first two steps must pass without a warning and the next two
    // go beyond the due frame.
    Addressables::setLatencyFrames(3);
    int calls = 0;
    MyUtils::loadTemplateAsync("UtilMissing", [&](const GameObject*) { ++calls; });
    MyUtils::loadTemplateFromCommon("UtilEmpty", [&](const GameObject*) { ++calls; });
    app.step(2);
    EXPECT_EQ(app.log().count("template", int(Log::Level::Warning)), 0);  // not due yet
    app.step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(warnings("load template failed! filepath: Assets/templates/UtilMissing.template"), 1);
    EXPECT_EQ(warnings("cannot get the template data! filepath: Assets/templates/Common/UtilEmpty.template"), 1);
    // Five more frames leave the total at two, so a failed load is neither tried again nor
    // reported again.
    app.step(5);
    EXPECT_EQ(app.log().count("template", int(Log::Level::Warning)), 2);
}

TEST_F(UtilResources, TheLibrarysOwnTemplatesHaveTheirParts) {
    const GameObject* button = nullptr;
    const GameObject* badge = nullptr;
    MyUtils::loadTemplateAsync("ButtonTemplate", [&](const GameObject* t) { button = t; });
    MyUtils::loadTemplateAsync("Hotkey", [&](const GameObject* t) { badge = t; });
    app.step();
    // A failed load never calls back and would leave these pointers null, so they are checked
    // before anything is read through them.
    ASSERT_NE(button, nullptr);
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(button->get<Button>(), nullptr);
    for (const GameObject* t : {button, badge}) {
        ASSERT_NE(t->child("Text"), nullptr);
        EXPECT_NE(t->child("Text")->get<Text>(), nullptr);
    }
}

TEST_F(UtilResources, SoundLoads) {
    // The first sound fails to load: one warning and no callback. The second loads but has no clip
    // behind it: the callback gets null and no warning is given. util_tone is not set up here and
    // arrives as a real clip.
    ClipStore::defineMissing("Assets/Sounds/util_gone.mp3");
    ClipStore::defineNoAsset("Assets/Sounds/util_hollow.mp3");
    std::vector<std::pair<std::string, const AudioClip*>> got;
    MyUtils::loadAudioClip("util_gone", [&](const AudioClip* c) { got.emplace_back("gone", c); });
    MyUtils::loadAudioClip("util_hollow", [&](const AudioClip* c) { got.emplace_back("hollow", c); });
    MyUtils::loadAudioClip("util_tone", [&](const AudioClip* c) { got.emplace_back("tone", c); });
    EXPECT_TRUE(got.empty());
    app.step();
    // Two answers for three requests, since the missing sound never reports back. The other two
    // come in the order they were asked for.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, "hollow");
    EXPECT_EQ(got[0].second, nullptr);
    EXPECT_EQ(got[1].first, "tone");
    EXPECT_NE(got[1].second, nullptr);
    EXPECT_EQ(warnings("load audio clip failed!"), 1);
}
