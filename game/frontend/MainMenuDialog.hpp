#pragma once
// The title's main menu (a new game or the saved one, reset, credits, settings, quit) and its
// settings (volumes, joystick, language, the contact and social pages).
#include <string>

#include "game/scene/MyDialog.hpp"

namespace eng {
class Slider;
}
class MainScene;

class MainMenuDialog : public eng::ComponentT<MainMenuDialog, MyDialog> {
public:
    eng::Ref<eng::GameObject> btnPlay, btnReset, btnSetting, btnCredit, btnLogin, btnRegister;

    using MyDialog::show;
    bool show() override;
    // A new game: reset disabled and play reads "new game"; otherwise reset enabled and "continue".
    void updateDisplay();

    void doPlay();
    void doReset();
    void doCredit();
    void doSetting();
    void doExit();

    void visitRefs(const eng::RefVisitor& v) override;

    ENG_MESSAGES(MainMenuDialog, MyDialog, ENG_MSG(doPlay), ENG_MSG(doReset), ENG_MSG(doCredit), ENG_MSG(doSetting),
                 ENG_MSG(doExit))
};

class SettingDialog : public eng::ComponentT<SettingDialog, MyDialog> {
public:
    eng::Ref<eng::GameObject> btnLanguage, btnContact, btnJoystick;
    eng::Ref<eng::Slider> sfxSlider, bgmSlider;

    void onCreate() override;
    void updateJoystickButton();
    void doSwitchJoystick();
    void onChangeSFXVolume();
    void onChangeBGMVolume();
    void doLanguage();
    void doContact(int contactType);
    void doGoToFacebookPage();
    // The contact page on the game server with the player's language, system, version and, when a
    // user id is stored, the e-mail address; every value percent-encoded.
    static std::string getContactURL(int contactType);

    void visitRefs(const eng::RefVisitor& v) override;

    ENG_MESSAGES(SettingDialog, MyDialog, ENG_MSG(doSwitchJoystick), ENG_MSG(onChangeSFXVolume),
                 ENG_MSG(onChangeBGMVolume), ENG_MSG(doLanguage), ENG_MSG(doGoToFacebookPage), ENG_MSG(doContact))
};
