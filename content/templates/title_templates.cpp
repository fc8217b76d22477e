// The title's own dialogs: the main menu (a column of buttons), the settings (two volume sliders
// and four buttons), the credits text in a scrolling frame and the storage-permission question.
// Placeholder art: the framed dialog look of every dialog, plain colour blocks for the controls.
// Buttons that call the title scene itself carry only their operation: the title's builder
// points them at its controller.
#include <string>

#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/MyColor.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

using eng::Color;
using eng::GameObject;

ui::Pin centred(float x, float y, float w, float h) { return ui::Pin{.pos = {x, y}, .size = {w, h}}; }

void translated(GameObject& g, const char* key) { g.add<AutoTranslateText>().stringKey = key; }

// A framed dialog of class D with its translated title, zooming in, fixed in place.
template <class D>
std::unique_ptr<GameObject> framedRoot(const char* name, eng::Vec2 size, const char* titleKey, D*& dlg) {
    auto root = ui::root(name, ui::Pin{.size = size});
    dialog_parts::frame(*root, "");
    translated(*MyUtils::getChild(root.get(), "Title"), titleKey);
    dlg = &root->add<D>();
    dlg->animMode = MyDialog::AnimationMode::Zoom;
    dlg->bDraggable = false;
    return root;
}

// A button with a translated caption; op goes to target (none: the title's builder sets it).
GameObject* captionedButton(GameObject& parent, GameObject* target, const char* name, const char* op, const char* key,
                      const ui::Place& where, int param = 0, Color color = MyColor::darkblue) {
    GameObject* b = screen_parts::block(parent, name, where, color);
    ui::button(*b, target, op).targetMethodParam = param;
    ui::label(*b, {.fontSize = 22});
    translated(*MyUtils::getChild(b, "Text"), key);
    return b;
}

std::unique_ptr<GameObject> buildMainMenuDialog() {
    MainMenuDialog* d = nullptr;
    auto root = framedRoot("MainMenuDialog", {420, 560}, "S_MAIN_MENU_TITLE", d);
    GameObject& r = *root;
    MainMenuDialog& dlg = *d;
    const float w = 300, h = 52, step = 64;
    float y = 170;
    auto next = [&] {
        const float at = y;
        y -= step;
        return centred(0, at, w, h);
    };
    // The play button's caption is the menu's own (new game or continue).
    GameObject* play = screen_parts::button(r, r, "Play Button", next(), "doPlay", "");
    dlg.btnPlay = play;
    dlg.btnReset = captionedButton(r, &r, "Reset Button", "doReset", "S_MAIN_MENU_RESET", next(), 0, MyColor::lightred);
    dlg.btnSetting = captionedButton(r, &r, "Setting Button", "doSetting", "S_MAIN_MENU_SETTING", next());
    dlg.btnCredit = captionedButton(r, &r, "Credit Button", "doCredit", "S_MAIN_MENU_CREDIT", next());
    dlg.btnLogin = captionedButton(r, nullptr, "Login Button", "doClickUserPanel", "S_MAIN_MENU_ACCOUNT", next());
    dlg.btnRegister = captionedButton(r, nullptr, "Register Button", "doRegisterOfficialUser", "S_MAIN_MENU_REGISTER", next());
    captionedButton(r, &r, "Exit Button", "doExit", "S_MAIN_MENU_EXIT", next(), 0, MyColor::darkgray);
    return root;
}

// A caption and under it a bar whose fill grows from the left with the value.
eng::Slider& volumeSlider(GameObject& r, const char* name, const char* key, float y, const char* op) {
    GameObject* cap = ui::child(r, (std::string(name) + " Caption").c_str(), centred(-110, y, 200, 36));
    ui::text(*cap, {.fontSize = 22, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::white});
    translated(*cap, key);
    GameObject* bar = screen_parts::block(r, name, centred(80, y, 260, 28), Color::fromBytes(20, 24, 32, 255));
    GameObject* fill = screen_parts::block(*bar, "Fill", ui::Span{.anchorMax = {0, 1}}, MyColor::gold);
    fill->get<eng::Image>()->raycastTarget = false;
    auto& slider = bar->add<eng::Slider>();
    slider.fill = eng::uiRectOf(*fill);
    slider.onValueChanged.bind(&r, op);
    return slider;
}

std::unique_ptr<GameObject> buildSettingDialog() {
    SettingDialog* d = nullptr;
    auto root = framedRoot("SettingDialog", {520, 520}, "S_MAIN_MENU_SETTING", d);
    GameObject& r = *root;
    SettingDialog& dlg = *d;
    dlg.sfxSlider = &volumeSlider(r, "SFX Slider", "S_SFX_VOLUME", 170, "onChangeSFXVolume");
    dlg.bgmSlider = &volumeSlider(r, "BGM Slider", "S_BGM_VOLUME", 110, "onChangeBGMVolume");
    // The joystick button's caption is the dialog's own (its state).
    dlg.btnJoystick = screen_parts::button(r, r, "Joystick Button", centred(0, 40, 320, 52), "doSwitchJoystick", "");
    dlg.btnLanguage = captionedButton(r, &r, "Language Button", "doLanguage", "S_MAIN_MENU_SET_LANGUAGE", centred(0, -24, 320, 52));
    dlg.btnContact = captionedButton(r, &r, "Contact Button", "doContact", "S_CONTACT_US", centred(0, -88, 320, 52), 1);
    captionedButton(r, &r, "Social Button", "doGoToFacebookPage", "S_SOCIAL_PAGE", centred(0, -152, 320, 52));
    return root;
}

// The credits text hangs from the top of the list content; the dialog sizes the content to it.
std::unique_ptr<GameObject> buildCreditDialog() {
    MyDialog* dlg = nullptr;
    auto root = framedRoot("CreditDialog", {560, 560}, "S_MAIN_MENU_CREDIT", dlg);
    dlg->bSkipInitBlocks = true;
    GameObject& r = *root;
    GameObject* scroll = screen_parts::scrollList(r, ui::Span{.pos = {0, -20}, .size = {-40, -100}}, true);
    GameObject* list = MyUtils::getChild(scroll, "Viewport/Display Panel");
    GameObject* credit = ui::child(*list, "Credit",
                                   ui::Span{.anchorMin = ui::TopLeft, .anchorMax = ui::TopRight, .pivot = ui::Top, .size = {-20, 0}});
    eng::Text& t = ui::text(*credit, {.fontSize = 20, .align = eng::TextAnchor::UpperCenter, .color = MyColor::white});
    t.wrap = true;
    t.raycastTarget = false;
    return root;
}

// The question for the storage permission: its text, and either the request button or, once it
// was refused for good, the settings and exit buttons.
std::unique_ptr<GameObject> buildReqPermissionDialog() {
    MyDialog* dlg = nullptr;
    auto root = framedRoot("ReqPermissionDialog", {560, 360}, "S_GRANT_ACCESS_TITLE", dlg);
    dlg->bSkipInitBlocks = true;
    GameObject& r = *root;
    GameObject* desc = ui::child(r, "Desc", centred(0, 40, 500, 160));
    ui::text(*desc, {.fontSize = 20, .color = MyColor::white}).wrap = true;
    captionedButton(r, nullptr, "Request Button", "doRequestPermission", "S_GRANT_ACCESS", centred(0, -110, 260, 52));
    captionedButton(r, nullptr, "Settings Button", "doGoAndroidSettings", "S_GO_SETTINGS", centred(-140, -110, 250, 52));
    captionedButton(r, nullptr, "Exit Button", "doExit", "S_MAIN_MENU_EXIT", centred(140, -110, 250, 52), 0, MyColor::darkgray);
    return root;
}

}  // namespace

void registerTitleTemplates() {
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/MainMenuDialog"), buildMainMenuDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/SettingDialog"), buildSettingDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/CreditDialog"), buildCreditDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/ReqPermissionDialog"), buildReqPermissionDialog);
}
