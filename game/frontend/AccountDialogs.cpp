#include "game/frontend/AccountDialogs.hpp"

#include <algorithm>
#include <cctype>

#include "engine/input/input.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "game/core/Const.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/frontend/ConnManager.hpp"
#include "game/frontend/MainScene.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/StringUtils.hpp"
#include "game_settings.hpp"

namespace {

// The account kept on the device goes before every login and registration, so a failed one leaves
// the device logged out.
void forgetAccount() {
    UserPref::setUserId(std::nullopt);
    UserPref::setToken(std::nullopt);
    UserPref::setVerified(false);
}

bool released(eng::Key k) { return eng::Input::keyUp(k); }

void setText(eng::GameObject* g, const std::string& text) {
    if (eng::Text* t = g ? g->get<eng::Text>() : nullptr) t->text = text;
}

void setActive(eng::GameObject* g, bool b) {
    if (g) g->setActive(b);
}

void focusOn(eng::Ref<eng::InputField>& focused, eng::InputField* field) {
    focused = field;
    if (field) eng::UiEvents::setSelected(&field->gameObject());
}

std::string fieldText(const eng::InputField* f) { return f ? f->text : std::string(); }

}  // namespace

// ---- Rules --------------------------------------------------------------------------------------

std::string AccountRules::lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool AccountRules::isValidEmail(const std::string& lowerEmail) {
    return !lowerEmail.empty() &&
           (StringUtils::isValidEmail(lowerEmail) || GameManager::isTesterUID(lowerEmail));
}

bool AccountRules::isValidPassword(const std::string& pwd) {
    return StringUtils::checkStringLength(pwd, PASSWORD_MIN, PASSWORD_MAX);
}

// ---- LoginDialog --------------------------------------------------------------------------------

void LoginDialog::onCreate() { MyDialog::onCreate(); }

void LoginDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(emailInputer), v(pwdInputer), v(btnSubmit), v(btnRegister), v(btnCantLogin), v(btnGuestLogin), v(lblErrorMsg);
    v(contentForLogined), v(btnLogout), v(btnResendCfmEmail), v(btnCheckVerifyStatus), v(lblStatus), v(focusedInputer);
}

MainScene* LoginDialog::title() const { return MainScene::Instance(); }

void LoginDialog::alert(const std::string& key) { MyDialog::alert(key); }

void LoginDialog::showErrorMessage(const std::string& key) {
    alert(key);
    SoundManager::playErrorBig();
}

bool LoginDialog::show(bool bDisplayNonLogined) {
    if (!MyDialog::show()) return false;
    updateDisplay(bDisplayNonLogined);
    return true;
}

bool LoginDialog::hide(AnimationMode mode) {
    eng::UiEvents::setSelected(nullptr);
    return MyDialog::hide(mode);
}

void LoginDialog::updateDisplay(bool bDisplayNonLogined) {
    if (bDisplayNonLogined || !UserPref::getUserId()) {
        setActive(content.get(), true);
        setActive(contentForLogined.get(), false);
        if (emailInputer) emailInputer->setText("");
        if (pwdInputer) pwdInputer->setText("");
        setActive(lblErrorMsg.get(), false);
        setActive(btnRegister.get(), true);
        focusOn(focusedInputer, emailInputer.get());
        return;
    }
    setActive(content.get(), false);
    setActive(contentForLogined.get(), true);
    const bool verified = UserPref::isVerified();
    setActive(btnResendCfmEmail.get(), !verified);
    setActive(btnCheckVerifyStatus.get(), !verified);
    const char* status = !verified                       ? "System/S_EMAIL_NOT_VERIFIED"
                         : GameManager::isGuestPlayer() ? "System/S_LOGIN_AS_GUEST"
                                                        : "System/S_EMAIL_IS_VERIFIED";
    setText(lblStatus.get(), LocalizationManager::getString(status));
}

void LoginDialog::switchFocus() {
    focusOn(focusedInputer, focusedInputer.get() == emailInputer.get() ? pwdInputer.get() : emailInputer.get());
}

void LoginDialog::onFrame() {
    MyDialog::onFrame();
    if (released(eng::Key::Tab)) switchFocus();
    // A login already on its way takes no second press: it would forget the account and send again.
    // Nor does the logged-in panel, which has no form to send: the press would only log out.
    const bool formShown = content && content->activeSelf();
    if ((released(eng::Key::Return) || released(eng::Key::KeypadEnter)) && formShown && !bRequesting &&
        !(scene && scene->isShowingAlert()))
        doLogin(true);
}

void LoginDialog::doLogin(bool bCheckDeviceId) {
    forgetAccount();
    if (MainScene* t = title()) t->updateUserPanel();
    const std::string email = AccountRules::lower(fieldText(emailInputer.get()));
    const std::string pwd = fieldText(pwdInputer.get());
    if (email.empty()) {
        logWarning("email format is invalid.");
        return;
    }
    if (!AccountRules::isValidEmail(email)) {
        showErrorMessage("S_ALERT_EMAIL_FORMAT_INVALID");
        return;
    }
    if (!AccountRules::isValidPassword(pwd)) {
        showErrorMessage("S_ALERT_PASSWORD_FORMAT_INVALID");
        return;
    }
    if (scene) {
        scene->showLoadingIndicator(2, true);
        scene->showAlertMask();
    }
    const std::string token = GameManager::generatePlayerToken(email, pwd);
    bRequesting = true;
    eng::Ref<LoginDialog> self = this;
    ConnManager::Instance()->loginUser(
        email, token, MyUtils::getPlatform(), bCheckDeviceId,
        [self, email, token](bool result, int respCode, const std::optional<eng::Json>& data) {
            if (self) self->onLoginReply(result, respCode, data, email, token);
        });
}

void LoginDialog::onLoginReply(bool result, int respCode, const std::optional<eng::Json>& data, const std::string& uid,
                               const std::string& token) {
    bRequesting = false;
    if (scene) {
        scene->hideLoadingIndicator();
        scene->hideAlertMask();
    }
    if (!result) {
        switch (respCode) {
            case ConnManager::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED:
                showErrorMessage("S_ALERT_VERIFY_ACCESS_TOKEN_FAILED");
                break;
            case ConnManager::RESP_CODE_USER_NOT_EXISTED: showErrorMessage("S_ALERT_EMAIL_NOT_EXIST"); break;
            case ConnManager::RESP_CODE_INVALID_DEVICE_ID:
                // The account is in use on another device: offered to take it over, no error sound.
                if (scene) {
                    eng::Ref<LoginDialog> self = this;
                    scene->confirm("S_CONFIRM_FORCE_LOGIN", [self] {
                        if (self) self->doLogin(false);
                    });
                }
                break;
            case ConnManager::RESP_CODE_UNKNOWN: showConnectionError(); break;
            default:
                showErrorMessage(LocalizationManager::getString("Popup/S_ALERT_LOGIN_FAILED", {std::to_string(respCode)}));
        }
        return;
    }
    UserPref::setUserId(uid);
    UserPref::setToken(token);
    if (MainScene* t = title()) t->updateUserPanel();
    const eng::Json* reply = data ? &*data : nullptr;
    const eng::Json& v = reply ? (*reply)["verified"] : eng::Json();
    const bool verified = v.kind() == eng::Json::Kind::Int && v.asInt() == 1;
    UserPref::setVerified(verified);
    bool readFailed = false;
    if (verified && reply && reply->has("data")) {
        const eng::Json& cloud = (*reply)["data"];
        if (!cloud.isObject()) logWarning("the login reply's data is not an object and is ignored");
        // The previous state stays current when the cloud copy does not read.
        else if (!GameData::parseJsonData(cloud)) readFailed = true;
    }
    hide(AnimationMode::Unknown);
    if (!scene) return;
    eng::Ref<LoginDialog> self = this;
    scene->delayProcess(0.5f, [self, verified, readFailed] {
        if (!self) return;
        if (readFailed) {
            self->alert(LocalizationManager::getString("Popup/S_ALERT_READ_RECORD_FAILED", {"-1"}));
            SoundManager::playError();
        } else if (verified) {
            self->alert("S_ALERT_LOGIN_SUCCESS");
            SoundManager::playBeep(2);
        } else {
            self->showErrorMessage("S_ALERT_EMAIL_NOT_VERIFIED");
        }
    });
}

void LoginDialog::doRegister() {
    if (UserPref::isRegisteredAccount()) {
        alert("S_ALERT_HAS_REGISTERED_IN_THIS_DEVICE");
        SoundManager::playError();
        return;
    }
    hide(AnimationMode::Unknown);
    if (MainScene* t = title()) t->showRegisterDialog();
}

void LoginDialog::doGuestLogin() {
    UserPref::setUserId(std::string(Const::GUEST_USER_ID));
    UserPref::setToken(std::string(game_settings::kGuestToken));
    if (MainScene* t = title()) t->updateUserPanel();
    UserPref::setVerified(true);
    hide(AnimationMode::Unknown);
    if (scene) scene->delayProcess(0.15f, [] {
            if (MainScene* t = MainScene::Instance()) t->showMainMenu();
        });
    SoundManager::playBeep(3);
}

void LoginDialog::doForgetPassword() {
    if (!scene) return;
    eng::Ref<LoginDialog> self = this;
    scene->prompt(LocalizationManager::getString("Popup/S_PROMPT_INPUT_EMAIL"), [self](MyPromptDialog*, const std::string& typed) {
        if (!self) return;
        // Every other path and the server use the lower-cased address.
        const std::string email = AccountRules::lower(typed);
        if (!StringUtils::isValidEmail(email)) {
            self->showErrorMessage("S_ALERT_EMAIL_FORMAT_INVALID");
            return;
        }
        self->scene->showLoadingIndicator(2, true);
        self->scene->showAlertMask();
        ConnManager::Instance()->sendForgetLoginEmail(email, [self](bool result, int respCode, const std::optional<eng::Json>&) {
            if (!self) return;
            self->scene->hideLoadingIndicator();
            self->scene->hideAlertMask();
            if (result) self->alert("S_ALERT_HAS_SENT_RESET_PWD_EMAIL");
            else if (respCode == ConnManager::RESP_CODE_NO_DATA) self->showErrorMessage("S_ALERT_EMAIL_NOT_EXIST");
            else self->showErrorMessage("S_ALERT_SEND_EMAIL_FAILED");
        });
    });
    hide(AnimationMode::Unknown);
}

void LoginDialog::doResendVerifyEmail() {
    if (!scene) return;
    eng::Ref<LoginDialog> self = this;
    confirm("S_CONFIRM_RESEND_VERIFY_EMAIL", [self] {
        if (!self) return;
        const std::optional<std::string> uid = UserPref::getUserId(), token = UserPref::getToken();
        if (!uid || !StringUtils::isValidEmail(*uid) || !token) {
            self->showErrorMessage("S_ALERT_EMAIL_FORMAT_INVALID");
            return;
        }
        self->scene->showLoadingIndicator(2, true);
        self->scene->showAlertMask();
        ConnManager::Instance()->sendVerifyEmail(*uid, *token, [self](bool result, int, const std::optional<eng::Json>&) {
            if (!self) return;
            self->scene->hideLoadingIndicator();
            self->scene->hideAlertMask();
            if (result) self->alert("S_ALERT_HAS_SENT_VERIFY_EMAIL");
            else self->showErrorMessage("S_ALERT_SEND_EMAIL_FAILED");
        });
    });
    hide(AnimationMode::Unknown);
}

void LoginDialog::doCheckVerifyStatus() {
    const std::optional<std::string> uid = UserPref::getUserId(), token = UserPref::getToken();
    if (!uid || !token) {
        showErrorMessage("S_ALERT_EMAIL_FORMAT_INVALID");
    } else if (scene) {
        scene->showLoadingIndicator(2, true);
        scene->showAlertMask();
        scene->showCheckingMaskBlock(true);
        eng::Ref<LoginDialog> self = this;
        // Asked once per press; nothing polls.
        ConnManager::Instance()->checkVerifyStatus(*uid, *token, [self](bool result, int, const std::optional<eng::Json>& data) {
            if (!self) return;
            self->scene->hideLoadingIndicator();
            self->scene->hideAlertMask();
            if (!result || !data || data->kind() != eng::Json::Kind::Bool) {
                self->showErrorMessage("S_ALERT_NO_DATA");
                return;
            }
            const bool verified = data->asBool();
            UserPref::setVerified(verified);
            if (!verified) {
                self->showErrorMessage("S_ALERT_EMAIL_NOT_VERIFIED");
                return;
            }
            self->alert("S_ALERT_EMAIL_IS_VERIFIED");
            SoundManager::playBeep(3);
        });
    }
    hide(AnimationMode::Unknown);
}

void LoginDialog::doLogout() {
    eng::Ref<LoginDialog> self = this;
    confirm("S_CONFIRM_LOGOUT", [self] {
        if (!self) return;
        forgetAccount();
        if (MainScene* t = self->title()) t->updateUserPanel();
        if (!self->scene) return;
        self->scene->alert("S_ALERT_LOGOUT_SUCCESS", [self] {
            // The local game goes with the account; what only the device keeps stays.
            GameManager::resetData(false);
            GameManager::saveData();
            if (!self) return;
            if (self->isVisible()) self->updateDisplay(true);
            else self->show(true);
        });
    });
}

// ---- RegisterDialog -----------------------------------------------------------------------------

void RegisterDialog::onCreate() { MyDialog::onCreate(); }

void RegisterDialog::onFrame() { MyDialog::onFrame(); }

void RegisterDialog::visitRefs(const eng::RefVisitor& v) {
    MyDialog::visitRefs(v);
    v(emailInputer), v(pwdInputer), v(cfmInputer), v(btnSubmit), v(btnChangeLogin), v(focusedInputer);
}

MainScene* RegisterDialog::title() const { return MainScene::Instance(); }

void RegisterDialog::alert(const std::string& key) { MyDialog::alert(key); }

bool RegisterDialog::show() {
    if (!MyDialog::show()) return false;
    for (eng::InputField* f : {emailInputer.get(), pwdInputer.get(), cfmInputer.get()}) {
        if (!f) continue;
        f->setText("");
        setActive(f->gameObject().child("Icon"), false);
    }
    focusOn(focusedInputer, emailInputer.get());
    setActive(btnChangeLogin.get(), GameManager::isGuestPlayer());
    return true;
}

bool RegisterDialog::hide(AnimationMode mode) {
    eng::UiEvents::setSelected(nullptr);
    return MyDialog::hide(mode);
}

void RegisterDialog::switchFocus() {
    eng::InputField* now = focusedInputer.get();
    eng::InputField* next = now == emailInputer.get() ? pwdInputer.get()
                            : now == pwdInputer.get() ? cfmInputer.get()
                                                      : emailInputer.get();
    focusOn(focusedInputer, next);
}

void RegisterDialog::onEndEdit() {
    const eng::GameObject* sel = eng::UiEvents::selected();
    if (!sel) return;
    if (pwdInputer && sel == &pwdInputer->gameObject()) checkPassword();
    else if (cfmInputer && sel == &cfmInputer->gameObject()) checkConfirm();
}

void RegisterDialog::setIcon(eng::InputField* field, bool valid) {
    eng::GameObject* mark = field ? field->gameObject().child("Icon") : nullptr;
    if (!mark) return;
    mark->setActive(true);
    if (eng::Image* img = mark->get<eng::Image>()) {
        img->sprite = MyUtils::getSpriteOrPlaceholder(valid ? "icon_vvv" : "icon_xxx");
        img->color = valid ? MyColor::green : MyColor::red;
    }
}

bool RegisterDialog::checkEmail() {
    const std::string email = AccountRules::lower(fieldText(emailInputer.get()));
    const bool ok = AccountRules::isValidEmail(email);
    if (!ok && !email.empty()) {
        alert("S_ALERT_EMAIL_FORMAT_INVALID");
        SoundManager::playErrorBig();
    }
    setIcon(emailInputer.get(), ok);
    return ok;
}

bool RegisterDialog::checkPassword() {
    const std::string pwd = fieldText(pwdInputer.get());
    const bool ok = AccountRules::isValidPassword(pwd);
    if (!ok && !pwd.empty()) {
        alert("S_ALERT_PASSWORD_FORMAT_INVALID");
        SoundManager::playErrorBig();
    }
    setIcon(pwdInputer.get(), ok);
    return ok;
}

bool RegisterDialog::checkConfirm() {
    const bool ok = fieldText(cfmInputer.get()) == fieldText(pwdInputer.get());
    if (!ok) {
        alert("S_ALERT_PASSWORD_CONFIRM_FAILED");
        SoundManager::playErrorBig();
    }
    setIcon(cfmInputer.get(), ok);
    return ok;
}

void RegisterDialog::doRegister() {
    forgetAccount();
    if (MainScene* t = title()) t->updateUserPanel();
    // All three run, so every field shows its mark; a later alert replaces an earlier one.
    const bool emailOk = checkEmail();
    const bool pwdOk = checkPassword();
    const bool cfmOk = checkConfirm();
    if (!emailOk || !pwdOk || !cfmOk || !scene) return;
    scene->showLoadingIndicator(2, true);
    scene->showAlertMask();
    const std::string timestamp = MyUtils::getNow();
    const std::string uid = AccountRules::lower(fieldText(emailInputer.get()));
    const std::string token = GameManager::generatePlayerToken(uid, fieldText(pwdInputer.get()));
    const std::string jsonstr = GameData::getJsonString();
    eng::Ref<RegisterDialog> self = this;
    ConnManager::Instance()->registerUser(
        uid, token, jsonstr, MyUtils::getPlatform(), timestamp,
        [self, uid, token](bool result, int respCode, const std::optional<eng::Json>& data) {
            if (!self || !self->scene) return;
            MyScene* sc = self->scene.get();
            sc->hideLoadingIndicator();
            sc->hideAlertMask();
            if (!result) {
                if (respCode == ConnManager::RESP_CODE_RESGISTER_DENY || respCode == ConnManager::RESP_CODE_EMIAL_HAS_TAKEN)
                    self->alert("S_ALERT_EMAIL_ALREADY_EXISTED");
                else if (respCode == ConnManager::RESP_CODE_UNKNOWN) self->alert("S_ALERT_CONNECTION_ERROR");
                else
                    self->alert(LocalizationManager::getString("Popup/S_ALERT_REGISTER_USER_FAILED",
                                                               {std::to_string(respCode)}));
                SoundManager::playErrorBig();
                return;
            }
            std::string stored = uid;
            const eng::Json& replied = data ? (*data)["uid"] : eng::Json();
            if (replied.isString()) stored = *replied.asString();
            else logWarning("the registration reply has no text uid; the uid sent is kept");
            UserPref::setUserId(stored);
            UserPref::setToken(token);
            if (MainScene* t = self->title()) t->updateUserPanel();
            UserPref::setRegisteredAccount(true);
            self->hide(AnimationMode::Unknown);
            sc->delayProcess(0.3f, [self] {
                if (!self || !self->scene) return;
                self->scene->hideLoadingIndicator();
                self->scene->alert("S_ALERT_REGISTER_USER_SUCCESS", [] {
                    if (MainScene* t = MainScene::Instance()) t->showLoginDialog(false);
                });
            });
        });
}

void RegisterDialog::doChangeLoginUser() {
    hide(AnimationMode::Unknown);
    if (MainScene* t = title()) t->showLoginDialog(true);
}
