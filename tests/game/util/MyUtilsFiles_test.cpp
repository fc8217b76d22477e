#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"

#include <memory>

#include "engine/core/statics.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/time/datetime.hpp"
#include "game/util/MyUtils.hpp"

namespace {

// Captures log lines for as long as the object lives, so a test sees only what is logged after the
// point where it declares one. The log is given a plain pointer to this object, which is why the
// destructor has to unregister it.
struct LogLines : eng::LogSink {
    std::vector<std::pair<int, std::string>> lines;
    LogLines() { eng::Log::addSink(this); }
    ~LogLines() override { eng::Log::removeSink(this); }
    void write(int level, std::string_view text) override { lines.emplace_back(level, std::string(text)); }
};

class MyUtilsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed start time makes the creation times in the listing test depend on its advance
        // calls and not on the machine's clock.
        clock_ = std::make_shared<eng::FakeWallClock>(eng::DateTime::fromCivil(2024, 3, 5, 7, 8, 9));
        eng::WallClock::install(clock_);
        eng::DataDir::install(dir_);
    }
    void TearDown() override {
        eng::DataDir::install(nullptr);
        eng::WallClock::install(nullptr);
    }
    std::shared_ptr<eng::FakeWallClock> clock_;
    // Kept as a member so tests can prepare and inspect the directory behind MyUtils's back, with
    // makeDirs, setUnreadable and exists. GoogleTest builds a new fixture object for each test, so
    // no file is carried over from one test to the next.
    std::shared_ptr<eng::MemoryDataDir> dir_ = std::make_shared<eng::MemoryDataDir>("/data");
};

TEST_F(MyUtilsFilesTest, WriteThenReadGivesTheSameTextWithoutByteOrderMark) {
    // The text mixes UTF-8 sequences of two, three and four bytes, so text.size(), compared with
    // the file size below, counts bytes and not characters.
    const std::string text = "Mon\xC3\xA9y \xE6\x80\xAA\xE7\x8D\xB8\xE6\x94\xB6\xE9\x9B\x86 \xF0\x9F\x90\xB2";
    ASSERT_TRUE(MyUtils::writeFile("/data/a.txt", text));
    auto back = MyUtils::readFile("/data/a.txt");
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), text);
    // readFile would hide a byte order mark, so only the raw bytes can show that writeFile put
    // none in front.
    auto raw = MyUtils::readBinaryFile("/data/a.txt");
    ASSERT_TRUE(raw);
    EXPECT_EQ(std::string(raw.value().begin(), raw.value().end()), text);
    EXPECT_EQ(MyUtils::getFileSize("/data/a.txt").value(), int64_t(text.size()));

    // The three bytes before 'x' are the UTF-8 byte order mark. readFile drops them and returns
    // one character, while readBinaryFile keeps all four bytes.
    ASSERT_TRUE(MyUtils::writeBinaryFile("/data/b.bin", {0xEF, 0xBB, 0xBF, 'x'}));
    EXPECT_EQ(MyUtils::readFile("/data/b.bin").value(), "x");  // a mark in front is accepted
    EXPECT_EQ(MyUtils::readBinaryFile("/data/b.bin").value().size(), 4u);
}

TEST_F(MyUtilsFilesTest, MissingOrUnreadableFilesHandTheirFailureBack) {
    ASSERT_TRUE(dir_->makeDirs("/data/dir"));
    ASSERT_TRUE(MyUtils::writeFile("/data/locked.gd", "x"));
    // The file is written first and locked afterwards, so the failure below comes from reading it
    // and not from its absence.
    dir_->setUnreadable("/data/locked.gd");
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"/data/none.gd", "No such file or directory"},
        {"/data/locked.gd", "Permission denied"},
        {"/data/dir", "Is a directory"},
        {"/data/nodir/x.gd", "No such file or directory"},
    };
    for (const auto& c : cases) {
        // The error text has to name both the path and the reason, so that a message built from it
        // alone tells which file failed and why.
        auto text = MyUtils::readFile(c.path);
        ASSERT_FALSE(text) << c.path;
        EXPECT_NE(text.error().find(c.path), std::string::npos) << text.error();
        EXPECT_NE(text.error().find(c.why), std::string::npos) << text.error();
        EXPECT_FALSE(MyUtils::readBinaryFile(c.path)) << c.path;
    }
    EXPECT_FALSE(MyUtils::getFileSize("/data/none.gd"));
    // Writing does not create missing parent folders, and a folder cannot be overwritten as if it
    // were a file.
    EXPECT_FALSE(MyUtils::writeFile("/data/nodir/x.gd", "x"));
    EXPECT_FALSE(MyUtils::writeBinaryFile("/data/dir", {1}));
}

TEST_F(MyUtilsFilesTest, DeletingWhatIsMissingOnlyWarns) {
    LogLines log;
    MyUtils::deleteFile("/data/SavedGames/none.gd");
    MyUtils::deleteDir("/data/NoSuchDir");
    // One warning for each call and nothing more. The texts are compared whole, path included, so
    // a change of wording shows up here.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], (std::pair<int, std::string>{eng::Log::Warning,
                                                         "the file doesn't exist! /data/SavedGames/none.gd"}));
    EXPECT_EQ(log.lines[1], (std::pair<int, std::string>{eng::Log::Warning, "the direction doesn't exist! /data/NoSuchDir"}));
}

TEST_F(MyUtilsFilesTest, DeleteFileAndDeleteTree) {
    ASSERT_TRUE(dir_->makeDirs("/data/Maps/zone1/deep"));
    ASSERT_TRUE(MyUtils::writeFile("/data/Maps/a.json", "{}"));
    ASSERT_TRUE(MyUtils::writeFile("/data/Maps/zone1/b.json", "{}"));
    ASSERT_TRUE(MyUtils::writeFile("/data/Maps/zone1/deep/c.json", "{}"));
    ASSERT_TRUE(MyUtils::writeFile("/data/keep.txt", "k"));

    MyUtils::deleteFile("/data/Maps/a.json");
    EXPECT_FALSE(dir_->exists("/data/Maps/a.json"));
    EXPECT_TRUE(dir_->exists("/data/Maps/zone1/b.json"));

    // Declared after the first deletion, so the empty log below speaks for deleteDir alone: a
    // deletion that succeeds writes nothing.
    LogLines log;
    MyUtils::deleteDir("/data/Maps");
    EXPECT_TRUE(log.lines.empty());
    // The folder, a subfolder and the deepest file are checked in turn, because deleteDir has to
    // empty the whole tree.
    for (const char* p : {"/data/Maps", "/data/Maps/zone1", "/data/Maps/zone1/deep/c.json"}) EXPECT_FALSE(dir_->exists(p)) << p;
    EXPECT_TRUE(dir_->exists("/data/keep.txt"));
}

TEST_F(MyUtilsFilesTest, ListsFilesNewestOrOldestFirstByCreationTime) {
    // The subfolder shows that the listing holds files only: neither expected list below contains
    // it.
    ASSERT_TRUE(dir_->makeDirs("/data/SavedGames/sub"));
    // File names that sort the other way round from their creation.
    const char* created[] = {"20240305070812.gd", "20240305070811.gd", "20240305070810.gd"};
    for (const char* n : created) {
        // Moving the clock before each write gives every file its own creation time. The file
        // ending in 12 is the oldest and the one ending in 10 the newest, so sorting by name would
        // give the opposite order.
        clock_->advance(1);
        ASSERT_TRUE(MyUtils::writeFile(std::string("/data/SavedGames/") + n, n));
    }
    auto names = [](const auto& r) {
        std::vector<std::string> out;
        for (const auto& e : r.value()) out.push_back(e.name);
        return out;
    };
    auto newest = MyUtils::listFilesByCreationTime("/data/SavedGames", true);
    auto oldest = MyUtils::listFilesByCreationTime("/data/SavedGames", false);
    ASSERT_TRUE(newest && oldest);
    EXPECT_EQ(names(newest), (std::vector<std::string>{"20240305070810.gd", "20240305070811.gd", "20240305070812.gd"}));
    EXPECT_EQ(names(oldest), (std::vector<std::string>{"20240305070812.gd", "20240305070811.gd", "20240305070810.gd"}));
    EXPECT_EQ(newest.value()[0].path, "/data/SavedGames/20240305070810.gd");
    // A missing folder gives a failed result, not an empty list.
    EXPECT_FALSE(MyUtils::listFilesByCreationTime("/data/Nothing", true));
}

TEST(MyUtilsDevice, QueriesGoToTheDeviceAndPlatformAnswersAreFixed) {
    auto dev = std::make_shared<eng::FakeDevice>();
    dev->id = "3f2a9c-deadBEEF-0a";
    dev->name = "Desk";
    dev->os = "Linux 6.1";
    dev->version = "0.3.1";
    dev->network = false;
    eng::Device::install(dev);
    // The identifier comes back in upper case, with digits and dashes unchanged.
    EXPECT_EQ(MyUtils::getDeviceId(), "3F2A9C-DEADBEEF-0A");
    EXPECT_EQ(MyUtils::getDeviceName(), "Desk");
    EXPECT_EQ(MyUtils::getOSVersion(), "Linux 6.1");
    EXPECT_EQ(MyUtils::getCurrVersion(), "0.3.1");
    EXPECT_FALSE(MyUtils::isNetworkAvailable());
    MyUtils::openURL("mailto:support@example.org");
    EXPECT_EQ(dev->openedUrls, (std::vector<std::string>{"mailto:support@example.org"}));
    // These answers do not follow the fake device: it reports Linux, yet the platform is Android.
    // isAndroid is false all the same, so it cannot replace a comparison with getPlatform.
    EXPECT_EQ(MyUtils::getPlatform(), CommonConst::Platform::Android);
    EXPECT_TRUE(MyUtils::isPlatformMobile());
    EXPECT_FALSE(MyUtils::isPlatformSteam());
    EXPECT_FALSE(MyUtils::isEditorBuild());
    EXPECT_FALSE(MyUtils::isAndroid());
    EXPECT_FALSE(MyUtils::isIOS());
    eng::Device::install(nullptr);
}

TEST(MyUtilsClipboard, ReadsAndWritesTheInstalledClipboard) {
    auto clip = std::make_shared<eng::MemoryClipboard>();
    eng::Clipboard::install(clip);
    MyUtils::Clipboard::set("code-123");
    EXPECT_EQ(clip->get(), "code-123");
    // Set on the clipboard itself, so get has to fetch the current text and cannot repeat the last
    // one set through MyUtils.
    clip->set("from outside");
    EXPECT_EQ(MyUtils::Clipboard::get(), "from outside");
    eng::Clipboard::install(nullptr);
}

// The fields stay open to the test, which changes them after installing the object. MyUtils sees
// the new values without another install.
struct FixedScenes : MyUtils::SceneBuildList {
    std::vector<std::string> names;
    std::string active;
    std::vector<std::string> sceneNames() const override { return names; }
    std::string activeSceneName() const override { return active; }
};

TEST(MyUtilsScenes, NextAndPreviousWrapAroundTheBuildList) {
    eng::Statics::resetAll();
    auto scenes = std::make_shared<FixedScenes>();
    scenes->names = {"LoadingScene", "TitleScene", "CityScene"};
    MyUtils::SceneBuildList::install(scenes);
    struct Case {
        const char* active;
        const char* next;
        const char* prev;
    };
    // With three scenes, the one after index 2 is index 0 and the one before index 0 is index 2.
    // For an unlisted scene, next gives the first entry and previous the last.
    const Case cases[] = {
        {"LoadingScene", "TitleScene", "CityScene"},
        {"TitleScene", "CityScene", "LoadingScene"},
        {"CityScene", "LoadingScene", "TitleScene"},
        {"TestScene", "LoadingScene", "CityScene"},  // not in the list: index -1
    };
    for (const auto& c : cases) {
        scenes->active = c.active;
        EXPECT_EQ(MyUtils::getCurrentSceneName(), c.active);
        EXPECT_EQ(MyUtils::getNextSceneName(), c.next) << c.active;
        EXPECT_EQ(MyUtils::getPrevSceneName(), c.prev) << c.active;
    }
    EXPECT_EQ(MyUtils::getSceneNameByIndex(0), "LoadingScene");
    EXPECT_EQ(MyUtils::getSceneNameByIndex(2), "CityScene");
    // An index past either end gives an empty name instead of failing.
    EXPECT_EQ(MyUtils::getSceneNameByIndex(3), "");
    EXPECT_EQ(MyUtils::getSceneNameByIndex(-1), "");

    // In a list of one, the scene is its own neighbour in both directions.
    scenes->names = {"OnlyScene"};
    scenes->active = "OnlyScene";
    EXPECT_EQ(MyUtils::getNextSceneName(), "OnlyScene");
    EXPECT_EQ(MyUtils::getPrevSceneName(), "OnlyScene");
    eng::Statics::resetAll();
    // Without a list of its own the library reads the engine's scene registry.
    ASSERT_FALSE(eng::SceneRegistry::names().empty());
    EXPECT_EQ(MyUtils::getSceneNameByIndex(0), eng::SceneRegistry::names().front());
}

}  // namespace
