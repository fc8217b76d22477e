/*
 * Takes the title from its creation to the player's first tap. onStart() ties the dialogs to the
 * scene and starts a chain of callbacks: service information, clock, version, then the guest or
 * the login flow. The busy mask is the state these steps share: it goes up when a request starts,
 * stays up after a connection error, and comes down when a flow ends. doReconnect() starts the
 * chain again from its beginning. Server replies hold a Ref to the scene and are dropped when it
 * is gone.
 */
#include "game/frontend/MainScene.hpp"

#include "engine/codec/utf.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/CommonConst.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ADManager.hpp"
#include "game/frontend/AccountDialogs.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/frontend/ServerInfo.hpp"
#include "game/scene/MyDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyObject.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TempObject.hpp"

namespace {
// The one live title behind Instance(), entered by onCreate() and cleared by onDestroyed().
eng::Ref<MainScene> g_title;

bool visible(MyDialog* d) { return d && d->isVisible(); }

void setActive(eng::GameObject* g, bool on) {
    if (g) g->setActive(on);
}
}  // namespace

MainScene* MainScene::Instance() { return g_title.get(); }

void MainScene::onCreate() {
    BaseScene::onCreate();
    if (g_title && g_title.get() != this) {
        // One title at a time: the second removes itself.
        eng::destroy(&gameObject());
        return;
    }
    g_title = this;
    setActive(busyMask.get(), false);
    setActive(btnReconnect.get(), false);
    if (ADManager* ad = ADManager::Instance()) ad->init();
    // Developer mode goes off each time a title is made, so it does not outlast a return to the
    // title.
    UserPref::setDeveloperMode(false);
}

void MainScene::onDestroyed() {
    // A second title that removed itself in onCreate() passes through here too; the test keeps it
    // from clearing the first one's entry.
    if (g_title.get() == this) g_title.reset();
    BaseScene::onDestroyed();
}

void MainScene::visitRefs(const eng::RefVisitor& v) {
    BaseScene::visitRefs(v);
    v(BG);
    v(lblDisplayMessage);
    v(mainMenuDlg);
    v(settingDlg);
    v(creditDlg);
    v(registerDlg);
    v(loginDlg);
    v(languageDlg);
    v(reqPermissionDlg);
    v(lblCredit);
    v(lblVersion);
    v(lblCopyright);
    v(userPanel);
    v(lblUser);
    v(btnRegisterAccount);
    v(busyMask);
    v(btnReconnect);
}

void MainScene::onStart() {
    BaseScene::onStart();
    if (BG) {
        // Every type but Normal gets the wide picture and the WIDE3 size. Sprite and rectangle
        // follow the same flag; a mismatch would distort the picture.
        const bool normal = GameManager::getResolutionType() == CommonConst::ResolutionType::Normal;
        const CommonConst::Resolution res =
            normal ? CommonConst::DEFAULT_RESOLUTION_NORMAL : CommonConst::DEFAULT_RESOLUTION_WIDE3;
        if (auto* img = BG->get<eng::Image>())
            img->sprite = MyUtils::getSpriteFromFile(normal ? "bg_main" : "bg_main_wide", "Backgrounds");
        if (eng::UiRect* rect = eng::uiRectOf(*BG)) rect->setSizeDelta({float(res.width), float(res.height)});
    }
    for (MyDialog* d : std::initializer_list<MyDialog*>{mainMenuDlg.get(), settingDlg.get(), creditDlg.get(),
                                                        registerDlg.get(), loginDlg.get(), languageDlg.get(),
                                                        reqPermissionDlg.get()})
        if (d) {
            // Made before this controller existed, they could not find their scene themselves.
            d->scene = this;
            setupDialog(d);
        }
    if (lblVersion) lblVersion->text = "v" + MyUtils::getCurrVersion();
    updateUserPanel();
    // Comes last because it can finish at once and open the title to taps, which need the dialogs
    // set up above. Unforced, so a return to the title with a connected server skips the chain.
    processGetServerInfo(false);
}

// ---------------------------------------------------------------- server checks

void MainScene::processGetServerInfo(bool bForce) {
    // bForce runs the chain even when the server already counts as connected. doReconnect() needs
    // that after a failed login: the shortcut below would lift the mask without logging in.
    ServerInfo* info = ServerInfo::Instance();
    if (info && info->isConnected() && !bForce) {
        // Back at the title later in the run: everything was asked already.
        setBusy(false);
        showDisplayMessage();
        return;
    }
    eng::Ref<MainScene> self(this);
    _processGetServerInfo([self] {
        if (!self) return;
        if (GameManager::isRegisteredPlayer()) self->processLoginFlow();
        else self->processGuestFlow();
    });
}

void MainScene::_processGetServerInfo(std::function<void()> next) {
    if (!MyUtils::isNetworkAvailable()) {
        // Nothing is running yet, but the mask keeps isReady() false until a reconnect succeeds.
        setBusy(true);
        showConnectionError();
        return;
    }
    // The indicator, the alert mask and the text block go up together; onServiceInfo() takes all
    // three down before it looks at the result, so no outcome leaves one behind.
    showLoadingIndicator(2, true);
    showAlertMask();
    showAnimatingTextMaskBlock("Connecting", 220, false);
    setBusy(true);
    eng::Ref<MainScene> self(this);
    ConnManager* conn = ConnManager::Instance();
    if (!conn) return;
    conn->loadServiceInfo(GameManager::getPlatform(),
                          [self, next](bool result, int, const std::optional<eng::Json>& data) {
                              if (self) self->onServiceInfo(result, data, next);
                          });
}

void MainScene::onServiceInfo(bool result, const std::optional<eng::Json>& data, const std::function<void()>& next) {
    hideLoadingIndicator();
    hideAlertMask();
    hideAnimatingTextMaskBlock();
    ServerInfo* info = ServerInfo::Instance();
    // A failed request, an empty reply, a missing ServerInfo and a reply that does not parse all
    // end the same way: next is not called, the mask stays up and the reconnect button appears.
    // Parsing stands last because it needs the other three.
    if (!result || !data || !info || !info->parseJSONFromServer(*data)) {
        showConnectionError();
        return;
    }
    info->Info();
    if (GameData* gd = GameData::Instance) {
        gd->systemTimeAdjustment = MyUtils::getElapsedSeconds(info->systemTime);
        // With a wrong clock the chain ends here: next is not called, so neither flow runs and the
        // mask stays up.
        if (gd->isSystemTimeError()) {
            gd->resetPartialDataByErrorSystemTime();
            alert("S_ALERT_SYSTEM_TIME_ERROR");
            SoundManager::playErrorBig();
            return;
        }
    }
    // No version in the reply, or one not higher than the running one, goes straight on to next.
    if (info->version && GameManager::isHigherVersion(info->version, MyUtils::getCurrVersion()))
        processUpgradeVersionFlow(next);
    else if (next)
        next();
}

void MainScene::processUpgradeVersionFlow(const std::function<void()>& next) {
    ServerInfo* info = ServerInfo::Instance();
    const std::string version = info && info->version ? *info->version : std::string();
    // A forced update never calls next: the alert only leads to the app's page, and the title
    // stays masked.
    if (info && info->bForceUpdate) {
        alert(LocalizationManager::getString("Popup/S_ALERT_UPGRADE_APP_VERSION", {version}),
              [] { GameManager::openAppURL(); });
        return;
    }
    // The first callback is the player's yes, the second the no. Only declining continues the
    // chain; accepting opens the app's page and leaves the title masked.
    confirm(LocalizationManager::getString("Popup/S_CONFIRM_UPGRADE_APP_VERSION", {version}),
            [] { GameManager::openAppURL(); },
            [next] {
                if (next) next();
            });
}

void MainScene::processGuestFlow() {
    if (TempData* td = TempData::Instance()) td->bDidLoginAccount = true;
    if (GameData* gd = GameData::Instance) gd->maxActiveCompanions = 3;
    setBusy(false);
    showDisplayMessage();
}

void MainScene::processLoginFlow() {
    TempData* td = TempData::Instance();
    if (td && td->bDidLoginAccount) {
        // Logged in earlier in this run: the title is ready as it was.
        setBusy(false);
        showDisplayMessage();
        return;
    }
    // Asked again although the service information has just arrived, since the network can drop
    // between the two requests. The mask from the first request is still up.
    if (!MyUtils::isNetworkAvailable()) {
        logWarning("network is not available.");
        showConnectionError();
        return;
    }
    showLoadingIndicator(2, true);
    showAlertMask();
    showAnimatingTextMaskBlock("Logining", 200, false);
    setBusy(true);
    ConnManager* conn = ConnManager::Instance();
    if (!conn) return;
    eng::Ref<MainScene> self(this);
    // A missing id or token goes out as an empty string instead of stopping the login here.
    conn->loginUser(UserPref::getUserId().value_or(""), UserPref::getToken().value_or(""), GameManager::getPlatform(),
                    true, [self](bool result, int respCode, const std::optional<eng::Json>& data) {
                        if (self) self->onLoginReply(result, respCode, data);
                    });
}

void MainScene::onLoginReply(bool result, int respCode, const std::optional<eng::Json>& data) {
    hideLoadingIndicator();
    hideAlertMask();
    hideAnimatingTextMaskBlock();
    if (result) {
        if (TempData* td = TempData::Instance()) td->bDidLoginAccount = true;
        // Only a 1 in an object reply counts as verified; a reply without data leaves the player
        // unverified. A true value therefore also proves that data exists, which the block below
        // relies on.
        const bool verified = data && data->isObject() && (*data)["verified"].asInt() == 1;
        UserPref::setVerified(verified);
        if (verified) {
            bool readFailed = false;
            // Only an object that parseJsonData() refuses counts as a failed read. A reply with no
            // data, or with data that is no object, keeps the local state and ends in the success
            // message.
            if (data->has("data")) {
                const eng::Json& cloud = (*data)["data"];
                if (!cloud.isObject()) logWarning("the login reply's data is not an object and is ignored");
                // The local state stays current when the cloud copy does not read.
                else if (!GameData::parseJsonData(cloud)) readFailed = true;
            }
            if (readFailed) {
                alert(LocalizationManager::getString("Popup/S_ALERT_READ_RECORD_FAILED", {"-1"}));
                SoundManager::playError();
            } else {
                growl("S_GROWL_RETRIEVE_GAME_DATA_SUCCESSFULLY");
                SoundManager::playBeep(1);
            }
        } else {
            // An unverified player is logged in, but no cloud data is read, and doClickBg() opens
            // the login dialog instead of the main menu.
            growl("S_ALERT_EMAIL_NOT_VERIFIED");
            SoundManager::playBeep(2);
        }
        setBusy(false);
        showDisplayMessage();
        return;
    }
    // An unknown code is treated as connection trouble, not as a refusal: the stored id and token
    // are kept, so a reconnect can use them again. The codes below lead to a logout.
    if (respCode == ConnManager::RESP_CODE_UNKNOWN) {
        showConnectionError();
        return;
    }
    if (respCode == ConnManager::RESP_CODE_INVALID_DEVICE_ID) alert("S_ALERT_ANOTHER_DEVICE_LOGINED");
    else if (respCode == ConnManager::RESP_CODE_USER_NOT_EXISTED) alert("S_ALERT_NO_PLAYER_DATA");
    else alert(LocalizationManager::getString("Popup/S_ALERT_LOGIN_FAILED", {std::to_string(respCode)}));
    // Cleared before updateUserPanel(), which reads the stored id and the guest state and must
    // find the player logged out.
    UserPref::setUserId(std::nullopt);
    UserPref::setToken(std::nullopt);
    UserPref::setVerified(false);
    updateUserPanel();
    setBusy(false);
    setActive(btnReconnect.get(), false);
    SoundManager::playErrorBig();
    // Logged out, the title takes taps again.
    showDisplayMessage();
}

void MainScene::showConnectionError() {
    alert("S_ALERT_CONNECTION_ERROR");
    setActive(btnReconnect.get(), true);
    SoundManager::playErrorBig();
}

void MainScene::doReconnect() {
    // Hidden before the check, not after: without a network processGetServerInfo() fails at once
    // and shows the button again, and a later hide would take it away.
    setActive(btnReconnect.get(), false);
    processGetServerInfo(true);
}

// Raising the mask hides the display message, but lowering it does not bring the message back;
// callers follow setBusy(false) with showDisplayMessage().
void MainScene::setBusy(bool busy) {
    if (!busyMask) return;
    busyMask->setActive(busy);
    if (busy) hideDisplayMessage();
}

bool MainScene::isReady() const {
    ServerInfo* info = ServerInfo::Instance();
    return info && info->isConnected() && !(busyMask && busyMask->activeSelf());
}

void MainScene::showDisplayMessage() {
    eng::GameObject* msg = lblDisplayMessage.get();
    if (!msg) return;
    msg->setActive(true);
    // A blink from an earlier call may still be running; it is stopped first so that two do not
    // drive the same opacity.
    if (auto* host = msg->get<TempObject>()) host->stopAllRoutines();
    MyUtils::setOpacity(msg, 0);
    MyUtils::blink(msg, 0, 1);
}

void MainScene::hideDisplayMessage() {
    eng::GameObject* msg = lblDisplayMessage.get();
    if (!msg) return;
    if (auto* host = msg->get<TempObject>()) host->stopAllRoutines();
    msg->setActive(false);
}

// ---------------------------------------------------------------- taps

void MainScene::doClickBg() {
    ServerInfo* info = ServerInfo::Instance();
    if (!info || !info->isConnected()) return;
    // Taken before anything closes, so the size tells how many dialogs were up at the tap. With
    // one, closing it leaves the bare title and the message returns; with the settings over the
    // main menu there are two, and the message stays hidden.
    const std::vector<MyDialog*> dialogs = getCurrVisibleDialogs();
    if (dialogs.empty()) {
        // The main menu needs both a stored user id and a verified account; anyone else gets the
        // login dialog.
        if (!UserPref::getUserId() || !UserPref::isVerified()) {
            showLoginDialog(false);
        } else {
            showMainMenu();
            SoundManager::playClick(2);
        }
        hideDisplayMessage();
        return;
    }
    escapeLastVisibleDialog();
    if (dialogs.size() == 1) showDisplayMessage();
}

void MainScene::doClickUserPanel() {
    ServerInfo* info = ServerInfo::Instance();
    if (!info || !info->isConnected()) return;
    if (visible(mainMenuDlg.get())) mainMenuDlg->hide(MyDialog::AnimationMode::Unknown);
    showLoginDialog(false);
}

void MainScene::doRegisterOfficialUser() {
    if (visible(mainMenuDlg.get())) mainMenuDlg->hide(MyDialog::AnimationMode::Unknown);
    if (visible(loginDlg.get())) loginDlg->hide(MyDialog::AnimationMode::Unknown);
    showRegisterDialog();
}

// Works on decoded characters, so a multi-byte one becomes a single star and is never cut:
// "anna@x" has six and becomes "a****x". Ids of one or two characters, and text that does not
// decode, come back unchanged.
std::string MainScene::maskUserId(const std::string& uid) {
    const std::optional<std::u32string> chars = eng::utf::decode(uid);
    if (!chars || chars->size() <= 2) return uid;
    std::u32string masked(chars->size(), U'*');
    masked.front() = chars->front();
    masked.back() = chars->back();
    return eng::utf::encode(masked);
}

void MainScene::updateUserPanel() {
    // One flag sets all the controls: a guest sees the register button and a panel that takes no
    // taps, others see their masked id and a panel that does. The id text is left alone for a
    // guest, as its label is hidden.
    const bool guest = GameManager::isGuestPlayer();
    if (lblUser) {
        if (!guest) MyUtils::changeText(lblUser.get(), maskUserId(UserPref::getUserId().value_or("")));
        lblUser->setActive(!guest);
    }
    if (userPanel)
        if (auto* btn = userPanel->get<MyButton>()) btn->interactable = !guest;
    setActive(btnRegisterAccount.get(), guest);
}

// ---------------------------------------------------------------- dialogs

void MainScene::showLoginDialog(bool bDisplayNonLogined) {
    if (loginDlg && !loginDlg->isVisible()) loginDlg->show(bDisplayNonLogined);
}

void MainScene::showRegisterDialog() {
    if (registerDlg) registerDlg->show();
}

void MainScene::showMainMenu() {
    if (mainMenuDlg) mainMenuDlg->show();
}

void MainScene::showSettingDialog() {
    if (settingDlg) settingDlg->show();
}

void MainScene::showLanguageDialog() {
    if (languageDlg) languageDlg->show();
}

void MainScene::showCreditDialog() {
    if (!creditDlg) return;
    // The text is read at the first opening and kept in the label; while the label is blank, each
    // opening tries again.
    if (lblCredit && MyUtils::trimWhiteSpace(lblCredit->text).empty()) {
        std::optional<std::string> text = MyUtils::readResFile("Data/credit", true);
        // A missing text rolls empty; the warning is the resource loader's.
        lblCredit->text = text.value_or("");
    }
    // The dialog is made active while the text is measured and then put back, so show() finds it
    // in the state it was in. The panel gets 150 more than the text: a height of 2000 gives 2150.
    eng::GameObject& obj = creditDlg->gameObject();
    const bool wasActive = obj.activeSelf();
    obj.setActive(true);
    const float h = lblCredit ? lblCredit->preferredHeight() : 0;
    creditDlg->setDisplayPanelHeight(h + 150);
    obj.setActive(wasActive);
    creditDlg->show();
    // Rewinds the panel, so a second opening does not start where the last one stopped.
    creditDlg->resetDisplayPanelPosition();
}

std::vector<MyDialog*> MainScene::getCurrVisibleDialogs() {
    std::vector<MyDialog*> out = BaseScene::getCurrVisibleDialogs();
    // A dialog stands after the one it is opened from: settings and credits after the main menu,
    // register after login, language after settings. Keep that order when adding one, so that the
    // last entry is not a parent of another open dialog.
    for (MyDialog* d : std::initializer_list<MyDialog*>{mainMenuDlg.get(), settingDlg.get(), creditDlg.get(),
                                                        loginDlg.get(), registerDlg.get(), languageDlg.get(),
                                                        reqPermissionDlg.get()})
        if (visible(d)) out.push_back(d);
    return out;
}

// Dialogs opened from a closing one go with it: the main menu takes the settings and the credits,
// the settings take the language choice.
void MainScene::dialogWillHide(MyDialog* dlg) {
    BaseScene::dialogWillHide(dlg);
    if (!dlg) return;
    if (dlg == mainMenuDlg.get()) {
        if (visible(settingDlg.get())) settingDlg->hide(MyDialog::AnimationMode::Unknown);
        if (visible(creditDlg.get())) creditDlg->hide(MyDialog::AnimationMode::Unknown);
    } else if (dlg == settingDlg.get()) {
        if (visible(languageDlg.get())) languageDlg->hide(MyDialog::AnimationMode::Unknown);
    }
}

// ---------------------------------------------------------------- storage permission

void MainScene::doRequestPermission() {
    eng::Ref<MainScene> self(this);
    // Each answer names one permission, so the two requested here are handled separately and may
    // differ.
    eng::Device::current().requestPermissions(
        {PERMISSION_READ, PERMISSION_WRITE}, [self](const std::string& name, eng::Device::PermissionAnswer answer) {
            if (!self) return;
            switch (answer) {
                case eng::Device::PermissionAnswer::Granted:
                    log("[onPermissionGranted] ###### permissionName: " + name);
                    if (self->reqPermissionDlg) self->reqPermissionDlg->hide(MyDialog::AnimationMode::Immediately);
                    self->bHasDenyPermissionNeverAsk = false;
                    break;
                case eng::Device::PermissionAnswer::Denied:
                    log("[onPermissionDenied] ###### permissionName: " + name);
                    self->showReqPermissionDialog(false);
                    break;
                case eng::Device::PermissionAnswer::DeniedForGood:
                    log("[onPermissionDeniedAndDontAskAgain] ###### permissionName: " + name);
                    // After a refusal for good, asking again is no use, so the dialog points to
                    // the system settings instead of offering the request button.
                    self->showReqPermissionDialog(true);
                    self->bHasDenyPermissionNeverAsk = true;
                    break;
            }
        });
}

void MainScene::showReqPermissionDialog(bool bGoSetting) {
    MyDialog* dlg = reqPermissionDlg.get();
    if (!dlg) {
        logWarning("reqPermissionDlg is null!");
        return;
    }
    // Text and buttons are set on every call, even when the dialog is already up, so a later
    // answer can switch it from asking to the settings variant without a second show().
    eng::GameObject& g = dlg->gameObject();
    MyUtils::changeChildText(&g,
                             LocalizationManager::getString(bGoSetting ? "System/S_GRANT_ACCESS_DESC_GO_SETTINGS"
                                                                       : "System/S_GRANT_ACCESS_DESC"),
                             "Desc");
    setActive(g.child("Request Button"), !bGoSetting);
    setActive(g.child("Exit Button"), bGoSetting);
    setActive(g.child("Settings Button"), bGoSetting);
    if (!dlg->isVisible()) dlg->show();
}

void MainScene::doGoAndroidSettings() {
    if (!eng::Device::current().openAppSettings()) logWarning("cannot open the application's settings screen");
}

void MainScene::doExit() {
    confirm("S_CONFIRM_EXIT_APP", [] { eng::Device::current().quit(); });
}
