// A first start as a player goes through it, against the loopback game server: the language
// question in the loading scene, the title, the login dialog from "User", the guest, then an
// account registered, verified by the server and logged into, which brings the cloud copy. The
// language, login (both panels) and registration dialogs are pictured on the way.
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/text.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/AccountDialogs.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/frontend/MainScene.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/flows/FramePictures.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"

using namespace eng;

namespace {

struct Player {
    TestApp& app;
    void tap(GameObject* g) {
        ASSERT_NE(g, nullptr);
        app.input().tap(MyUtils::getRectArea(g).center());
        app.step(2);
    }
    bool settled(MyDialog* d) {
        return app.runUntil([&] { return d->isVisible() && !d->isAnimating(); }, 2.0);
    }
    // The alert's text, closed by its button.
    std::string closeAlert(MyScene* s) {
        if (!app.runUntil([&] { return s->isShowingAlert() && !s->alertDlg->bAnimating; }, 8.0)) return "<no alert>";
        const Text* t = s->alertDlg->desc ? s->alertDlg->desc->get<Text>() : nullptr;
        std::string text = t ? t->text : std::string();
        s->alertDlg->doOkay();
        app.advance(0.5);
        return text;
    }
};

TEST(AccountFlow, AFirstStartChoosesEnglishPlaysAsGuestThenRegistersAndLogsIntoItsCloudCopy) {
    TestOptions opt;
    opt.firstScene = "LoadingScene";
    TestApp app(opt);
    LoopbackServer server;
    ASSERT_TRUE(server.started);
    flows::FramePictures pictures;
    Player p{app};

    // The language question: the network is up, yet the built-in list shows and nothing masks it.
    ASSERT_NE(LoadingScene::Instance(), nullptr);
    LanguageDialog* lang = LoadingScene::Instance()->languageDlg.get();
    ASSERT_NE(lang, nullptr);
    ASSERT_TRUE(app.runUntil([&] { return lang->isVisible() && !lang->isAnimating(); }, 6.0));
    app.step(2);
    EXPECT_FALSE(lang->btnClose->activeSelf());
    EXPECT_FALSE(lang->mask->activeSelf());
    ASSERT_NE(lang->displayPanel->child("en"), nullptr);
    ASSERT_NE(lang->displayPanel->child("zh-TW"), nullptr);
    pictures.take("language_dialog", "ACCOUNT_PICTURES");
    p.tap(lang->displayPanel->child("en"));
    EXPECT_EQ(UserPref::getLanguageCode(), "en");
    EXPECT_FALSE(LoadingScene::Instance()->isShowingConfirm());
    ASSERT_TRUE(app.runUntil([&] { return app.currentScene() == "MainScene" && MainScene::Instance(); }, 3.0));

    // The title; the guest needs no server.
    MainScene* title = MainScene::Instance();
    app.step(3);
    // Once the title is ready, a tap on it opens the login form: nobody is logged in.
    ASSERT_TRUE(app.runUntil([&] { return title->isReady(); }, 8.0));
    server->clearRequests();
    p.tap(title->BG.get());
    LoginDialog* login = title->loginDlg.get();
    ASSERT_TRUE(p.settled(login));
    EXPECT_TRUE(login->content->activeSelf());
    pictures.take("login_form", "ACCOUNT_PICTURES");
    p.tap(login->btnGuestLogin.get());
    EXPECT_TRUE(GameManager::isGuestPlayer());
    EXPECT_TRUE(server->requests().empty());
    app.advance(0.5);
    EXPECT_TRUE(title->mainMenuDlg->isVisible());

    // Registered with this progress: it becomes the account's cloud copy.
    GameData::Instance->money = 2468;
    title->showRegisterDialog();
    RegisterDialog* reg = title->registerDlg.get();
    ASSERT_TRUE(p.settled(reg));
    EXPECT_TRUE(reg->btnChangeLogin->activeSelf());
    reg->emailInputer->setText("Dana@Example.com");
    reg->pwdInputer->setText("open-sesame");
    reg->cfmInputer->setText("open-sesame");
    pictures.take("register_dialog", "ACCOUNT_PICTURES");
    p.tap(reg->btnSubmit.get());
    EXPECT_EQ(p.closeAlert(title), MyScene::popupText("S_ALERT_REGISTER_USER_SUCCESS"));
    ASSERT_TRUE(p.settled(login));
    EXPECT_TRUE(login->contentForLogined->activeSelf());
    EXPECT_TRUE(login->btnCheckVerifyStatus->activeSelf());
    pictures.take("login_panel", "ACCOUNT_PICTURES");

    // The mail's link, then a login on this device: the cloud copy replaces the local progress.
    server->setVerified("dana@example.com", true);
    GameData::Instance->money = 1;
    login->hide(MyDialog::AnimationMode::Immediately);
    app.step();
    title->showLoginDialog(true);
    ASSERT_TRUE(p.settled(login));
    login->emailInputer->setText("dana@example.com");
    login->pwdInputer->setText("open-sesame");
    p.tap(login->btnSubmit.get());
    EXPECT_EQ(p.closeAlert(title), MyScene::popupText("S_ALERT_LOGIN_SUCCESS"));
    EXPECT_TRUE(GameManager::isRegisteredPlayer());
    ASSERT_NE(GameData::Instance, nullptr);
    EXPECT_EQ(GameData::Instance->money, 2468);

    pictures.expectDrawn(4);
}

}  // namespace
