#pragma once
// MainScene: the title. It asks the game server for its service information, checks the device
// clock and the application version against it, logs a registered player in (which brings the
// cloud copy) or lets everyone else play as they are, and then waits for a tap that opens the login
// dialog or the main menu. It owns the account dialogs, the main menu, the settings, the credits
// text, the language choice and the storage-permission dialog. Seven quick taps on the copyright
// line (or on the user panel) open a hidden console that takes developer commands and redeem codes.
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/json.hpp"
#include "engine/core/object.hpp"
#include "game/scene/BaseScene.hpp"

class LoginDialog;
class RegisterDialog;
class LanguageDialog;
class MainMenuDialog;
class SettingDialog;
class MyDialog;
class MyObject;
namespace eng {
class Text;
}

class MainScene : public eng::ComponentT<MainScene, BaseScene> {
public:
    // Taps on one counter that open the console (or the login dialog), each within this many
    // seconds of the one before.
    static constexpr int SERIAL_CLICK_COUNT = 7;
    static constexpr float SERIAL_CLICK_RESET_DELAY = 3.0f;
    // A device clock further than this from the server's blocks the title.
    static constexpr int MAX_SYSTEM_TIME_GAP = 600;
    static constexpr float REDEEM_FAILED_ALERT_DELAY = 0.3f;
    static constexpr const char* PERMISSION_READ = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* PERMISSION_WRITE = "android.permission.WRITE_EXTERNAL_STORAGE";

    // Scene data.
    eng::Ref<eng::GameObject> BG;
    eng::Ref<eng::GameObject> lblDisplayMessage;
    eng::Ref<MainMenuDialog> mainMenuDlg;
    eng::Ref<SettingDialog> settingDlg;
    eng::Ref<MyDialog> creditDlg;
    eng::Ref<RegisterDialog> registerDlg;
    eng::Ref<LoginDialog> loginDlg;
    eng::Ref<LanguageDialog> languageDlg;
    eng::Ref<MyDialog> reqPermissionDlg;
    eng::Ref<eng::Text> lblCredit;
    eng::Ref<eng::Text> lblVersion;
    eng::Ref<eng::GameObject> lblCopyright;
    eng::Ref<eng::GameObject> userPanel;
    eng::Ref<eng::GameObject> lblUser;
    eng::Ref<eng::GameObject> btnRegisterAccount;
    eng::Ref<eng::GameObject> busyMask;
    eng::Ref<eng::GameObject> btnReconnect;

    int serialClickTestingPanelCount = 0;
    bool bHasDenyPermissionNeverAsk = false;

    // The live title scene; none when none exists.
    static MainScene* Instance();

    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void visitRefs(const eng::RefVisitor& v) override;
    std::vector<MyDialog*> getCurrVisibleDialogs() override;
    void dialogWillHide(MyDialog* dlg) override;

    // ---- Server checks and login.
    void processGetServerInfo(bool bForce);
    void processUpgradeVersionFlow(const std::function<void()>& next);
    void processLoginFlow();
    // Every player who is not registered: the companions back to 3, the title ready.
    void processGuestFlow();
    void showConnectionError();
    void showDisplayMessage();
    void hideDisplayMessage();
    bool isReady() const;

    // ---- Controls.
    void doClickBg();
    void doClickUserPanel();
    void doRegisterOfficialUser();
    void doReconnect();
    void doTriggerTestingMode();
    void doTriggerLoginDialog();
    void doRequestPermission();
    void doGoAndroidSettings();
    void doExit();

    // ---- Dialogs other parts open.
    // Opens the login dialog unless it is visible.
    virtual void showLoginDialog(bool bDisplayNonLogined);
    virtual void showRegisterDialog();
    virtual void showMainMenu();
    void showSettingDialog();
    void showLanguageDialog();
    void showCreditDialog();
    void showReqPermissionDialog(bool bGoSetting);
    virtual void updateUserPanel();
    // The user id as the panel shows it: every character but the first and the last masked.
    static std::string maskUserId(const std::string& uid);

    // ---- Console.
    void showConsole();
    void didInputRedeemCode(const std::string& code);
    // The console's text as it reaches the command table: trimmed and lower-cased.
    static std::string normaliseConsoleInput(const std::string& text);

    ENG_MESSAGES(MainScene, BaseScene, ENG_MSG(doClickBg), ENG_MSG(doClickUserPanel), ENG_MSG(doRegisterOfficialUser),
                 ENG_MSG(doReconnect), ENG_MSG(doTriggerTestingMode), ENG_MSG(doTriggerLoginDialog),
                 ENG_MSG(doRequestPermission), ENG_MSG(doGoAndroidSettings), ENG_MSG(doExit))

private:
    void _processGetServerInfo(std::function<void()> next);
    void onServiceInfo(bool result, const std::optional<eng::Json>& data, const std::function<void()>& next);
    void onLoginReply(bool result, int respCode, const std::optional<eng::Json>& data);
    void setBusy(bool busy);
    // One tap on the shared counter; true at the seventh, which sets the counter back.
    bool countSerialClick(eng::GameObject* host);
    void sendRedeemCode(const std::string& code);
    void onRedeemReply(bool result, const std::optional<eng::Json>& data, const std::string& code);
    void useCheatPhrase(const std::string& phrase);
};
