/*
 * Publishes the live title scene through one file-wide reference, hands itself to the dialogs it
 * owns, and counts or lists what they ask of it. onCreate sets the reference and onDestroyed
 * clears it.
 */
#include "game/frontend/PendingTitleScene.hpp"

#include "game/frontend/AccountDialogs.hpp"
#include "game/frontend/LanguageDialog.hpp"

namespace {
eng::Ref<MainScene> g_title;
}

MainScene* MainScene::Instance() { return g_title.get(); }

void MainScene::onCreate() {
    BaseScene::onCreate();
    g_title = this;
    for (MyDialog* d : {static_cast<MyDialog*>(registerDlg.get()), static_cast<MyDialog*>(loginDlg.get()),
                        static_cast<MyDialog*>(languageDlg.get())})
        if (d) {
            // Made before this controller existed, they could not find their scene themselves.
            d->scene = this;
            setupDialog(d);
        }
}

void MainScene::onDestroyed() {
    // Cleared if it still points here: a title destroyed after its successor was created must not
    // wipe the successor's entry.
    if (g_title.get() == this) g_title.reset();
    BaseScene::onDestroyed();
}

void MainScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(registerDlg);
    v(loginDlg);
    v(languageDlg);
}

void MainScene::updateUserPanel() { ++userPanelUpdates; }

void MainScene::showMainMenu() { ++mainMenuShows; }

void MainScene::showLoginDialog(bool bDisplayNonLogined) {
    // Recorded before the visibility test, so a request that opens nothing is listed too.
    loginDialogShows.push_back(bDisplayNonLogined);
    if (loginDlg && !loginDlg->isVisible()) loginDlg->show(bDisplayNonLogined);
}

void MainScene::showRegisterDialog() {
    ++registerDialogShows;
    if (registerDlg) registerDlg->show();
}
