// The enciphered files of the game: the cipher, the rotating save files, the persistent record and
// the map-state store, all through the real cipher and the in-memory data directory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/testing/scratch_dir.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/AES.hpp"
#include "game/core/EncipheredFile.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PersistentData.hpp"
#include "game/core/TempData.hpp"
#include "game/world/MapData.hpp"
#include "game_settings.hpp"
#include "tests/game/core/LargeSavedState.hpp"

using namespace eng;

namespace {

// Gives the tests the in-memory directory itself, for failNextRename(). It must not be called
// while a FileDataDir is installed, since the cast gives null then.
MemoryDataDir& memoryDir() {
    auto* dir = dynamic_cast<MemoryDataDir*>(&DataDir::current());
    EXPECT_NE(dir, nullptr);
    return *dir;
}

// Lists the names oldest first, so a comparison also checks the order of creation. A folder that
// cannot be listed gives an empty list, so an empty result does not show that the folder exists.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> out;
    auto entries = DataDir::current().list(dir, DataDir::Order::OldestFirst);
    if (!entries) return out;
    for (const auto& e : entries.value()) out.push_back(e.name);
    return out;
}

std::string fileText(const std::string& path) {
    auto text = DataDir::current().readText(path);
    return text ? text.value() : std::string("<missing>");
}

// Creates the parent folder first, because many tests put a file where nothing has been saved yet.
// The assertions end just this helper, not the calling test.
void putFile(const std::string& path, const std::string& text) {
    ASSERT_TRUE(DataDir::current().makeDirs(DataDir::parentOf(path)));
    ASSERT_TRUE(DataDir::current().writeText(path, text));
}

// A save whose played time marks which file it came from.
void saveWithPlayTime(TestApp& app, float seconds) {
    GameData::Instance->playElaspedSeconds = seconds;
    // The time of the last save is set to now, so save() finds no elapsed time to add and the file
    // holds exactly the given seconds.
    TempData::Instance()->lastSavePlayTime = app.wall().nowUtc();
    ASSERT_TRUE(GameData::save());
}

const std::string kSavedGames = "/data/SavedGames";

}  // namespace

// ---- cipher ---------------------------------------------------------------------------------

TEST(AesCipher, KnownAnswersOfTheRecipe) {
    // Made once with the openssl command line: PBKDF2-HMAC-SHA1, 1000 iterations, 32-byte key,
    // AES-256-CBC with PKCS#7 padding, Base64.
    const char* password = "test-password";
    const char* salt = "salt-1234";
    // Sixteen characters, the block size of AES. A shorter vector is refused, as the bad-input
    // test shows.
    const char* iv = "0123456789abcdef";
    struct Case {
        std::string plain, cipher;
    } cases[] = {
        {"abc", "WYSPHWWpy/c2o5O9lpssnQ=="},
        {"{\"name\":\"\xC3\x9Cn\xC3\xAF" "code \xE2\x9C\x93\"}", "BMI1biY7WMXs8zZ9zdjLECPkjn2USboiW8gPLGI516M="},
        {"{\"k\":\"a\"}", "XTQ+fzSEkyDRRE/2IKe73g=="},
    };
    // Key, salt and vector are fixed, so the same text enciphers to the same result each time and
    // both directions can be compared with stored answers.
    for (const auto& c : cases) {
        EXPECT_EQ(AES::Encrypt(c.plain, password, salt, iv), c.cipher) << c.plain;
        EXPECT_EQ(AES::Decrypt(c.cipher, password, salt, iv), c.plain) << c.cipher;
    }
    // A text passed through a form arrives with spaces for its "+" characters.
    EXPECT_EQ(AES::Decrypt("XTQ fzSEkyDRRE/2IKe73g==", password, salt, iv), "{\"k\":\"a\"}");
}

TEST(AesCipher, BuiltInSaltAndVectorAreTheBuildSettings) {
    const std::string text = "abc";
    // The form with two arguments takes salt and vector from the build settings, and the save-key
    // functions add the password as well. All three must agree, or files written by one could not
    // be read by another.
    std::string withDefaults = AES::Encrypt(text, game_settings::kSavePassword);
    EXPECT_EQ(withDefaults, AES::Encrypt(text, game_settings::kSavePassword, game_settings::kSaveSalt,
                                         game_settings::kSaveIv));
    EXPECT_EQ(AES::EncryptWithSaveKey(text), withDefaults);
    EXPECT_EQ(AES::DecryptWithSaveKey(withDefaults), text);
    EXPECT_EQ(withDefaults.find('\n'), std::string::npos);
}

TEST(AesCipher, BadInputFailsWithoutShowingTheKey) {
    const char* password = "test-password";
    const char* salt = "salt-1234";
    const char* iv = "0123456789abcdef";
    // Each case fails at a later stage than plain text handling: the Base64 length, its alphabet,
    // then the block size, where "AAAA" decodes to just three bytes. An empty text has no block at
    // all, and the last one is well formed but was made with another password.
    struct Case {
        const char* what;
        std::string cipher;
        const char* password;
    } cases[] = {
        {"length not a multiple of four", "abc", password},
        {"outside the alphabet", "WYSPHWWpy/c2o5O9lpssn*==", password},
        {"not whole blocks", "AAAA", password},
        {"empty", "", password},
        {"another key", "WYSPHWWpy/c2o5O9lpssnQ==", "other-password"},
    };
    for (const auto& c : cases) {
        // The exception is caught by hand because its message has to be examined; a macro that
        // just expects the type could not do that.
        try {
            AES::Decrypt(c.cipher, c.password, salt, iv);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const AES::CipherError& e) {
            std::string text = e.what();
            EXPECT_FALSE(text.empty()) << c.what;
            // Messages like this end up in the log, so they may name the problem but not the
            // password or the salt that was used.
            EXPECT_EQ(text.find(c.password), std::string::npos) << c.what;
            EXPECT_EQ(text.find(salt), std::string::npos) << c.what;
        }
    }
    // Enciphering reports through the same exception type, here for a vector of eight characters
    // instead of sixteen.
    EXPECT_THROW(AES::Encrypt("abc", password, salt, "short-iv"), AES::CipherError);
}

// ---- save files -----------------------------------------------------------------------------

TEST(SaveFiles, FirstRunWithoutSavesStartsANewGame) {
    TestApp app;
    // With no folder and no file the load still gives a usable state, marked as a new game, and
    // says why in two warnings.
    GameData* state = GameData::load();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->bNewGame);
    EXPECT_TRUE(app.log().contains("the directory is not existed!", Log::Warning));
    EXPECT_TRUE(app.log().contains("cannot find the game data file!", Log::Warning));
    EXPECT_TRUE(app.log().contains("load game data... filePath: "));
    // A second, unforced load keeps the state in memory.
    EXPECT_EQ(GameData::load(), state);
}

TEST(SaveFiles, SaveThenLoadReadsBackTheSameState) {
    TestApp app;
    GameData::reset();
    // The first call creates the object that holds the time of the last save, so the count of
    // played time starts here. The clock stands still in this test, which is why save() leaves
    // 1234.5 as it is.
    TempData::Instance();
    GameData::Instance->playElaspedSeconds = 1234.5f;
    ASSERT_TRUE(GameData::save());
    EXPECT_FALSE(GameData::Instance->bNewGame);

    const std::string path = kSavedGames + "/Data_AutoSave_20240305070809.gd";
    // The name is built from the test clock, 2024-03-05 07:08:09, with its digits in a row.
    EXPECT_EQ(namesIn(kSavedGames), std::vector<std::string>{"Data_AutoSave_20240305070809.gd"});
    EXPECT_TRUE(app.log().contains("save game data... filePath: " + path));

    // One line of Base64 whose plaintext is the state's compact JSON, already with bNewGame false.
    std::string text = fileText(path);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    std::string plain = AES::DecryptWithSaveKey(text);
    EXPECT_EQ(plain, GameData::getJsonString());
    auto json = Json::parse(plain);
    ASSERT_TRUE(json && json->isObject());
    // The flag has to be cleared before the state is turned into text; cleared afterwards, a
    // loaded game would still count as a new one.
    EXPECT_FALSE((*json)["bNewGame"].asBool());

    const std::string saved = GameData::getJsonString();
    GameData::reset();
    // Makes sure that the state in memory really differs from the saved one, so the equality after
    // the load can come from nothing but the file.
    ASSERT_NE(GameData::getJsonString(), saved);
    // The empty name asks for the newest file, and true makes the load replace the state that is
    // already in memory.
    GameData::load(std::string(), true);
    EXPECT_EQ(GameData::getJsonString(), saved);
    EXPECT_FLOAT_EQ(GameData::Instance->playElaspedSeconds, 1234.5f);
    EXPECT_TRUE(app.log().contains("load game data... filePath: " + path));
}

TEST(SaveFiles, EverySaveAddsThePlayTimeSinceTheLastOne) {
    TestApp app;
    GameData::reset();
    TempData::Instance();  // the played time counts from here
    app.wall().advance(90);
    ASSERT_TRUE(GameData::save());
    EXPECT_FLOAT_EQ(GameData::Instance->playElaspedSeconds, 90.0f);
    // Of the 30.7 seconds 30 are added, so 90 becomes 120.
    app.wall().advance(30.7);
    ASSERT_TRUE(GameData::save());
    EXPECT_FLOAT_EQ(GameData::Instance->playElaspedSeconds, 120.0f);  // whole seconds only
}

TEST(SaveFiles, KeepsTheFiveNewestByCreationTime) {
    TestApp app;
    GameData::reset();
    TempData::Instance();
    // Seven saves one second apart are stamped from 070809 to 070815. With five kept, the first
    // two are gone and 070811 is the oldest.
    for (int i = 0; i < 7; ++i) {
        saveWithPlayTime(app, float(i));
        app.wall().advance(1);
    }
    EXPECT_EQ(namesIn(kSavedGames),
              (std::vector<std::string>{"Data_AutoSave_20240305070811.gd", "Data_AutoSave_20240305070812.gd",
                                        "Data_AutoSave_20240305070813.gd", "Data_AutoSave_20240305070814.gd",
                                        "Data_AutoSave_20240305070815.gd"}));
    EXPECT_EQ(GameData::getFileCount(), 5);
    EXPECT_EQ(GameData::getLatestFile(), kSavedGames + "/Data_AutoSave_20240305070815.gd");
    EXPECT_EQ(GameData::getOldestFile(), kSavedGames + "/Data_AutoSave_20240305070811.gd");

    // Two saves within one second write one file, the second replacing the first.
    saveWithPlayTime(app, 100);
    // The loop has moved the clock on to 070816, so both saves get that name. They push out 070811
    // once, which leaves five files.
    saveWithPlayTime(app, 200);
    EXPECT_EQ(GameData::getFileCount(), 5);
    EXPECT_EQ(GameData::getLatestFile(), kSavedGames + "/Data_AutoSave_20240305070816.gd");
    GameData::load(std::string(), true);
    EXPECT_FLOAT_EQ(GameData::Instance->playElaspedSeconds, 200.0f);
}

TEST(SaveFiles, TheNewestFileIsTheOneLoadedWhateverItsName) {
    TestApp app;
    GameData::reset();
    TempData::Instance();
    // This save is stamped 070809 and the copied file is created ten seconds later. Its name has
    // no time in it, so the choice must rest on the creation time.
    saveWithPlayTime(app, 5);
    app.wall().advance(10);
    // A file copied in by hand, newer than the save.
    putFile(kSavedGames + "/copy.gd", AES::EncryptWithSaveKey("{\"playElaspedSeconds\":77.0}"));
    GameData::load(std::string(), true);
    EXPECT_FLOAT_EQ(GameData::Instance->playElaspedSeconds, 77.0f);
}

TEST(SaveFiles, SaveWithoutAStateWritesNothing) {
    TestApp app;
    // A fresh TestApp holds no state yet. The refusal comes before anything is created, so not
    // even the folder appears.
    EXPECT_FALSE(GameData::save());
    EXPECT_TRUE(app.log().contains("there is no instance existed! can't save data...", Log::Warning));
    EXPECT_FALSE(DataDir::current().exists(kSavedGames));
}

TEST(SaveFiles, ADamagedNewestFileLoadsTheNextNewest) {
    // The cases fail at successive stages: Base64, block size, key, JSON and the kind of value.
    // Cut to 24 characters, the text is still valid Base64 but decodes to 18 bytes, which are not
    // whole blocks.
    struct Case {
        const char* what;
        std::string newestText;
    } cases[] = {
        {"not Base64", "abc"},
        {"cut short", AES::EncryptWithSaveKey("{\"playElaspedSeconds\":9.0}").substr(0, 24)},
        {"another key", AES::Encrypt("{\"playElaspedSeconds\":9.0}", "another-password")},
        {"not JSON", AES::EncryptWithSaveKey("{\"playElaspedSeconds\":")},
        {"JSON but no object", AES::EncryptWithSaveKey("[1,2,3]")},
    };
    for (const auto& c : cases) {
        // An app for each case, so files and state of one damaged save do not reach the next.
        TestApp app;
        GameData::reset();
        TempData::Instance();
        saveWithPlayTime(app, 10);
        app.wall().advance(1);
        saveWithPlayTime(app, 20);
        app.wall().advance(1);
        // The clock stands at 070811, so this file is the newest by creation time and is tried
        // first.
        const std::string damaged = kSavedGames + "/Data_AutoSave_20240305070811.gd";
        putFile(damaged, c.newestText);

        GameData::setInstance(nullptr);  // the next run's first load
        GameData* state = GameData::load();
        ASSERT_NE(state, nullptr) << c.what;
        // 20 belongs to the second save. Getting 10 would mean that a good file was passed over,
        // too.
        EXPECT_FLOAT_EQ(state->playElaspedSeconds, 20.0f) << c.what;
        EXPECT_EQ(GameData::getFileCount(), 3) << c.what;  // the damaged file stays for a look later
        EXPECT_EQ(fileText(damaged), c.newestText) << c.what;
    }
}

TEST(SaveFiles, NoReadableFileGivesANewGameAndKeepsTheFiles) {
    TestApp app;
    // Fails as Base64, while the second file deciphers and parses but holds null instead of an
    // object. Both kinds must count as unreadable.
    putFile(kSavedGames + "/Data_AutoSave_20240101000000.gd", "abc");
    app.wall().advance(1);
    putFile(kSavedGames + "/Data_AutoSave_20240101000001.gd", AES::EncryptWithSaveKey("null"));
    GameData* state = GameData::load();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->bNewGame);
    EXPECT_EQ(GameData::getFileCount(), 2);
    EXPECT_TRUE(app.log().contains("get an exception: ", Log::Warning));

    // A forced load that reads nothing leaves the state in memory as it was.
    state->playElaspedSeconds = 42;
    GameData::load(std::string(), true);
    EXPECT_FLOAT_EQ(GameData::Instance->playElaspedSeconds, 42.0f);
}

TEST(SaveFiles, AWriteStoppedBeforeTheRenameLeavesThePreviousFilesWhole) {
    TestApp app;
    GameData::reset();
    TempData::Instance();
    saveWithPlayTime(app, 10);
    app.wall().advance(1);
    saveWithPlayTime(app, 20);
    app.wall().advance(1);
    std::vector<std::string> before = namesIn(kSavedGames);

    // A save is written to the temporary folder first and then renamed into place. Failing the
    // rename stands for a stop between the two steps.
    memoryDir().failNextRename();
    GameData::Instance->playElaspedSeconds = 30;
    EXPECT_FALSE(GameData::save());
    EXPECT_TRUE(app.log().contains("get an exception: ", Log::Warning));
    EXPECT_EQ(namesIn(kSavedGames), before);  // no stray or partial file where saves are looked for
    EXPECT_FALSE(namesIn("/data/Temp").empty());  // what was written stayed in the temporary folder

    // Without this the state in memory, which holds 30, would be kept by the unforced load and the
    // files would not be read at all.
    GameData::setInstance(nullptr);
    GameData::load();
    EXPECT_FLOAT_EQ(GameData::Instance->playElaspedSeconds, 20.0f);
}

TEST(SaveFiles, TheNextStartRemovesWhatAnUnfinishedWriteLeftInTemp) {
    {
        TestApp app;
        GameData::reset();
        TempData::Instance();
        saveWithPlayTime(app, 10);
        memoryDir().failNextRename();  // killed between the write and the rename
        GameData::Instance->playElaspedSeconds = 20;
        EXPECT_FALSE(GameData::save());
        ASSERT_EQ(namesIn("/data/Temp").size(), 1u);
        // A file the game did not write. It must outlive the clean-up, which may not simply empty
        // the folder.
        putFile("/data/Temp/notes.txt", "not the game's");

        GameData::setInstance(nullptr);  // the next run
        // The clean-up is part of loadData(), so it runs once at a start and before new saves are
        // written.
        GameManager::loadData();
        EXPECT_EQ(namesIn("/data/Temp"), std::vector<std::string>{"notes.txt"});
        EXPECT_TRUE(app.log().contains("removed the temporary file of an unfinished write: /data/Temp/."));
        // The state that was being written is lost, and the complete save before it is loaded.
        EXPECT_FLOAT_EQ(GameData::Instance->playElaspedSeconds, 10.0f);
    }
    {
        // The same on the real file system, where the program died with its temporary file open.
        TestApp app;
        ScratchDir scratch;
        // From here on files go to a real folder, so memoryDir() cannot be used in this block. The
        // leftovers are therefore made by hand.
        DataDir::install(std::make_shared<FileDataDir>(scratch.path()));
        const std::string temp = scratch.path() + "/Temp";
        // The names follow the pattern of a temporary file: a dot, the name of the target, a
        // number and ".tmp". The empty one below must go as well.
        putFile(temp + "/.Data_AutoSave_20240305070809.gd.4242.tmp", "half a sa");
        putFile(temp + "/.MapData.gd.4242.tmp", "");
        GameManager::loadData();
        EXPECT_EQ(namesIn(temp), std::vector<std::string>{});
        EXPECT_TRUE(GameData::Instance->bNewGame);
    }
}

TEST(SaveFiles, AnOversizedNewestSaveIsRefusedUnreadAndTheOlderOneLoads) {
    TestApp app;
    GameData::reset();
    TempData::Instance();
    saveWithPlayTime(app, 10);
    app.wall().advance(1);
    const std::string huge = kSavedGames + "/Data_AutoSave_20240305070810.gd";
    // One byte above the bound, 4194305 against 4194304, so the test also fixes the bound as the
    // largest size still read.
    putFile(huge, std::string(size_t(EncipheredFile::MAX_SAVE_FILE_BYTES) + 1, 'A'));

    GameData::setInstance(nullptr);
    GameData::load();
    EXPECT_FLOAT_EQ(GameData::Instance->playElaspedSeconds, 10.0f);
    // The message gives both sizes and the path, so the log alone tells why an older save came up.
    EXPECT_TRUE(app.log().contains("get an exception: the file is too large to be read (4194305 bytes, at most "
                                   "4194304): " + huge,
                                   Log::Warning));
    EXPECT_FALSE(app.log().contains("JsonError"));  // refused before any parsing
    EXPECT_EQ(GameData::getFileCount(), 2);         // and kept
}

TEST(SaveFiles, TheSizeBoundIsWellAboveTheLargestRealSave) {
    TestApp app;
    GameData::reset();
    TempData::Instance();
    // Fills the state as far as a game can, so the size measured below is that of a very large
    // save and not of a fresh one.
    large_state::fill(*GameData::Instance);
    ASSERT_TRUE(GameData::save());
    auto size = DataDir::current().size(GameData::getLatestFile());
    ASSERT_TRUE(size);
    // A save of the largest reachable state is far from the bound, and loads.
    EXPECT_LT(size.value() * 8, EncipheredFile::MAX_SAVE_FILE_BYTES) << size.value() << " bytes";
    const std::string saved = GameData::getJsonString();
    GameData::setInstance(nullptr);
    GameData::load();
    EXPECT_EQ(GameData::getJsonString(), saved);
}

// The persistent record and the map-state store are written the same careful way.
TEST(SaveFiles, RecordFilesSurviveAWriteStoppedBeforeTheRename) {
    // The functions let one loop body test both stores. They look up Instance when they are called
    // and not when the table is built, so they still work after the object has been dropped and
    // loaded again.
    struct Case {
        const char* what;
        std::string path;
        std::function<void()> setFirst, setSecond, save, forget, load;
        std::function<bool()> hasFirst;
    } cases[] = {
        {"persistent record", "/data/_persistent_data/PersistentData.gd",
         [] { PersistentData::Instance->setLanguageVersion("en", 1); },
         [] { PersistentData::Instance->setLanguageVersion("en", 2); }, [] { PersistentData::save(); },
         [] { PersistentData::Instance.reset(); }, [] { PersistentData::load(false); },
         [] { return PersistentData::Instance->getLanguageVersion("en") == 1; }},
        {"map state", "/data/_map_data/MapData.gd", [] { MapData::Instance->setData("MapData_Map1Scene", "one"); },
         [] { MapData::Instance->setData("MapData_Map1Scene", "two"); }, [] { MapData::save(); },
         [] { MapData::Instance.reset(); }, [] { MapData::load(false); },
         [] { return MapData::Instance->getData("MapData_Map1Scene") == std::optional<std::string>("one"); }},
    };
    for (const auto& c : cases) {
        TestApp app;
        PersistentData::reset();
        MapData::reset();
        c.setFirst();
        c.save();
        std::string before = fileText(c.path);
        // Changes just the object in memory; the file still holds the first value when the failing
        // save begins.
        c.setSecond();
        memoryDir().failNextRename();
        c.save();
        EXPECT_TRUE(app.log().contains("get an exception: ", Log::Warning)) << c.what;
        EXPECT_EQ(fileText(c.path), before) << c.what;
        // One file in the folder: the interrupted write left nothing beside the real one.
        EXPECT_EQ(namesIn(DataDir::parentOf(c.path)).size(), 1u) << c.what;
        // The object with the second value has to go first, or the unforced load could keep it and
        // the file would not be tested.
        c.forget();
        c.load();
        EXPECT_TRUE(c.hasFirst()) << c.what;
    }
}

TEST(SaveFiles, NoLogLineShowsTheSecrets) {
    TestApp app;
    // The steps from here on lead through the log lines of a first start, a good save, three loads
    // of damaged files and a failed write, to gather as many kinds of messages as possible.
    GameManager::loadData();
    TempData::Instance();
    PersistentData::Instance->setLanguageVersion("en", 3);
    MapData::Instance->setData("MapData_HomeScene", "tiles");
    GameManager::saveData();
    // Makes the broken file newer than the save, so the forced load tries it first and logs its
    // failure.
    app.wall().advance(1);
    putFile(kSavedGames + "/broken.gd", AES::Encrypt("{}", "another-password"));
    putFile("/data/_map_data/MapData.gd", "abc");
    putFile("/data/_persistent_data/PersistentData.gd", AES::EncryptWithSaveKey("[]"));
    GameData::load(std::string(), true);
    MapData::load(true);
    PersistentData::load(true);
    memoryDir().failNextRename();
    GameManager::saveData();

    // Without log lines the search below would pass without having looked at anything.
    ASSERT_FALSE(app.log().lines().empty());
    for (const char* secret : {game_settings::kSavePassword, game_settings::kSaveSalt, game_settings::kSaveIv}) {
        // The failure text does not name the value found, so the test's own output does not print
        // it either.
        EXPECT_EQ(app.log().count(secret), 0) << "a log line shows a secret";
    }
}

// ---- the persistent record ------------------------------------------------------------------

TEST(PersistentRecord, SurvivesANewGame) {
    TestApp app;
    GameManager::loadData();
    TempData::Instance();
    EXPECT_TRUE(app.log().contains("cannot find the game data file!", Log::Warning));
    PersistentData::Instance->setLanguageVersion("zh-TW", 4);
    GameManager::saveData();
    EXPECT_TRUE(app.log().contains("###### dirPath: /data/_persistent_data"));

    // The argument decides whether the persistent record goes as well: false starts a new game and
    // keeps it, true clears both.
    GameManager::resetData(false);
    EXPECT_EQ(PersistentData::Instance->getLanguageVersion("zh-TW"), 4);
    // Read again from the file, which shows that the reset changed neither the object nor what was
    // saved.
    PersistentData::load(true);
    EXPECT_EQ(PersistentData::Instance->getLanguageVersion("zh-TW"), 4);

    GameManager::resetData(true);
    // A language without an entry has version 0, so a cleared record and an unknown language look
    // the same to the caller.
    EXPECT_EQ(PersistentData::Instance->getLanguageVersion("zh-TW"), 0);
    EXPECT_TRUE(PersistentData::Instance->languageDic.empty());
}

TEST(PersistentRecord, JsonFormAndLanguageVersions) {
    TestApp app;
    PersistentData::reset();
    // The reference serves up to the parsing steps. After them the checks go through Instance
    // again, so they hold even if a parse puts a new object in its place.
    PersistentData& p = *PersistentData::Instance;
    EXPECT_EQ(p.getLanguageVersion("en"), 0);
    p.setLanguageVersion("en", 1);
    p.setLanguageVersion("zh-TW", 2);
    // Setting a version again changes the value in place: "en" keeps its first position in the
    // JSON below, now with 3.
    p.setLanguageVersion("en", 3);
    EXPECT_EQ(PersistentData::getJsonString(), "{\"languageDic\":{\"en\":3,\"zh-TW\":2}}");
    p.clearLanguageDic();
    EXPECT_EQ(PersistentData::getJsonString(), "{\"languageDic\":{}}");

    // A record without the table is accepted and gives an empty one, so a missing key is no error,
    // while a null version is.
    EXPECT_TRUE(PersistentData::parseJsonString("{}"));
    EXPECT_TRUE(PersistentData::Instance->languageDic.empty());
    EXPECT_TRUE(PersistentData::parseJsonString("{\"languageDic\":{\"en\":5}}"));
    EXPECT_EQ(PersistentData::Instance->getLanguageVersion("en"), 5);
    // A record that does not parse leaves the current one.
    EXPECT_FALSE(PersistentData::parseJsonString("{\"languageDic\":{\"en\":null}}"));
    EXPECT_FALSE(PersistentData::parseJsonString("not json"));
    EXPECT_EQ(PersistentData::Instance->getLanguageVersion("en"), 5);
}

TEST(PersistentRecord, AnUnreadableFileGivesANewEmptyRecord) {
    // One text cannot be deciphered, one is an array instead of an object, and one has a null
    // version. In each case load() must give a record that can be used at once.
    for (std::string text : {std::string("abc"), AES::EncryptWithSaveKey("[]"),
                             AES::EncryptWithSaveKey("{\"languageDic\":{\"en\":null}}")}) {
        TestApp app;
        putFile("/data/_persistent_data/PersistentData.gd", text);
        PersistentData* p = PersistentData::load(false);
        ASSERT_NE(p, nullptr) << text;
        EXPECT_TRUE(p->languageDic.empty()) << text;
    }
}

// ---- the map-state store --------------------------------------------------------------------

TEST(MapStateStore, RoundTripThroughTheFile) {
    TestApp app;
    // As there is no file yet, the load gives an empty store and a warning, so the caller need not
    // create one.
    MapData* store = MapData::load(false);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(app.log().contains("cannot find the game data file!", Log::Warning));
    EXPECT_EQ(MapData::getJsonString(), "{\"dataDic\":{}}");

    // The key is the scene name behind "MapData_", as the deciphered file below shows.
    store->setData(MapData::getSceneKey("Map1Scene"), "tiles of map 1");
    store->setData(MapData::getSceneKey("HomeScene"), "home \"quoted\"");
    // Replaces the text of the first scene; the entry keeps its place before HomeScene. The quotes
    // in the other text test the escaping.
    store->setData(MapData::getSceneKey("Map1Scene"), "tiles of map 1, changed");
    MapData::save();
    EXPECT_TRUE(app.log().contains("###### dirPath: /data/_map_data"));
    const std::string path = "/data/_map_data/MapData.gd";
    EXPECT_EQ(AES::DecryptWithSaveKey(fileText(path)),
              "{\"dataDic\":{\"MapData_Map1Scene\":\"tiles of map 1, changed\","
              "\"MapData_HomeScene\":\"home \\\"quoted\\\"\"}}");

    // Empties the store in memory and leaves the file, so what the forced load brings back must
    // have come from the disk.
    MapData::reset();
    EXPECT_FALSE(MapData::Instance->getData("MapData_HomeScene"));
    MapData::load(true);
    EXPECT_EQ(MapData::Instance->getData("MapData_HomeScene"), std::optional<std::string>("home \"quoted\""));
    EXPECT_EQ(MapData::Instance->dataDic.size(), 2u);
}

TEST(MapStateStore, WarningsAndDamagedFiles) {
    TestApp app;
    MapData::reset();
    EXPECT_EQ(MapData::Instance->getData("MapData_Nowhere"), std::nullopt);
    EXPECT_TRUE(app.log().contains("cannot get the map data: MapData_Nowhere", Log::Warning));

    // Without an object there is nothing to write, and save() has to warn instead of using the
    // null pointer.
    MapData::Instance.reset();
    MapData::save();
    EXPECT_TRUE(app.log().contains("there is no instance existed! can't save data...", Log::Warning));

    // Two stages log differently: a text that cannot be deciphered gives a warning with "get an
    // exception: ", while one that deciphers but does not parse gives an error with "get
    // exception: ".
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
        int level;
    } cases[] = {
        {"not Base64", "abc", "get an exception: ", Log::Warning},
        {"not JSON", AES::EncryptWithSaveKey("{\"dataDic\":"), "get exception: ", Log::Error},
        {"no object", AES::EncryptWithSaveKey("\"text\""), "get exception: ", Log::Error},
        {"a null text", AES::EncryptWithSaveKey("{\"dataDic\":{\"MapData_A\":null}}"), "get exception: ", Log::Error},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since three of the four expect the same message and an old line
        // would satisfy the check.
        app.log().clear();
        putFile("/data/_map_data/MapData.gd", c.text);
        // At the first load: an empty store.
        MapData::Instance.reset();
        ASSERT_NE(MapData::load(false), nullptr) << c.what;
        EXPECT_TRUE(MapData::Instance->dataDic.empty()) << c.what;
        EXPECT_TRUE(app.log().contains(c.logged, c.level)) << c.what;
        // A forced load keeps the store as it was.
        MapData::Instance->setData("MapData_Kept", "kept");
        // The entry added above is in memory alone, so it would be lost if the failed load put a
        // new store in place.
        MapData::load(true);
        EXPECT_EQ(MapData::Instance->getData("MapData_Kept"), std::optional<std::string>("kept")) << c.what;
    }
}
