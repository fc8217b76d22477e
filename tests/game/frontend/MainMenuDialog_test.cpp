// The title's main menu and settings: a new game or the saved one, the reset, one scene change per
// press, the credits as dialog or scene; the volumes, the joystick, the language dialog, the
// contact page; which dialogs close with which.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/controls.hpp"
#include "game/core/Const.hpp"
#include "game/core/TempData.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/util/MyButton.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "tests/game/frontend/AccountDialogsSupport.hpp"

namespace {

// Works the title's main menu, settings and credits, mostly by calling their handlers directly and
// once by real taps. The fixture keeps pointers into the loaded title, so a test that loads the
// title again has to fetch the ones it goes on using. Where a handler asks first, confirmText
// reads the question and answerConfirm decides it; the effects are then read from the game state,
// the preferences, the current scene or the fake device. The half-second waits give dialogs time
// to open or close before they are judged.
struct MainMenu : account_test::TitleFixture {
    MainMenuDialog* menu = nullptr;
    SettingDialog* setting = nullptr;

    void SetUp() override {
        TitleFixture::SetUp();
        menu = title->mainMenuDlg.get();
        setting = title->settingDlg.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // three dialogs without checking them again.
        ASSERT_TRUE(menu && setting && title->creditDlg);
    }
    void showMenu() {
        title->showMainMenu();
        app.advance(0.5);
    }
    static bool enabled(const eng::Ref<eng::GameObject>& btn) {
        // A missing button, or one without a MyButton, reads as false, the same as a button that
        // is switched off.
        auto* b = btn ? btn->get<MyButton>() : nullptr;
        return b && b->interactable;
    }
    static std::shared_ptr<eng::FakeDevice> device() {
        return std::dynamic_pointer_cast<eng::FakeDevice>(eng::Device::currentShared());
    }
};

TEST_F(MainMenu, ANewGameReadsNewGameWithoutResetAndAResetTurnsTheMenuAtOnce) {
    GameData::Instance->bNewGame = true;
    showMenu();
    EXPECT_FALSE(enabled(menu->btnReset));
    EXPECT_EQ(textOf(menu->btnPlay->child("Text")), LocalizationManager::getString("S_MAIN_MENU_NEW_GAME"));
    // The menu is closed and shown again so that it takes up the state set below.
    menu->hide(MyDialog::AnimationMode::Immediately);
    app.step();

    GameData::Instance->bNewGame = false;
    // A recognisable amount: the reset is proved by the money no longer being 1234, without tying
    // the test to the starting sum of a new game.
    GameData::Instance->money = 1234;
    showMenu();
    EXPECT_TRUE(enabled(menu->btnReset));
    EXPECT_EQ(textOf(menu->btnPlay->child("Text")), LocalizationManager::getString("S_MAIN_MENU_CONTINUE"));

    menu->doReset();
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_RESET_GAME_DATA"));
    answerConfirm(true);
    EXPECT_TRUE(heard("reset_sound"));
    EXPECT_TRUE(GameData::Instance->bNewGame);
    EXPECT_NE(GameData::Instance->money, 1234);
    // The menu has not been shown again since the answer, so the open menu itself must have
    // switched its buttons over.
    EXPECT_FALSE(enabled(menu->btnReset));
    EXPECT_EQ(textOf(menu->btnPlay->child("Text")), LocalizationManager::getString("S_MAIN_MENU_NEW_GAME"));
    EXPECT_EQ(takeAlert(), popup("S_ALERT_RESET_GAME_DATA_DONE"));
}

TEST_F(MainMenu, ADoubleTapOnPlayChangesTheSceneOnce) {
    GameData::Instance->bNewGame = true;
    showMenu();
    // Worked out once, before the first tap, so that the second tap lands on the same point
    // whatever the menu is doing by then.
    const eng::Vec2 at = MyUtils::getRectArea(menu->btnPlay.get()).center();
    app.input().tap(at);
    app.step();
    app.input().tap(at);
    app.step();
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "QuestionnaireScene"; }, 3.0));
    // Gives a second scene change time to appear in the log before the entries are counted.
    app.advance(0.5);
    EXPECT_EQ(app.log().count("target scene: QuestionnaireScene"), 1);
}

TEST_F(MainMenu, ContinueGoesToTheRecordedSceneElseHome) {
    GameData::Instance->bNewGame = false;
    for (const char* recorded : {"City1Scene", ""}) {
        SCOPED_TRACE(recorded);
        // The empty string stands for no recorded scene: its first character is the terminator, so
        // the record becomes nullopt and HomeScene is expected. "City1Scene" is recorded and
        // expected as it is.
        TempData::Instance()->lastSceneName = recorded[0] ? std::optional<std::string>(recorded) : std::nullopt;
        menu->doPlay();
        const std::string expected = recorded[0] ? recorded : "HomeScene";
        EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == expected; }, 3.0));
        // The scene change took the title away, so it is loaded again and the menu pointer fetched
        // anew for the next pass.
        loadTitle();
        menu = title->mainMenuDlg.get();
    }
}

TEST_F(MainMenu, PlayWithoutASavedStateIsAnInternalError) {
    // With no game state there is nothing to continue, so doPlay must raise the alert and stay in
    // MainScene instead of starting a scene change.
    GameData::setInstance(nullptr);
    menu->doPlay();
    EXPECT_EQ(takeAlert(), popup("S_ALERT_INTERNAL_ERROR_SHORT"));
    EXPECT_TRUE(heard("error_big_sound"));
    EXPECT_EQ(app.currentScene(), "MainScene");
}

TEST_F(MainMenu, TheCreditsAreADialogUntilTheScrollWasSeenThenTheScene) {
    // This stored flag picks the form of the credits: false opens the dialog over the title, true
    // leaves for the scene.
    UserPref::setDidViewCredit(false);
    showMenu();
    menu->doCredit();
    app.advance(0.5);
    ASSERT_TRUE(title->creditDlg->isVisible());
    ASSERT_TRUE(title->lblCredit);
    EXPECT_NE(title->lblCredit->text.find("MENAGERIE"), std::string::npos);
    EXPECT_NE(title->lblCredit->text.find('\n'), std::string::npos) << "line breaks kept";
    auto* content = eng::uiRectOf(*title->creditDlg->displayPanel);
    ASSERT_NE(content, nullptr);
    // The scroll content is sized from the laid-out text plus 150, so a text 1000 high gives a
    // content height of 1150.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, title->lblCredit->preferredHeight() + 150);
    // Hiding the menu hides the credits with it.
    menu->hide(MyDialog::AnimationMode::Unknown);
    app.advance(0.5);
    EXPECT_FALSE(title->creditDlg->isVisible());

    UserPref::setDidViewCredit(true);
    showMenu();
    menu->doCredit();
    // Checked before any further frame runs, so doCredit has to set it itself, ahead of the scene
    // change.
    EXPECT_TRUE(TempData::Instance()->bShowCreditByMainMenu);
    EXPECT_TRUE(app.runUntil([&] { return app.currentScene() == "CreditScene"; }, 3.0));
}

TEST_F(MainMenu, TheSettingsStoreTheVolumesAndTheJoystick) {
    // Read at creation without being stored again: a fresh title over stored values.
    UserPref::setSFXVolume(0.3f);
    UserPref::setBGMVolume(0.6f);
    UserPref::setJoystickMode(2);
    // The title made by SetUp was created before these values were stored, so a second one is
    // needed to see them read.
    loadTitle();
    setting = title->settingDlg.get();
    ASSERT_NE(setting, nullptr);
    EXPECT_FLOAT_EQ(setting->sfxSlider->value, 0.3f);
    EXPECT_FLOAT_EQ(setting->bgmSlider->value, 0.6f);
    const std::string joystick = LocalizationManager::getString("S_JOYSTICK") + ": ";
    EXPECT_EQ(textOf(setting->btnJoystick->child("Text")), joystick + LocalizationManager::getString("S_TOGGLE_ON"));
    // Mode 2 also reads as on. The switch turns it to 0 and the next press turns 0 into 1, so this
    // button does not lead back to 2.
    setting->doSwitchJoystick();
    EXPECT_EQ(UserPref::getJoystickMode(), 0);
    EXPECT_EQ(textOf(setting->btnJoystick->child("Text")), joystick + LocalizationManager::getString("S_TOGGLE_OFF"));
    setting->doSwitchJoystick();
    EXPECT_EQ(UserPref::getJoystickMode(), 1);

    title->showSettingDialog();
    app.advance(0.5);
    // Moved through setValue on the open dialog, so that the change runs on from the slider to the
    // stored volume; the two frames below leave time for that.
    setting->sfxSlider->setValue(0.25f);
    setting->bgmSlider->setValue(0.5f);
    app.step(2);
    EXPECT_FLOAT_EQ(UserPref::getSFXVolume(), 0.25f);
    EXPECT_FLOAT_EQ(UserPref::getBGMVolume(), 0.5f);
    SoundManager* sm = SoundManager::Instance();
    ASSERT_TRUE(sm && sm->musicSource);
    EXPECT_FLOAT_EQ(sm->musicSource->volume, 0.5f) << "the music takes its volume at once";
}

TEST_F(MainMenu, TheLanguageDialogOpensFromTheSettingsAndClosesWithThem) {
    showMenu();
    menu->doSetting();
    app.advance(0.5);
    ASSERT_TRUE(setting->isVisible());
    setting->doLanguage();
    app.advance(0.5);
    EXPECT_TRUE(title->languageDlg->isVisible());
    // Closing runs down the chain: the settings take the language dialog with them here, and
    // further down the menu takes the settings.
    setting->hide(MyDialog::AnimationMode::Unknown);
    app.advance(0.5);
    EXPECT_FALSE(title->languageDlg->isVisible());

    // The menu takes the settings with it.
    menu->doSetting();
    app.advance(0.5);
    menu->hide(MyDialog::AnimationMode::Unknown);
    app.advance(0.5);
    EXPECT_FALSE(setting->isVisible());
}

TEST_F(MainMenu, TheContactPageCarriesTheEncodedValuesAndTheAddressOnlyWhenStored) {
    // The two escaped bytes are one Greek letter in UTF-8, which has to be encoded byte by byte as
    // %CE%B2. The space becomes %20 and the slash %2F.
    device()->os = "Test OS 1.0/\xce\xb2";
    UserPref::setLanguageCode("zh-TW", true);
    // Ends at the contact type, so each expectation adds the type and, where a user id is stored,
    // the address.
    const std::string base = ConnManager::getServerSiteURL() +
                             "/contact?lang=zh-TW&os_version=Test%20OS%201.0%2F%CE%B2&app_version=0.1.0&contact_type=";
    UserPref::setUserId(std::nullopt);
    EXPECT_EQ(SettingDialog::getContactURL(1), base + "1");
    // The plus must become %2B, since a bare plus in a query is commonly read as a space; the at
    // sign becomes %40 and the dot stays.
    UserPref::setUserId(std::string("a+b@x.io"));
    EXPECT_EQ(SettingDialog::getContactURL(2), base + "2&email=a%2Bb%40x.io");
    setting->doContact(2);
    // Stops the test here if nothing was opened, because back() on an empty list is undefined.
    ASSERT_FALSE(device()->openedUrls.empty());
    EXPECT_EQ(device()->openedUrls.back(), base + "2&email=a%2Bb%40x.io");
    setting->doGoToFacebookPage();
    EXPECT_EQ(device()->openedUrls.back(), std::string(Const::FB_PAGE_URL));
}

TEST_F(MainMenu, QuitAsksFirst) {
    // The fake device merely records a quit, so the test can refuse once, see no request, and then
    // accept.
    menu->doExit();
    EXPECT_EQ(confirmText(), popup("S_CONFIRM_EXIT_APP"));
    answerConfirm(false);
    EXPECT_FALSE(device()->quitRequested());
    menu->doExit();
    confirmText();
    answerConfirm(true);
    EXPECT_TRUE(device()->quitRequested());
}

}  // namespace
