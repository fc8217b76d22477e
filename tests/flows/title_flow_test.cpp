// A first start through the title as a player taps it, against the loopback game server: the
// language question, the title getting ready, the login dialog's guest, the menu, the settings
// (a volume, the joystick, the language dialog), the credits text, a new game through the
// questionnaire into the home, back at the title to continue, the console by seven taps, the
// credits scene once the roll was seen, and a title blocked by a wrong clock. Each screen is
// pictured on the way.
#include <gtest/gtest.h>

#include "engine/scene/scene_transition.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/Const.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/frontend/MainScene.hpp"
#include "game/frontend/ServerInfo.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "tests/flows/FlowSupport.hpp"
#include "tests/flows/FramePictures.hpp"

using namespace eng;

namespace {

std::string textOf(const GameObject* g) {
    const Text* t = g ? g->get<Text>() : nullptr;
    return t ? t->text : std::string("<no text>");
}

TEST(TitleFlow, AFirstStartThroughTheTitleItsMenuSettingsCreditsConsoleAndBothWaysIntoTheGame) {
    TestOptions opt;
    opt.firstScene = "LoadingScene";
    TestApp app(opt);
    LoopbackServer& server = flows::titleServer();
    flows::FramePictures pictures;
    auto tap = [&](const GameObject* g) {
        ASSERT_NE(g, nullptr);
        flows::tapUi(app, g);
    };

    // The language question of a first start, then the title.
    LanguageDialog* lang = LoadingScene::Instance() ? LoadingScene::Instance()->languageDlg.get() : nullptr;
    ASSERT_NE(lang, nullptr);
    ASSERT_TRUE(app.runUntil([&] { return lang->isVisible() && !lang->isAnimating(); }, 6.0));
    tap(lang->displayPanel->child("en"));
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene" && MainScene::Instance(); }, 3.0));
    MainScene* title = MainScene::Instance();
    ASSERT_TRUE(app.runUntil([&] { return title->isReady(); }, 8.0)) << "the title gets ready";
    app.advance(1.0);
    EXPECT_TRUE(title->lblDisplayMessage->activeSelf());
    pictures.take("title_ready", "TITLE_PICTURES");

    // A tap: nobody is logged in, so the login dialog; the guest goes on to the menu.
    tap(title->BG.get());
    ASSERT_TRUE(flows::settledDialog(app, title->loginDlg.get()));
    tap(title->loginDlg->btnGuestLogin.get());
    MainMenuDialog* menu = title->mainMenuDlg.get();
    ASSERT_TRUE(flows::settledDialog(app, menu));
    pictures.take("main_menu", "TITLE_PICTURES");

    // The settings: a volume, the joystick, the language dialog, and back.
    tap(menu->btnSetting.get());
    SettingDialog* setting = title->settingDlg.get();
    ASSERT_TRUE(flows::settledDialog(app, setting));
    const Rect bar = MyUtils::getRectArea(&setting->sfxSlider->gameObject());
    app.input().tap({bar.x + bar.width * 0.25f, bar.y + bar.height * 0.5f});
    app.step(2);
    EXPECT_NEAR(UserPref::getSFXVolume(), 0.25f, 0.05f);
    const int mode = UserPref::getJoystickMode();
    tap(setting->btnJoystick.get());
    EXPECT_NE(UserPref::getJoystickMode() != 0, mode != 0);
    pictures.take("settings", "TITLE_PICTURES");
    tap(setting->btnLanguage.get());
    ASSERT_TRUE(flows::settledDialog(app, title->languageDlg.get()));
    tap(title->languageDlg->btnClose.get());
    app.advance(0.5);
    EXPECT_FALSE(title->languageDlg->isVisible());
    tap(setting->btnClose.get());
    app.advance(0.5);
    EXPECT_FALSE(setting->isVisible());

    // The credits before the roll was seen: the text in a dialog.
    tap(menu->btnCredit.get());
    ASSERT_TRUE(flows::settledDialog(app, title->creditDlg.get()));
    EXPECT_FALSE(title->lblCredit->text.empty());
    pictures.take("credits_dialog", "TITLE_PICTURES");
    tap(title->creditDlg->btnClose.get());
    app.advance(0.5);

    // Play: a new game, the questionnaire and the home with the first monsters.
    ASSERT_TRUE(GameData::Instance->bNewGame);
    tap(menu->btnPlay.get());
    ASSERT_TRUE(flows::passQuestionnaire(app));
    // What the questionnaire hands over: the name, face and sign, and home behind the general effect.
    EXPECT_EQ(GameData::Instance->playerName, flows::NEW_PLAYER_NAME);
    EXPECT_EQ(GameData::Instance->playerZodiacSign, flows::QuestionnaireChoices{}.sign);
    EXPECT_EQ(SceneTransition::instance().effect(), "Transitions/blinds");
    ASSERT_TRUE(flows::tapThroughGainedMonsters(app));
    EXPECT_FALSE(GameData::Instance->monsters.empty());
    ASSERT_TRUE(GameData::save());

    // Back at the title: ready at once, no second login; Continue goes home.
    server->clearRequests();
    app.loadScene("MainScene");
    title = MainScene::Instance();
    ASSERT_TRUE(app.runUntil([&] { return title && title->isReady(); }, 2.0));
    EXPECT_TRUE(server->requests().empty());
    tap(title->BG.get());
    menu = title->mainMenuDlg.get();
    ASSERT_TRUE(flows::settledDialog(app, menu));
    EXPECT_EQ(textOf(menu->btnPlay->child("Text")), LocalizationManager::getString("S_MAIN_MENU_CONTINUE"));
    tap(menu->btnPlay.get());
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "HomeScene"; }, 3.0));

    // The console: seven taps on the copyright line.
    app.loadScene("MainScene");
    title = MainScene::Instance();
    ASSERT_TRUE(app.runUntil([&] { return title && title->isReady(); }, 2.0));
    for (int i = 0; i < MainScene::SERIAL_CLICK_COUNT; ++i) {
        tap(title->lblCopyright.get());
        app.advance(0.3);
    }
    ASSERT_TRUE(app.runUntil([&] { return title->isShowingPrompt() && !title->promptDlg->bAnimating; }, 2.0));
    EXPECT_EQ(textOf(title->promptDlg->desc.get()), "Console");
    pictures.take("console", "TITLE_PICTURES");
    title->doPromptCancel();
    app.advance(0.5);

    // Once the roll was seen, the menu's credits are the scene, which leaves to the title.
    UserPref::setDidViewCredit(true);
    tap(title->BG.get());
    menu = title->mainMenuDlg.get();
    ASSERT_TRUE(flows::settledDialog(app, menu));
    tap(menu->btnCredit.get());
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "CreditScene" && MyScene::getCurrScene(); }, 3.0));
    EXPECT_TRUE(TempData::Instance()->bShowCreditByMainMenu);
    // The roll starts after 2 s; some seconds on, its first lines are in the frame's upper half.
    app.advance(8.5);
    pictures.take("credits_scene", "TITLE_PICTURES");
    MyScene::getCurrScene()->gameObject().sendMessage("doClose");
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene"; }, 3.0));
    EXPECT_FALSE(TempData::Instance()->bShowCreditByMainMenu);

    // A later run whose device clock is 601 s off: the title stays blocked.
    ServerInfo::Reset();
    server->setTime(MyUtils::getTimestamp(MyUtils::getNowDate().addSeconds(-601)));
    app.loadScene("MainScene");
    title = MainScene::Instance();
    ASSERT_TRUE(app.runUntil([&] { return title && title->isShowingAlert() && !title->alertDlg->bAnimating; }, 8.0));
    EXPECT_EQ(textOf(title->alertDlg->desc.get()), MyScene::popupText("S_ALERT_SYSTEM_TIME_ERROR"));
    EXPECT_FALSE(title->isReady());
    pictures.take("title_blocked", "TITLE_PICTURES");
    server.syncClock();

    pictures.expectDrawn(7);
}

}  // namespace
