#pragma once
// Waits for the title scene: "MainScene" with the account and language dialogs it owns and the
// four operations of it those dialogs call. Until the title itself is built, the operations only
// record that they were asked (and the login and registration openers show their dialog), so the
// dialogs can be walked on the stand-in title. The title's own work replaces this file.
#include <vector>

#include "engine/core/object.hpp"
#include "game/scene/BaseScene.hpp"

class LoginDialog;
class RegisterDialog;
class LanguageDialog;

class MainScene : public eng::ComponentT<MainScene, BaseScene> {
public:
    eng::Ref<RegisterDialog> registerDlg;
    eng::Ref<LoginDialog> loginDlg;
    eng::Ref<LanguageDialog> languageDlg;

    // The live title scene; none when none exists.
    static MainScene* Instance();

    // What was asked, in order.
    int userPanelUpdates = 0;
    int mainMenuShows = 0;
    std::vector<bool> loginDialogShows;  // each call's bDisplayNonLogined
    int registerDialogShows = 0;

    virtual void updateUserPanel();
    virtual void showMainMenu();
    // Opens the login dialog unless it is visible.
    virtual void showLoginDialog(bool bDisplayNonLogined);
    virtual void showRegisterDialog();
    // The "User" button of the stand-in title.
    void doTriggerLoginDialog() { showLoginDialog(false); }

    void onCreate() override;
    void onDestroyed() override;
    void visitRefs(const eng::RefVisitor& v) override;

    ENG_MESSAGES(MainScene, BaseScene, ENG_MSG(doTriggerLoginDialog))
};
