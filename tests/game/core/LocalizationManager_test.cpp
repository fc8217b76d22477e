/*
 * Drives the localisation manager over small English and Chinese term tables and checks the
 * language, the parameters and the finished texts it gives. A stored language code and the saved
 * state go in through init(), which turns them into named parameters; getString() then puts these
 * in place of the "{[name]}" tags of a term. Parameters outlive the call that set them, so the
 * steps inside a test build on each other and their order matters. Log counts cover a whole test
 * as well, which is how a second warning, or its absence, is noticed.
 */
#include "game/core/LocalizationManager.hpp"

#include "game/core/GameData.hpp"
#include "game/core/UserPref.hpp"
#include "game/progression/Quest.hpp"
#include "tests/game/core/LocTestSupport.hpp"

namespace {

using LM = LocalizationManager;

class LocalizationManagerTest : public LocFixture {
protected:
    // The base step comes first because it creates the TestApp, and the term tables are filled
    // after that. No language is made current here, so a test has to choose one before it can
    // expect translated text.
    void SetUp() override {
        LocFixture::SetUp();
        auto& table = eng::LocalizationTable::instance();
        table.setTerms("en", {{"S_WORLD_NAME", "Arden"},
                              {"S_GOD_NAME", "Oros"},
                              {"S_GREET", "Hello {[S_PLAYER_NAME]} of {[S_WORLD_NAME]}"},
                              {"S_PAIR", "{[0]}/{[1]}"},
                              {"S_FAME", "fame {[NOTORIETY_VALUE]}"},
                              {"S_EMPTY", ""}});
        table.setTerms("zh-TW", {{"S_WORLD_NAME", "亞登"}, {"S_GOD_NAME", "奧洛斯"}});
    }
};

// Both cases run in the same app, so the second also shows that init() replaces the parameters
// left by the first. An empty stored code leads to "en".
TEST_F(LocalizationManagerTest, InitPicksTheStoredLanguageAndSetsTheNamedParameters) {
    struct Case {
        const char* stored;
        const char* language;
        const char* world;
        const char* god;
    };
    const Case cases[] = {{"", "en", "Arden", "Oros"}, {"zh-TW", "zh-TW", "亞登", "奧洛斯"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        UserPref::prefs().setString(UserPref::PREF_LANGUAGE_CODE, c.stored);
        LM::instance().init();
        EXPECT_EQ(LM::getLanguage(), c.language);
        EXPECT_EQ(LM::instance().GetParameterValue("S_WORLD_NAME"), c.world);
        EXPECT_EQ(LM::instance().GetParameterValue("S_GOD_NAME"), c.god);
    }
}

TEST_F(LocalizationManagerTest, StoringTheSameLanguageCodeOnlyLogs) {
    // The test never calls init() itself: a changed code makes setLanguageCode() select the
    // language and set the parameters.
    UserPref::setLanguageCode("zh-TW");
    EXPECT_EQ(LM::getLanguage(), "zh-TW");
    EXPECT_EQ(LM::instance().GetParameterValue("S_WORLD_NAME"), "亞登");

    // Had localisation been initialised again, the world name would be set from the table again.
    LM::setParameterValue("S_WORLD_NAME", "marker");
    UserPref::setLanguageCode("zh-TW");
    // A count of one also shows that the first call, which did change the language, did not log
    // this line.
    EXPECT_EQ(log_.count(eng::Log::Info, "same language, no need to change..."), 1);
    EXPECT_EQ(LM::instance().GetParameterValue("S_WORLD_NAME"), "marker");

    // The second argument forces the work even for an equal code, so the marker is overwritten
    // with the term from the table.
    UserPref::setLanguageCode("zh-TW", true);
    EXPECT_EQ(LM::instance().GetParameterValue("S_WORLD_NAME"), "亞登");
    UserPref::setLanguageCode("en");
    EXPECT_EQ(LM::getLanguage(), "en");
    EXPECT_EQ(LM::instance().GetParameterValue("S_WORLD_NAME"), "Arden");
}

TEST_F(LocalizationManagerTest, InitTakesNameAndNotorietyFromTheSavedState) {
    // No saved state: a warning, and the player parameters stay unset.
    LM::instance().init();
    EXPECT_EQ(log_.count(eng::Log::Warning, "GameData instance is null!"), 1);
    EXPECT_EQ(LM::instance().GetParameterValue("S_PLAYER_NAME"), std::nullopt);
    // A tag whose parameter is unset stays in the text as it is, while the known one beside it is
    // filled in.
    EXPECT_EQ(LM::getString("S_GREET"), "Hello {[S_PLAYER_NAME]} of Arden");

    GameData::setInstance(std::make_unique<GameData>());
    GameData::Instance->playerName = "Mira";
    GameData::Instance->notoriety = 120;
    LM::instance().init();
    EXPECT_EQ(LM::getString("S_GREET"), "Hello Mira of Arden");
    EXPECT_EQ(LM::getString("S_FAME"), "fame 120");
    // Still one: the count goes back to the start of the test, so the init() with a saved state
    // added no warning.
    EXPECT_EQ(log_.count(eng::Log::Warning, "GameData instance is null!"), 1);

    // A name set later reaches the saved state as well as the texts.
    LM::instance().setPlayerName(std::string("Orin"));
    EXPECT_EQ(GameData::Instance->playerName, "Orin");
    EXPECT_EQ(LM::getString("S_GREET"), "Hello Orin of Arden");

    // A blank name becomes the placeholder, in the text and in the saved state.
    for (const char* blank : {"", "   ", "\t\n"}) {
        // The blank name is put straight into the saved state, so it is init() that must notice it
        // and write the placeholder back. Whitespace alone counts as blank.
        GameData::Instance->playerName = blank;
        LM::instance().init();
        // The placeholder has no braces. "{[S_PLAYER_NAME]}" in a result therefore means that the
        // parameter was never set, and "[S_PLAYER_NAME]" that the name was blank.
        EXPECT_EQ(LM::getString("S_GREET"), "Hello [S_PLAYER_NAME] of Arden");
        EXPECT_EQ(GameData::Instance->playerName, "[S_PLAYER_NAME]");
    }
    LM::instance().setPlayerName(std::nullopt);
    EXPECT_EQ(GameData::Instance->playerName, "[S_PLAYER_NAME]");
}

TEST_F(LocalizationManagerTest, GuildJobsCarryTheGuildNameOfTheSelectedLanguage) {
    auto& table = eng::LocalizationTable::instance();
    table.setTerms("en", {{"S_ADVENTURER_GUILD", "Guild"}});
    table.setTerms("zh-TW", {{"S_ADVENTURER_GUILD", "公會"}});
    GameData::setInstance(std::make_unique<GameData>());
    // Made before any language was chosen, as at a first start: the raw key.
    for (int i = 0; i < 2; ++i) {
        QuestPtr job = Quest::getInstance(Quest::Type::WinSlotMachine);
        job->ownerName = Quest::guildOwnerName();
        GameData::Instance->guildQuests.push_back(job);
    }
    EXPECT_EQ(GameData::Instance->guildQuests[0]->ownerName, "S_ADVENTURER_GUILD");

    // Chinese comes first, then English: the first pass replaces the raw key, the second a name
    // that was already translated. An update that looked just for the raw key would fail in the
    // second pass.
    for (const char* code : {"zh-TW", "en"}) {
        SCOPED_TRACE(code);
        UserPref::setLanguageCode(code);
        const std::string expected = std::string(code) == "en" ? "Guild" : "公會";
        for (const QuestPtr& job : GameData::Instance->guildQuests) EXPECT_EQ(job->ownerName, expected);
        // The saved form holds the translated name.
        EXPECT_NE(GameData::getJsonString().find("\"ownerName\":\"" + expected + "\""), std::string::npos);
    }
}

TEST_F(LocalizationManagerTest, AnUnknownStoredLanguageFallsBackToEnglishWithOneWarning) {
    const std::string warning = "unknown language code \"xx\", the default language \"en\" is used";
    // Written straight into the preferences, because setLanguageCode() would start the
    // localisation by itself and the warning could not be tied to the init() below.
    UserPref::prefs().setString(UserPref::PREF_LANGUAGE_CODE, "xx");
    LM::instance().init();
    EXPECT_EQ(LM::getLanguage(), "en");
    EXPECT_EQ(LM::getString("S_WORLD_NAME"), "Arden");
    EXPECT_EQ(LM::instance().GetParameterValue("S_WORLD_NAME"), "Arden");
    EXPECT_EQ(log_.count(eng::Log::Warning, warning), 1);
    // The stored choice is the player's: it stays, and later scene starts do not warn again.
    EXPECT_EQ(UserPref::getLanguageCode(), "xx");
    LM::instance().init();
    EXPECT_EQ(log_.count(eng::Log::Warning, warning), 1);

    // A code that is no language tag at all is refused the same way; a known one is taken.
    UserPref::prefs().setString(UserPref::PREF_LANGUAGE_CODE, "../x");
    LM::instance().init();
    EXPECT_EQ(LM::getLanguage(), "en");
    // Another bad code gets a warning of its own although "xx" was warned about before: the repeat
    // is suppressed for the same code, not for bad codes in general.
    EXPECT_EQ(log_.count(eng::Log::Warning, "unknown language code \"../x\", the default language \"en\" is used"), 1);
    UserPref::prefs().setString(UserPref::PREF_LANGUAGE_CODE, "zh-TW");
    LM::instance().init();
    EXPECT_EQ(LM::getLanguage(), "zh-TW");
}

TEST_F(LocalizationManagerTest, GetStringArgumentsSetParametersThatPersist) {
    useTerms("en", {{"S_PAIR", "{[0]}/{[1]}"}, {"S_ONE", "<{[0]}>"}, {"S_EMPTY", ""}});
    // Arguments are stored as parameters named by their position, so 5 becomes "0" and "abc"
    // becomes "1", and the tags {[0]} and {[1]} pick them up.
    EXPECT_EQ(LM::getString("S_PAIR", {5, "abc"}), "5/abc");
    EXPECT_EQ(LM::instance().GetParameterValue("0"), "5");
    EXPECT_EQ(LM::instance().GetParameterValue("1"), "abc");
    // A missing argument sets nothing: the parameter keeps its earlier value.
    EXPECT_EQ(LM::getString("S_ONE", {std::nullopt}), "<5>");
    // The missing first argument leaves "0" at 5 from the earlier call, while 2.5 replaces "abc"
    // in "1".
    EXPECT_EQ(LM::getString("S_PAIR", {std::nullopt, 2.5}), "5/2.5");
    EXPECT_EQ(LM::getString("S_ONE"), "<5>");

    // No term, or an empty one: the key itself, with one warning each.
    EXPECT_EQ(LM::getString("S_NOPE", {7}), "S_NOPE");
    EXPECT_EQ(LM::getString("S_EMPTY"), "S_EMPTY");
    EXPECT_EQ(log_.count(eng::Log::Warning, "cannot get the key: S_NOPE"), 1);
    EXPECT_EQ(log_.count(eng::Log::Warning, "cannot get the key: S_EMPTY"), 1);
    // The arguments are stored even when the key has no term: the 7 passed with S_NOPE has
    // replaced the 5.
    EXPECT_EQ(LM::instance().GetParameterValue("0"), "7");
}

TEST_F(LocalizationManagerTest, ActivationRegistersAndRefreshesLocalisedTexts) {
    struct Target : eng::LocalizedTarget {
        int calls = 0;
        void refreshLocalized() override { ++calls; }
    } target;
    auto& table = eng::LocalizationTable::instance();
    table.setLanguage("en");
    table.addTarget(&target);
    // Read after addTarget(), so a refresh made by the registration itself would not disturb the
    // counts below.
    const int before = target.calls;

    LM& manager = LM::instance();  // created active: registers and refreshes, forced
    EXPECT_EQ(manager.gameObject().name(), "(singleton) LocalizationManager");
    EXPECT_EQ(&LM::instance(), &manager);
    EXPECT_EQ(target.calls, before + 1);
    EXPECT_TRUE(table.hasParamSource(&manager));
    manager.SetParameterValue("S_PLAYER_NAME", "Mira");
    // The world name stays a tag because init() has not run here and nothing else set that
    // parameter.
    EXPECT_EQ(LM::getString("S_GREET"), "Hello Mira of {[S_WORLD_NAME]}");

    manager.setEnabled(false);
    EXPECT_FALSE(table.hasParamSource(&manager));
    // Disabling takes the manager out of the table's parameter sources, so no tag is filled, but
    // its values are kept: the name is back after enabling without being set again.
    EXPECT_EQ(LM::getString("S_GREET"), "Hello {[S_PLAYER_NAME]} of {[S_WORLD_NAME]}");
    manager.setEnabled(true);
    // One refresh for the creation and one for the enabling; disabling causes none.
    EXPECT_EQ(target.calls, before + 2);
    EXPECT_EQ(LM::getString("S_GREET"), "Hello Mira of {[S_WORLD_NAME]}");
    // The target is a local variable and the table was given its address, so it must be taken out
    // before the test ends.
    table.removeTarget(&target);
}

}  // namespace
