/*
 * Checks the preference accessors over two kinds of store. In-memory stores let a test read the
 * raw keys and count the writes, while file stores in a temporary directory are closed and opened
 * again like two runs of the game. Plain values go to the preference store and the account id and
 * token to the credential store, so the tests look at both. The installed stores are global state,
 * which is why both fixtures reset the engine's statics before and after a test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/UserPref.hpp"

namespace fs = std::filesystem;

namespace {

// Collects log lines for as long as it is in scope. It registers its own address, so the
// destructor must take it out again before the object goes.
struct LogLines : eng::LogSink {
    std::vector<std::string> lines;
    LogLines() { eng::Log::addSink(this); }
    ~LogLines() override { eng::Log::removeSink(this); }
    // Copies the text, since the view may not outlive the call. The level is ignored.
    void write(int, std::string_view text) override { lines.emplace_back(text); }
    // Counts whole lines that are equal to the text; a line that merely contains it does not
    // count.
    int count(std::string_view text) const {
        int n = 0;
        for (const auto& t : lines) n += t == text;
        return n;
    }
};

class UserPrefMemory : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the install because it leaves UserPref without stores of its own,
        // which the test of the default stores relies on.
        eng::Statics::resetAll();
        UserPref::install(prefs_, creds_);
    }
    void TearDown() override { eng::Statics::resetAll(); }
    // GoogleTest builds a new fixture for each test, so both stores start empty. The fixture
    // shares them with UserPref to let a test look behind the accessors.
    std::shared_ptr<eng::MemoryPreferenceStore> prefs_ = std::make_shared<eng::MemoryPreferenceStore>();
    std::shared_ptr<eng::MemoryCredentialStore> creds_ = std::make_shared<eng::MemoryCredentialStore>();
};

// One row per boolean preference: its key, its accessors and the value it has when nothing is
// stored.
struct Flag {
    const char* key;
    bool (*get)();
    void (*set)(bool);
    bool fresh;
};
// A new flag needs a row here to be covered by the checks of defaults, keys and stored values.
const Flag kFlags[] = {
    {"VERIFIED", UserPref::isVerified, UserPref::setVerified, false},
    {"REGISTERED", UserPref::isRegisteredAccount, UserPref::setRegisteredAccount, false},
    {"SHOW_DAMAGE_TEXT", UserPref::getShowDamageText, UserPref::setShowDamageText, true},
    {"SHOW_RESTORE_HP_TEXT", UserPref::getShowRestoreHpText, UserPref::setShowRestoreHpText, true},
    {"SHOW_RESTORE_MP_TEXT", UserPref::getShowRestoreMpText, UserPref::setShowRestoreMpText, true},
    {"SHOW_HURT_EFFECT", UserPref::getShowHurtEffect, UserPref::setShowHurtEffect, true},
    {"SHOW_OTHER_FLYING_TEXT", UserPref::getShowOtherFlyingText, UserPref::setShowOtherFlyingText, true},
    {"DID_VIEW_CREDIT", UserPref::getDidViewCredit, UserPref::setDidViewCredit, false},
    {"DEVELOPER_MODE", UserPref::getDeveloperMode, UserPref::setDeveloperMode, false},
};

// Reads everything through the accessors, so it holds for a store that was never used as well as
// for one that was reset. A new preference with a default belongs here too.
void expectFreshInstall() {
    EXPECT_EQ(UserPref::getLanguageCode(), "");
    EXPECT_FALSE(UserPref::getUserId().has_value());
    EXPECT_FALSE(UserPref::getToken().has_value());
    EXPECT_FALSE(UserPref::getDeviceId().has_value());
    // Exact comparison of floats is fine here, as the default is returned as it is and not
    // calculated.
    EXPECT_EQ(UserPref::getBGMVolume(), 0.8f);
    EXPECT_EQ(UserPref::getSFXVolume(), 0.8f);
    EXPECT_EQ(UserPref::getJoystickMode(), 0);
    for (const auto& f : kFlags) EXPECT_EQ(f.get(), f.fresh) << f.key;
    for (const char* dlg : {"SettingDialog", "MonsterInfoDialog", ""}) {
        EXPECT_EQ(UserPref::getDialogPosX(dlg), -9999.0f) << dlg;
        EXPECT_EQ(UserPref::getDialogPosY(dlg), -9999.0f) << dlg;
    }
    for (const char* once : {"MyStatusBar_Intro", "Basic_UI_Intro", "CityScene"}) EXPECT_EQ(UserPref::get(once), 0) << once;
}

TEST_F(UserPrefMemory, FreshInstallReadsTheDefaults) { expectFreshInstall(); }

TEST_F(UserPrefMemory, FlagsUseTheirKeysAndReadTrueOnlyForOne) {
    for (const auto& f : kFlags) {
        f.set(true);
        // The fallback -1 is neither 0 nor 1, so a value missing under this key fails the
        // comparison instead of throwing.
        EXPECT_EQ(prefs_->getInt(f.key).value_or(-1), 1) << f.key;
        EXPECT_TRUE(f.get()) << f.key;
        f.set(false);
        EXPECT_EQ(prefs_->getInt(f.key).value_or(-1), 0) << f.key;
        EXPECT_FALSE(f.get()) << f.key;
        // Only a stored 1 means true. A stored 2 reads as false even for a flag such as
        // SHOW_DAMAGE_TEXT, whose default is true: the default applies to an absent value, not to
        // an odd one.
        for (int stored : {2, -1, 100}) {
            prefs_->setInt(f.key, stored);
            EXPECT_FALSE(f.get()) << f.key << " stored as " << stored;
        }
        // A value of another kind is as good as absent: the default.
        prefs_->setString(f.key, "1");
        EXPECT_EQ(f.get(), f.fresh) << f.key;
    }
}

TEST_F(UserPrefMemory, ValuesUseTheirExactKeys) {
    UserPref::setJoystickMode(1);
    UserPref::setBGMVolume(0.3f);
    // A volume of 0 is a real setting: it has to read back as 0 and not fall back to the default
    // 0.8.
    UserPref::setSFXVolume(0.0f);
    UserPref::setDeviceId("dev-1");
    // The key is made of the dialog's name and a suffix, here MonsterInfoDialog_pos_x, so each
    // dialog keeps its own position.
    UserPref::setDialogPosX("MonsterInfoDialog", 12.5f);
    UserPref::setDialogPosY("MonsterInfoDialog", -40.0f);
    UserPref::set("Basic_UI_Intro", 1);
    EXPECT_EQ(prefs_->getInt("JOYSTICK_MODE").value(), 1);
    EXPECT_EQ(prefs_->getFloat("BGM_VOLUME").value(), 0.3f);
    EXPECT_EQ(prefs_->getFloat("SFX_VOLUME").value(), 0.0f);
    EXPECT_EQ(prefs_->getString("DEVICE_ID").value(), "dev-1");
    EXPECT_EQ(prefs_->getFloat("MonsterInfoDialog_pos_x").value(), 12.5f);
    EXPECT_EQ(prefs_->getFloat("MonsterInfoDialog_pos_y").value(), -40.0f);
    // The general accessors use the given name as the key without adding anything, so it shares
    // one set of names with the fixed keys above.
    EXPECT_EQ(prefs_->getInt("Basic_UI_Intro").value(), 1);
    EXPECT_EQ(UserPref::getJoystickMode(), 1);
    EXPECT_EQ(UserPref::getBGMVolume(), 0.3f);
    EXPECT_EQ(UserPref::getSFXVolume(), 0.0f);
    EXPECT_EQ(UserPref::getDialogPosX("MonsterInfoDialog"), 12.5f);
    EXPECT_EQ(UserPref::getDialogPosY("MonsterInfoDialog"), -40.0f);
    EXPECT_EQ(UserPref::getDialogPosX("OtherDialog"), -9999.0f);
    EXPECT_EQ(UserPref::get("Basic_UI_Intro"), 1);
    // Setters leave the writing to the store's own schedule.
    EXPECT_EQ(prefs_->writes(), 0);
    EXPECT_TRUE(prefs_->hasPendingChanges());
}

TEST_F(UserPrefMemory, AccountValuesLiveOnlyInTheCredentialStore) {
    UserPref::setUserId("u-1");
    UserPref::setToken("t-1");
    EXPECT_EQ(creds_->get("UID").value(), "u-1");
    EXPECT_EQ(creds_->get("TOKEN").value(), "t-1");
    // Looks at the other store as well, since a copy of the account values there would go
    // unnoticed through the getters.
    EXPECT_FALSE(prefs_->has("UID"));
    EXPECT_FALSE(prefs_->has("TOKEN"));
    EXPECT_EQ(UserPref::getUserId().value(), "u-1");
    EXPECT_EQ(UserPref::getToken().value(), "t-1");
}

TEST_F(UserPrefMemory, EmptyOrClearedTextsReadAsNone) {
    struct Text {
        const char* what;
        std::optional<std::string> (*get)();
        void (*set)(const std::optional<std::string>&);
    };
    // The user id and token are kept in the credential store and the device id among the
    // preferences, yet all three must treat a missing text alike.
    const Text texts[] = {
        {"user id", UserPref::getUserId, UserPref::setUserId},
        {"token", UserPref::getToken, UserPref::setToken},
        {"device id", UserPref::getDeviceId, UserPref::setDeviceId},
    };
    for (const auto& t : texts) {
        t.set("value");
        EXPECT_EQ(t.get().value_or(""), "value") << t.what;
        t.set("");
        EXPECT_FALSE(t.get().has_value()) << t.what;
        // Set again so that clearing with nullopt has a value to remove and does not just find the
        // result of the empty text.
        t.set("value");
        t.set(std::nullopt);
        EXPECT_FALSE(t.get().has_value()) << t.what;
    }
    // Asks the store directly: the getter alone could hide an empty text that is still stored.
    EXPECT_FALSE(creds_->get("UID").has_value());
}

TEST_F(UserPrefMemory, ResetRemovesEveryPreferenceAndTheAccountValues) {
    UserPref::setLanguageCode("en");
    UserPref::setUserId("u-1");
    UserPref::setToken("t-1");
    UserPref::setVerified(true);
    UserPref::setRegisteredAccount(true);
    // These values differ from the defaults, so one that survived the reset would show up in
    // expectFreshInstall().
    UserPref::setBGMVolume(0.1f);
    UserPref::setShowDamageText(false);
    UserPref::setJoystickMode(1);
    UserPref::setDialogPosX("D", 3);
    UserPref::set("MyStatusBar_Intro", 1);
    LogLines log;
    UserPref::reset();
    // The line is compared letter for letter, so the message and this text have to be changed
    // together.
    EXPECT_EQ(log.count("clear all preferneces!"), 1);
    expectFreshInstall();
    EXPECT_FALSE(creds_->get("UID").has_value());
    EXPECT_FALSE(creds_->get("TOKEN").has_value());
}

TEST_F(UserPrefMemory, ChangingTheLanguageWritesAtOnceAndReinitialisesTexts) {
    // Localisation takes its language from the stored code whenever it is initialised, so the
    // table's language shows whether the change reached it.
    LogLines log;
    UserPref::setLanguageCode("zh-TW", false);
    EXPECT_EQ(UserPref::getLanguageCode(), "zh-TW");
    EXPECT_EQ(prefs_->getString("LANGUAGE_CODE").value(), "zh-TW");
    // Unlike the other setters, this one writes by itself, so no change is left pending.
    EXPECT_EQ(prefs_->writes(), 1);
    EXPECT_FALSE(prefs_->hasPendingChanges());
    EXPECT_EQ(LocalizationManager::getLanguage(), "zh-TW");

    // Changes the language behind the preference's back as a marker: if the next call initialised
    // the texts again, the language would return to zh-TW.
    LocalizationManager::setLanguage("en");
    UserPref::setLanguageCode("zh-TW", false);  // the same code: only the log line
    EXPECT_EQ(log.count("same language, no need to change..."), 1);
    EXPECT_EQ(prefs_->writes(), 1);
    EXPECT_EQ(LocalizationManager::getLanguage(), "en");

    UserPref::setLanguageCode("zh-TW", true);  // forced: stored, written and re-initialised
    EXPECT_EQ(prefs_->writes(), 2);
    EXPECT_EQ(LocalizationManager::getLanguage(), "zh-TW");

    UserPref::setLanguageCode("en", false);
    EXPECT_EQ(UserPref::getLanguageCode(), "en");
    EXPECT_EQ(LocalizationManager::getLanguage(), "en");
    // Three writes so far: the first choice, the forced repeat and the change to en. The unforced
    // repeat added none.
    EXPECT_EQ(prefs_->writes(), 3);
    EXPECT_EQ(log.count("same language, no need to change..."), 1);

    // Clearing the code (no language chosen) is a change like any other.
    UserPref::setLanguageCode("", false);
    EXPECT_EQ(UserPref::getLanguageCode(), "");
    EXPECT_EQ(prefs_->writes(), 4);
}

TEST_F(UserPrefMemory, SavePeferenceWritesAtOnce) {
    UserPref::setJoystickMode(1);
    UserPref::savePeference();
    // The setter alone leaves the count at 0, so this one write comes from the explicit save.
    EXPECT_EQ(prefs_->writes(), 1);
    EXPECT_FALSE(prefs_->hasPendingChanges());
}

TEST(UserPrefDefaultStores, WithoutInstalledStoresTheEngineStoresAreUsed) {
    // Makes sure no stores are installed in UserPref itself, so that it has to fall back to those
    // of the engine.
    eng::Statics::resetAll();
    auto prefs = std::make_shared<eng::MemoryPreferenceStore>();
    auto creds = std::make_shared<eng::MemoryCredentialStore>();
    eng::PreferenceStore::install(prefs);
    eng::CredentialStore::install(creds);
    UserPref::setJoystickMode(1);
    UserPref::setUserId("u");
    EXPECT_EQ(prefs->getInt("JOYSTICK_MODE").value(), 1);
    EXPECT_EQ(creds->get("UID").value(), "u");
    // Takes the test's stores out of the engine's global slots so that later tests do not read
    // values from them.
    eng::PreferenceStore::install(nullptr);
    eng::CredentialStore::install(nullptr);
}

// The real stores on the real file system, as a run of the game uses them.
class UserPrefFiles : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Statics::resetAll();
        std::string templ = (fs::temp_directory_path() / "menagerie-pref-XXXXXX").string();
        // mkdtemp() replaces the X characters in the buffer it is given, so it needs the string's
        // own writable data, and the final path is known only after the call.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root_ = templ;
        dir_ = std::make_shared<eng::FileDataDir>(root_);
    }
    void TearDown() override {
        // The stores write what is pending when they go away, so they must go before the directory
        // is removed.
        UserPref::install(nullptr, nullptr);
        eng::Statics::resetAll();
        std::error_code ec;
        // With an error code the removal reports a failure without throwing, so cleaning up cannot
        // fail a test.
        fs::remove_all(root_, ec);
    }
    void start() {
        // The fixture keeps no pointer to these stores. One held here would keep them alive past
        // stop(), and the pending values would not be written.
        UserPref::install(std::make_shared<eng::FilePreferenceStore>(dir_),
                          std::make_shared<eng::FileCredentialStore>(dir_));
    }
    // An orderly end of the run: the stores go away and write what is pending.
    void stop() { UserPref::install(nullptr, nullptr); }

    std::string root_;
    std::shared_ptr<eng::FileDataDir> dir_;
};

TEST_F(UserPrefFiles, ValuesSetWithoutSaveSurviveAnOrderlyEndAndReload) {
    start();
    UserPref::setBGMVolume(0.35f);
    UserPref::setShowHurtEffect(false);
    UserPref::setDialogPosY("SettingDialog", 120.0f);
    UserPref::set("CityScene", 1);
    UserPref::setUserId("u-9");
    UserPref::setToken("t-9");
    // Nothing was saved explicitly, so the values read below reached the disk through this orderly
    // end.
    stop();

    start();
    // Exact comparison on purpose: the file must hold the number precisely enough for 0.35f to
    // come back as the same float.
    EXPECT_EQ(UserPref::getBGMVolume(), 0.35f);
    EXPECT_FALSE(UserPref::getShowHurtEffect());
    EXPECT_EQ(UserPref::getDialogPosY("SettingDialog"), 120.0f);
    EXPECT_EQ(UserPref::get("CityScene"), 1);
    EXPECT_EQ(UserPref::getUserId().value_or(""), "u-9");
    EXPECT_EQ(UserPref::getToken().value_or(""), "t-9");
    // The plain file never holds the account values.
    std::string plain = dir_->readText(root_ + "/" + eng::FilePreferenceStore::kFileName).value();
    EXPECT_EQ(plain.find("u-9"), std::string::npos);
    EXPECT_EQ(plain.find("t-9"), std::string::npos);
}

TEST_F(UserPrefFiles, AfterResetTheNextStartIsAFreshInstall) {
    start();
    UserPref::setLanguageCode("zh-TW");
    UserPref::setUserId("u-9");
    UserPref::setToken("t-9");
    UserPref::setSFXVolume(0.2f);
    UserPref::set("MyStatusBar_Intro", 1);
    // Puts the values on disk before the reset, so the reset has to remove stored values and not
    // just drop pending ones.
    UserPref::savePeference();
    UserPref::reset();
    stop();

    start();
    // The second start reads the files again, so a value that was cleared only in memory would
    // come back here.
    expectFreshInstall();
}

}  // namespace
