// What the player's saved state puts into the texts at a start: the guild's name on the jobs of a
// first start in the language the player picks, and the saved name and notoriety after a start
// that finds a save.
#include <gtest/gtest.h>

#include <string>

#include "engine/codec/json.hpp"
#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/text/localization_table.hpp"
#include "game/core/EncipheredFile.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game/util/MyUtils.hpp"

using namespace eng;

TEST(SavedPlayerTexts, AFirstStartNamesTheGuildInTheLanguageThePlayerPicks) {
    struct Case {
        const char* button;
        const char* code;
        const char* guild;
    };
    for (const Case& c : {Case{"en", "en", "Adventurers' Guild"}, Case{"zh-TW", "zh-TW", "冒險者公會"}}) {
        SCOPED_TRACE(c.code);
        TestOptions opt;
        opt.firstScene = "LoadingScene";
        TestApp app(opt);
        // The new game exists before the question is asked.
        ASSERT_NE(GameData::Instance, nullptr);
        ASSERT_FALSE(GameData::Instance->guildQuests.empty());
        LanguageDialog* dlg = LoadingScene::Instance()->languageDlg.get();
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(app.runUntil([&] { return dlg->gameObject().activeInHierarchy() && !dlg->bAnimating; }, 6.0));
        GameObject* button = dlg->displayPanel->child(c.button);
        ASSERT_NE(button, nullptr);
        app.input().tap(MyUtils::getRectArea(button).center());
        app.step();
        ASSERT_EQ(UserPref::getLanguageCode(), c.code);
        ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene"; }, 1.0));

        for (const QuestPtr& job : GameData::Instance->guildQuests) EXPECT_EQ(job->ownerName, c.guild);
        GameManager::saveData();
        std::optional<Json> saved = Json::parse(EncipheredFile::read(GameData::getLatestFile()));
        ASSERT_TRUE(saved.has_value());
        const Json& jobs = (*saved)["guildQuests"];
        ASSERT_GT(jobs.size(), 0u);
        for (size_t i = 0; i < jobs.size(); ++i) EXPECT_EQ(jobs.at(i)["ownerName"].asString(), c.guild);
    }
}

TEST(SavedPlayerTexts, AStartWithASaveShowsTheSavedNameAndNotoriety) {
    TestOptions opt;
    opt.firstScene = "LoadingScene";
    TestApp app(opt);
    UserPref::prefs().setString(UserPref::PREF_LANGUAGE_CODE, "en");
    // A text of the shipped table with the two parameters in it.
    LocalizationTable& table = LocalizationTable::instance();
    LocalizationTable::Terms terms = loadLocalizationFile(table.assetsDir(), "en").value_or(LocalizationTable::Terms{});
    terms["S_TEST_WANTED"] = "{[S_PLAYER_NAME]}, wanted at {[NOTORIETY_VALUE]}";
    table.setTerms("en", terms);

    // A game played and saved, then the next start, which finds the save.
    GameData::Instance->playerName = "Mira";
    GameData::Instance->notoriety = 321;
    GameManager::saveData();
    GameData::setInstance(nullptr);
    app.log().clear();
    app.loadScene("LoadingScene");
    app.step();

    ASSERT_NE(GameData::Instance, nullptr);
    EXPECT_EQ(GameData::Instance->playerName, "Mira");
    EXPECT_FALSE(app.log().contains("GameData instance is null!"));
    EXPECT_EQ(LocalizationManager::getString("S_TEST_WANTED"), "Mira, wanted at 321");

    // A name entered later is saved with the game and shown at once.
    LocalizationManager::instance().setPlayerName(std::string("Orin"));
    EXPECT_EQ(LocalizationManager::getString("S_TEST_WANTED"), "Orin, wanted at 321");
    GameManager::saveData();
    std::optional<Json> saved = Json::parse(EncipheredFile::read(GameData::getLatestFile()));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["playerName"].asString(), "Orin");
}
