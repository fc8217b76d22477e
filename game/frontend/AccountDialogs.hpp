#pragma once
// The title's two account dialogs. LoginDialog logs in with an e-mail address and a password (the
// cloud save comes with it), plays as a guest, resets a forgotten password, re-sends or checks the
// verification mail and logs out; RegisterDialog creates an account whose first cloud copy is the
// local progress. The e-mail address is lower-cased before it is hashed, sent or stored; the
// password is never stored, logged or shown (its fields mask their text), only the token made
// from it is kept.
#include <optional>
#include <string>

#include "engine/codec/json.hpp"
#include "game/scene/MyDialog.hpp"

namespace eng {
class InputField;
}
class MainScene;

// The checks both dialogs share.
struct AccountRules {
    static constexpr int PASSWORD_MIN = 4;
    static constexpr int PASSWORD_MAX = 20;
    // Not empty and an address or a test account id.
    static bool isValidEmail(const std::string& lowerEmail);
    static bool isValidPassword(const std::string& pwd);
    static std::string lower(std::string s);
};

class LoginDialog : public eng::ComponentT<LoginDialog, MyDialog> {
public:
    eng::Ref<eng::InputField> emailInputer, pwdInputer;
    eng::Ref<eng::GameObject> btnSubmit, btnRegister, btnCantLogin, btnGuestLogin, lblErrorMsg;
    eng::Ref<eng::GameObject> contentForLogined;
    eng::Ref<eng::GameObject> btnLogout, btnResendCfmEmail, btnCheckVerifyStatus, lblStatus;
    eng::Ref<eng::InputField> focusedInputer;

    void onCreate() override;
    void onFrame() override;
    void alert(const std::string& key) override;
    using MyDialog::show;
    bool show(bool bDisplayNonLogined);
    bool hide(AnimationMode mode) override;
    void updateDisplay(bool bDisplayNonLogined);
    void switchFocus();

    void doLogin() { doLogin(true); }
    void doLogin(bool bCheckDeviceId);
    void doRegister();
    void doGuestLogin();
    void doForgetPassword();
    void doResendVerifyEmail();
    void doCheckVerifyStatus();
    void doLogout();

    void showErrorMessage(const std::string& key);
    void showConnectionError() { showErrorMessage("S_ALERT_CONNECTION_ERROR"); }

    // From the login request to its reply: Return and Enter start no second login.
    bool isRequesting() const { return bRequesting; }

    void visitRefs(const eng::RefVisitor& v) override;

    ENG_MESSAGES(LoginDialog, MyDialog,
                 ::eng::MessageTable::Entry{"doLogin", [](eng::Component& c, const eng::MsgArg&) {
                                                static_cast<LoginDialog&>(c).doLogin(true);
                                            }},
                 ENG_MSG(doRegister), ENG_MSG(doGuestLogin), ENG_MSG(doForgetPassword), ENG_MSG(doResendVerifyEmail),
                 ENG_MSG(doCheckVerifyStatus), ENG_MSG(doLogout))

private:
    void onLoginReply(bool result, int respCode, const std::optional<eng::Json>& data, const std::string& uid,
                      const std::string& token);
    MainScene* title() const;
    bool bRequesting = false;
};

class RegisterDialog : public eng::ComponentT<RegisterDialog, MyDialog> {
public:
    eng::Ref<eng::InputField> emailInputer, pwdInputer, cfmInputer;
    eng::Ref<eng::GameObject> btnSubmit, btnChangeLogin;
    eng::Ref<eng::InputField> focusedInputer;

    void onCreate() override;
    void onFrame() override;
    void alert(const std::string& key) override;
    using MyDialog::show;
    bool show() override;
    bool hide(AnimationMode mode) override;
    void switchFocus();
    void onEndEdit();
    void doRegister();
    void doChangeLoginUser();

    // Each sets its field's icon; false when the field fails.
    bool checkEmail();
    bool checkPassword();
    bool checkConfirm();

    void visitRefs(const eng::RefVisitor& v) override;

    ENG_MESSAGES(RegisterDialog, MyDialog, ENG_MSG(doRegister), ENG_MSG(doChangeLoginUser), ENG_MSG(onEndEdit))

private:
    void setIcon(eng::InputField* field, bool valid);
    MainScene* title() const;
};
