/*
 * Runs the two dialogs a player reaches from the title: the main menu and the settings. Neither
 * keeps state beyond its controls: what they show is read from GameData and UserPref, and a
 * player's change goes to UserPref, SoundManager or GameManager. Other dialogs are opened through
 * MainScene::Instance(), so without a live title those buttons do nothing.
 */
#include "game/frontend/MainMenuDialog.hpp"

#include "engine/platform/device.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/ui/controls.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/frontend/MainScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"

// ---------------------------------------------------------------- main menu

bool MainMenuDialog::show() {
    const bool shown = MyDialog::show();
    // Refreshed at each successful show, because bNewGame may have changed while the menu was
    // closed.
    if (shown) updateDisplay();
    return shown;
}

void MainMenuDialog::updateDisplay() {
    GameData* gd = GameData::Instance;
    // Missing game data counts as a saved game here: reset is enabled and play reads "continue";
    // doPlay() is what reports the error.
    const bool newGame = gd && gd->bNewGame;
    if (newGame) disableButton(btnReset.get(), true);
    else enableButton(btnReset.get(), true);
    // Play is enabled again in case a tap that changed no scene disabled it.
    enableButton(btnPlay.get(), true);
    MyUtils::changeChildText(btnPlay.get(),
                             LocalizationManager::getString(newGame ? "S_MAIN_MENU_NEW_GAME" : "S_MAIN_MENU_CONTINUE"));
}

void MainMenuDialog::doPlay() {
    GameData* gd = GameData::Instance;
    if (!gd) {
        alert("S_ALERT_INTERNAL_ERROR_SHORT");
        SoundManager::playErrorBig();
        return;
    }
    // The pressed button takes no second tap: one scene change per press.
    eng::GameObject* pressed = MyUtils::getSelectedGUI();
    if (pressed && pressed->get<MyButton>()) disableButton(pressed, true);
    if (gd->bNewGame) {
        GameManager::changeSceneWithGeneralEffect("QuestionnaireScene");
        return;
    }
    // loadState() gets the first chance to choose the scene; HomeScene opens only when it returns
    // false or the dialog's scene is no BaseScene.
    auto* base = dynamic_cast<BaseScene*>(scene.get());
    if (!base || !base->loadState()) GameManager::changeSceneWithGeneralEffect("HomeScene");
}

void MainMenuDialog::doReset() {
    // The answer may come after the dialog is gone, so the Ref is tested then. The reset and its
    // sound don't need the dialog and run before that test.
    eng::Ref<MainMenuDialog> self(this);
    confirm("S_CONFIRM_RESET_GAME_DATA", [self] {
        GameManager::resetData(false);
        SoundManager::play("reset_sound");
        if (!self) return;
        self->updateDisplay();
        self->alert("S_ALERT_RESET_GAME_DATA_DONE");
    });
}

void MainMenuDialog::doCredit() {
    MainScene* title = MainScene::Instance();
    // While the stored flag says the credits were not viewed, they open as a dialog over the
    // title; after that the button leads to the credits scene.
    if (!UserPref::getDidViewCredit()) {
        if (title) title->showCreditDialog();
        return;
    }
    // Set before the scene change, so the flag is in place by the time the credits scene starts.
    if (TempData* td = TempData::Instance()) td->bShowCreditByMainMenu = true;
    if (title) title->goCreditScene();
    else GameManager::changeSceneWithGeneralEffect("CreditScene");
}

void MainMenuDialog::doSetting() {
    if (MainScene* title = MainScene::Instance()) title->showSettingDialog();
}

void MainMenuDialog::doExit() {
    confirm("S_CONFIRM_EXIT_APP", [] { eng::Device::current().quit(); });
}

// Hands over the base's refs, then each Ref this class declares; a new Ref field needs its own
// line here.
void MainMenuDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(btnPlay);
    v(btnReset);
    v(btnSetting);
    v(btnCredit);
    v(btnLogin);
    v(btnRegister);
}

// ---------------------------------------------------------------- settings

void SettingDialog::onCreate() {
    MyDialog::onCreate();
    updateJoystickButton();
    // Set without notifying: the stored values need no storing again.
    if (sfxSlider) sfxSlider->setValueSilently(UserPref::getSFXVolume());
    if (bgmSlider) bgmSlider->setValueSilently(UserPref::getBGMVolume());
}

void SettingDialog::updateJoystickButton() {
    const std::string state = LocalizationManager::getString(UserPref::getJoystickMode() != 0 ? "S_TOGGLE_ON" : "S_TOGGLE_OFF");
    MyUtils::changeChildText(btnJoystick.get(), LocalizationManager::getString("S_JOYSTICK") + ": " + state);
}

void SettingDialog::doSwitchJoystick() {
    // Any mode but 0 counts as on, so a stored 2 would switch to 0 and the next press to 1.
    UserPref::setJoystickMode(UserPref::getJoystickMode() == 0 ? 1 : 0);
    updateJoystickButton();
}

void SettingDialog::onChangeSFXVolume() {
    if (sfxSlider) SoundManager::setSFXVolume(sfxSlider->value);
}

void SettingDialog::onChangeBGMVolume() {
    if (bgmSlider) SoundManager::setBGMVolume(bgmSlider->value);
}

void SettingDialog::doLanguage() {
    if (MainScene* title = MainScene::Instance()) title->showLanguageDialog();
}

std::string SettingDialog::getContactURL(int contactType) {
    // Without the encoding, a "&" or "+" inside a value, such as an e-mail address, would split or
    // alter the query.
    auto enc = [](std::string_view s) { return eng::HttpClient::percentEncode(s); };
    std::string url = ConnManager::getServerSiteURL() + "/contact?lang=" + enc(UserPref::getLanguageCode()) +
                      "&os_version=" + enc(MyUtils::getOSVersion()) + "&app_version=" + enc(MyUtils::getCurrVersion()) +
                      "&contact_type=" + enc(std::to_string(contactType));
    if (std::optional<std::string> uid = UserPref::getUserId()) url += "&email=" + enc(*uid);
    return url;
}

void SettingDialog::doContact(int contactType) { MyUtils::openURL(getContactURL(contactType)); }

void SettingDialog::doGoToFacebookPage() { MyUtils::openURL(std::string(Const::FB_PAGE_URL)); }

void SettingDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(btnLanguage);
    v(btnContact);
    v(btnJoystick);
    v(sfxSlider);
    v(bgmSlider);
}
