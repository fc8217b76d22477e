#pragma once
// The title with its real account and language dialogs, the loopback game server behind
// them, and what a player sees and hears: the alert's and the confirmation's texts, the sounds
// played, the requests that reached the server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_app.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/AccountDialogs.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/frontend/MainScene.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "tests/game/frontend/LoopbackServerSupport.hpp"

namespace account_test {

// A saved state that reads, with money to tell it apart from the local one.
inline eng::Json cloudState(int money) {
    eng::Json j = *eng::Json::parse(GameData::getJsonString());
    j.set("money", eng::Json(money));
    return j;
}

struct TitleFixture : ::testing::Test {
    eng::TestApp app;
    LoopbackServer server;
    MainScene* title = nullptr;
    LoginDialog* login = nullptr;
    RegisterDialog* reg = nullptr;
    std::vector<std::string> sounds;

    // A fixture that sets the server up first clears this and calls loadTitle itself.
    bool bStartTitleInSetUp = true;

    void SetUp() override {
        UserPref::setLanguageCode("en", true);
        SoundManager::setListener([this](const std::string& name, bool) { sounds.push_back(name); });
        if (!bStartTitleInSetUp) return;
        loadTitle();
        ASSERT_NE(title, nullptr);
        // The title asks for the service information first; the dialogs' own requests follow it.
        ASSERT_TRUE(app.runUntil([&] { return title->isReady(); }, 8.0));
        server->clearRequests();
    }
    // The title loaded and started; its talk with the server has begun.
    void loadTitle() {
        app.loadScene("MainScene");
        app.step(3);
        title = MainScene::Instance();
        if (!title) return;
        login = title->loginDlg.get();
        reg = title->registerDlg.get();
        EXPECT_TRUE(login && reg && title->languageDlg);
    }
    void TearDown() override { SoundManager::setListener(nullptr); }

    bool heard(const std::string& name) const {
        for (const std::string& s : sounds)
            if (s == name) return true;
        return false;
    }
    static std::string popup(const std::string& key, std::string arg = {}) {
        if (arg.empty()) return LocalizationManager::getString("Popup/" + key);
        return LocalizationManager::getString("Popup/" + key, {arg});
    }
    static std::string textOf(const eng::GameObject* g) {
        const eng::Text* t = g ? g->get<eng::Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }
    // The alert's text once it is up (closed after reading); "<no alert>" when none came within 2 s.
    std::string takeAlert() {
        if (!app.runUntil([&] { return title->isShowingAlert() && !title->alertDlg->bAnimating; }, 2.0))
            return "<no alert>";
        std::string text = textOf(title->alertDlg->desc.get());
        title->alertDlg->doOkay();
        app.advance(0.5);
        return text;
    }
    std::string confirmText() {
        if (!app.runUntil([&] { return title->isShowingConfirm() && !title->confirmDlg->bAnimating; }, 2.0))
            return "<no confirmation>";
        return textOf(title->confirmDlg->desc.get());
    }
    void answerConfirm(bool ok) {
        if (ok) title->doConfirmOkay();
        else title->doConfirmCancel();
        app.advance(0.5);
    }
    // Until the dialogs' request has its reply (the time-out takes a little over 7 s).
    void settle(const std::function<bool()>& done) { app.runUntil(done, 8.0); }
    size_t requestsTo(const std::string& path) {
        size_t n = 0;
        for (const auto& r : server->requests())
            if (r.path == path) ++n;
        return n;
    }
    // The login form shown, filled and submitted; frames until the reply (or none) has come.
    void loginWith(const std::string& email, const std::string& pwd) {
        title->showLoginDialog(true);
        app.advance(0.5);
        login->emailInputer->setText(email);
        login->pwdInputer->setText(pwd);
        login->doLogin(true);
        settle([&] { return !login->isRequesting(); });
    }
    // With expectRequest, frames until the request went out and its reply's alert is up.
    void registerWith(const std::string& email, const std::string& pwd, const std::string& cfm,
                      bool expectRequest = true) {
        reg->show();
        app.advance(0.5);
        reg->emailInputer->setText(email);
        reg->pwdInputer->setText(pwd);
        reg->cfmInputer->setText(cfm);
        const size_t before = requestsTo("/player/register");
        reg->doRegister();
        if (expectRequest) settle([&] { return requestsTo("/player/register") > before && title->isShowingAlert(); });
        else app.step();
    }
    void addAccount(const std::string& uid, const std::string& pwd, bool verified,
                    std::optional<eng::Json> save = std::nullopt) {
        server->addAccount({uid, GameManager::generatePlayerToken(uid, pwd), GameManager::getDeviceId(false), verified,
                            std::move(save)});
    }
};

}  // namespace account_test
