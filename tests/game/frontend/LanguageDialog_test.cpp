// The language choice on the title: the rows of the built-in and of a server's list, the choice of
// the language in use, of the other built-in one and of a downloaded one, and where a downloaded
// language may be written.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/data_dir.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/core/Language.hpp"
#include "game/core/PersistentData.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game_settings.hpp"
#include "tests/game/frontend/AccountDialogsSupport.hpp"

namespace {

// Drives the title's language dialog inside a loaded title scene, partly by showing it and letting
// frames run, partly by handing replies straight to its didLoad handlers. A choice goes through
// the UI's selected object, as a click would leave it. The outcome is then read from the stored
// language code, the pending alert or confirmation, the log and the current scene. The rows follow
// the list delivered last, so the tests open the dialog, deliver a list, run a frame and only then
// choose.
struct LanguageChoice : account_test::TitleFixture {
    LanguageDialog* dlg = nullptr;
    void SetUp() override {
        TitleFixture::SetUp();
        // Points into the loaded title, so the tests that end in LoadingScene make that change
        // their last step and do not use the pointer afterwards.
        dlg = title->languageDlg.get();
    }
    void open() {
        dlg->show();
        app.advance(0.5);
    }
    // The rows' names and their "DisplayVersion" texts, in order from the top.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < dlg->displayPanel->transform().childCount(); ++i) {
            eng::GameObject& row = dlg->displayPanel->transform().childAt(i)->gameObject();
            // A row marked for destruction can still hang under the panel until the frame is over;
            // without this the rows of a replaced list would be counted beside the new ones.
            if (row.destroying()) continue;
            out.push_back(row.name() + " " + textOf(row.child("DisplayVersion")));
        }
        return out;
    }
    void choose(const std::string& locale) {
        // doSelectLanguage takes no argument and reads the row from the selection, so the
        // selection has to be set first. Rows are found by their locale.
        eng::UiEvents::setSelected(dlg->displayPanel->child(locale));
        dlg->doSelectLanguage();
    }
    static std::shared_ptr<eng::FakeDevice> device() {
        return std::dynamic_pointer_cast<eng::FakeDevice>(eng::Device::currentShared());
    }
};

TEST_F(LanguageChoice, TheBuiltInListShowsAtOnceWithoutNetworkAndAfterTheServersEmptyAnswerWithIt) {
    for (bool network : {false, true}) {
        SCOPED_TRACE(network ? "network" : "no network");
        device()->network = network;
        dlg->show();
        if (!network) {
            // Nothing to wait for: no indicator, no mask.
            EXPECT_EQ(rows(), (std::vector<std::string>{"en default", "zh-TW default"}));
            EXPECT_FALSE(dlg->mask->activeSelf());
        }
        app.advance(0.5);
        EXPECT_EQ(rows(), (std::vector<std::string>{"en default", "zh-TW default"}));
        EXPECT_FALSE(dlg->mask->activeSelf());
        EXPECT_TRUE(dlg->btnClose->activeSelf());
        // Hidden without an animation, followed by one frame, so that the second pass opens the
        // same dialog from its closed state.
        dlg->hide(MyDialog::AnimationMode::Immediately);
        app.step();
    }
    EXPECT_TRUE(app.log().contains("retrieve data failed! respCode: -1"));
    EXPECT_EQ(textOf(dlg->lblTitle.get()), LocalizationManager::getString("S_MAIN_MENU_SET_LANGUAGE"));
}

TEST_F(LanguageChoice, AServersListShowsEveryUsableEntryButTheNewTextOne) {
    struct Case {
        const char* what;
        const char* list;
        std::vector<std::string> rows;
    };
    // In the first case the built-in en keeps "default" although the list gives it version 1,
    // while fr shows the served 3 as "v.3". In the second, the locale holding a path, the entry
    // with no name, the one with no locale and the bare number drop out, which leaves ja.
    const Case cases[] = {
        {"with new_text",
         R"([{"locale":"en","name":"English","version":1,"priority":2},
             {"locale":"new_text","name":"New","version":9,"priority":0},
             {"locale":"fr","name":"Français","version":3,"priority":1}])",
         {"en default", "fr v.3"}},
        {"bad entries are skipped",
         R"([{"locale":"../x","name":"X","version":1},{"locale":"de"},{"name":"Y"},7,
             {"locale":"ja","name":"日本語","version":2}])",
         {"ja v.2"}},
        {"none usable: the built-in list", R"([{"locale":"../x","name":"X"}])", {"en default", "zh-TW default"}},
        {"empty: the built-in list", "[]", {"en default", "zh-TW default"}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lists replace each other in one open dialog, so each pass also checks that the rows
        // of the pass before are gone.
        dlg->didLoadLanguageList(true, 0, eng::Json::parse(c.list));
        app.step();
        EXPECT_EQ(rows(), c.rows);
    }
    EXPECT_TRUE(app.log().contains("no data!"));
    // The row in use is highlighted.
    dlg->didLoadLanguageList(true, 0, eng::Json::parse(R"([{"locale":"en","name":"English"},{"locale":"fr","name":"F"}])"));
    app.step();
    EXPECT_EQ(dlg->displayPanel->child("en")->get<eng::Image>()->color, dlg->selectedBlockColor);
    EXPECT_EQ(dlg->displayPanel->child("fr")->get<eng::Image>()->color, dlg->blockColor);
}

TEST_F(LanguageChoice, TheLanguageInUseIsKeptAndTheOtherOneRestartsTheGameAfterAsking) {
    open();
    choose("en");
    EXPECT_EQ(takeAlert(), popup("S_ALERT_SAME_LANGUAGE"));
    EXPECT_TRUE(dlg->isVisible());
    choose("zh-TW");
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_CHANGE_LANGUAGE", "繁體中文"));
    // The code is still the old one while the question is open; the confirmed answer is what
    // writes it.
    EXPECT_EQ(UserPref::getLanguageCode(), "en");
    answerConfirm(true);
    EXPECT_EQ(UserPref::getLanguageCode(), "zh-TW");
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "LoadingScene"; }, 3.0));
}

TEST_F(LanguageChoice, NoClickedRowChangesNothing) {
    open();
    // Stands for a press with nothing selected before it; the handler must log that and return
    // without asking anything.
    eng::UiEvents::setSelected(nullptr);
    dlg->doSelectLanguage();
    EXPECT_TRUE(app.log().contains("there is no selected game object"));
    EXPECT_EQ(UserPref::getLanguageCode(), "en");
}

TEST_F(LanguageChoice, ADownloadedLanguageIsWrittenOnlyUnderItsOwnName) {
    eng::DataDir& dir = eng::DataDir::current();
    open();
    // The text is readable JSON and the version is present, so the locale with its path is the one
    // thing to refuse. Both places such a name could lead to are checked below.
    dlg->didLoadLanguageData(true, 0, eng::Json::parse(R"({"locale":"../x","text":"{}","version":2})"));
    EXPECT_FALSE(dir.exists(Language::getDirPath() + "/../x.json"));
    EXPECT_FALSE(dir.exists(eng::DataDir::root() + "/x.json"));
    EXPECT_EQ(UserPref::getLanguageCode(), "en");
    dlg->didLoadLanguageData(false, -1, std::nullopt);
    EXPECT_EQ(UserPref::getLanguageCode(), "en");

    // The language text arrives as a string that itself holds JSON, hence the escaped quotes. Its
    // version is not part of the file and is looked up in PersistentData.
    dlg->didLoadLanguageData(true, 0, eng::Json::parse(R"({"locale":"fr","text":"{\"a\":1}","version":4})"));
    EXPECT_TRUE(dir.exists(*Language::getFilePath("fr")));
    EXPECT_EQ(PersistentData::Instance->getLanguageVersion("fr"), 4);
    EXPECT_EQ(UserPref::getLanguageCode(), "fr");
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "LoadingScene"; }, 3.0));
}

TEST_F(LanguageChoice, AServerLanguageIsDownloadedFirstAndTheHelpPageOpens) {
    open();
    // The list is delivered by hand so that a row for fr with version 3 exists; no file for it is
    // on the device yet, which leads to the plain download question.
    dlg->didLoadLanguageList(true, 0, eng::Json::parse(R"([{"locale":"fr","name":"Français","version":3}])"));
    app.step();
    choose("fr");
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_DOWNLOAD_LANGUAGE"));
    answerConfirm(true);
    // The server has no language files: the answer is a failure and nothing changes.
    app.advance(0.5);
    EXPECT_EQ(UserPref::getLanguageCode(), "en");
    EXPECT_FALSE(dlg->mask->activeSelf());
    // An older file on the device asks for the newer version.
    ASSERT_TRUE(Language::createLanguageFile("fr", "{}"));
    // The version is kept apart from the file, so both are set up: the stored 2 against the listed
    // 3 picks the newer-version question, and its text names the 3.
    PersistentData::Instance->setLanguageVersion("fr", 2);
    choose("fr");
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_DOWNLOAD_LANGUAGE_NEW_VERSION", "3"));
    answerConfirm(false);

    dlg->doHelpTranslating();
    EXPECT_EQ(device()->openedUrls.back(), std::string(game_settings::kMakerSiteUrl) + "/game_text");
}

}  // namespace
