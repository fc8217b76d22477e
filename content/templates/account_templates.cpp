// The title's account and language dialogs: the language list (one slate row per language, its
// name on the left and its version on the right, the row in use white), the login form with the
// panel a logged-in player sees instead, and the registration form whose fields each carry a
// green tick or a red cross. Placeholder art: plain colour blocks and the common tick and cross.
#include <string>

#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/resources/addressables.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/MyColor.hpp"
#include "game/frontend/AccountDialogs.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/util/MyCustValue.hpp"
#include "game/util/MyUtils.hpp"

namespace {

using eng::Color;
using eng::GameObject;
using screen_parts::at;
using screen_parts::block;

constexpr Color kRow = Color::fromBytes(54, 70, 100, 255);

// The frame goes in first, so what a builder adds later comes after it among the root's children.
// Ownership passes to the caller, and the builders keep a plain reference to the object, which
// stays valid when they return the pointer because only ownership moves.
std::unique_ptr<GameObject> dialogRoot(const char* name, eng::Vec2 size, const char* title) {
    auto root = ui::root(name, ui::Pin{.size = size});
    dialog_parts::frame(*root, title);
    return root;
}

// The dialog's own mask over everything but itself: it blocks the rows while a request runs.
void ownMask(GameObject& root) {
    // It is created inactive, so the rows can be used until something switches it on. An alpha of
    // 140 out of 255 leaves the covered part visible at a little under half strength.
    GameObject* mask = ui::child(root, "Mask", ui::Fill, false);
    ui::image(*mask, {.color = Color::fromBytes(0, 0, 0, 140)});
}

// Click handlers are given as the root object plus a method name in a string. The compiler does
// not check these names, so renaming a method of the dialog class means changing its string here
// too.
std::unique_ptr<GameObject> buildLanguageDialog() {
    auto root = dialogRoot("LanguageDialog", {460, 420}, "Language");
    GameObject& r = *root;
    // The negative size is taken off the parent's: 460 by 420 leaves a list of 420 by 270, wide
    // enough for the 400 unit row.
    screen_parts::scrollList(r, ui::Span{.pos = {0, -20}, .size = {-40, -150}}, true);
    // The pattern row hangs under the dialog root, not inside the scroll list.
    GameObject* row = block(r, "Template Block", at(0, 0, 400, 56), kRow, false);
    ui::button(*row, &r, "doSelectLanguage");
    row->add<MyCustValue>();
    // The two texts split the row at 70% of its width, 280 and 120 units of the 400, and the
    // offsets of 16 push each inwards from its own edge.
    screen_parts::textAt(*row, "DisplayName", ui::Span{.anchorMin = {0, 0}, .anchorMax = {0.7f, 1}, .pos = {16, 0}}, 24,
                         eng::TextAnchor::MiddleLeft, MyColor::white);
    screen_parts::textAt(*row, "DisplayVersion",
                         ui::Span{.anchorMin = {0.7f, 0}, .anchorMax = {1, 1}, .pos = {-16, 0}}, 18,
                         eng::TextAnchor::MiddleRight, MyColor::gray);
    screen_parts::button(r, r, "Help Translating Button",
                         ui::Pin{.anchor = ui::Bottom, .pivot = ui::Bottom, .pos = {0, 16}, .size = {260, 44}},
                         "doHelpTranslating", "Help translating");
    // Added after the list and the help button, so that it comes later than both among the root's
    // children and can cover them.
    ownMask(r);
    auto& dlg = r.add<LanguageDialog>();
    dlg.animMode = MyDialog::AnimationMode::Zoom;
    dlg.bDraggable = false;
    return root;
}

// Offsets are measured from the middle of the parent, with y growing upwards.
ui::Pin centred(float x, float y, float w, float h) { return ui::Pin{.pos = {x, y}, .size = {w, h}}; }

// A caption left of a field.
void caption(GameObject& parent, const char* name, const char* text, float y) {
    // The right edge lies at -190 + 65 = -125 and the fields begin at 60 - 170 = -110, so the
    // right-aligned text ends 15 units before its field.
    screen_parts::textAt(parent, name, centred(-190, y, 130, 40), 20, eng::TextAnchor::MiddleRight, MyColor::white)
        .text = text;
}

eng::InputField* field(GameObject& parent, const char* name, float y, eng::InputField::Content kind) {
    eng::InputField& f = dialog_parts::inputField(parent, name, centred(60, y, 340, 48));
    f.content = kind;
    return &f;
}

// The validity mark right of a field: a tick or a cross, hidden until the field is checked.
void validityIcon(eng::InputField& f) {
    // Anchoring its left side to the field's right edge keeps it beside the field at any width.
    // With the field ending at 230, the mark covers 240 to 272, inside the 300 unit half width of
    // the registration form.
    GameObject* icon = ui::child(f.gameObject(), "Icon",
                                 ui::Pin{.anchor = ui::Right, .pivot = ui::Left, .pos = {10, 0}, .size = {32, 32}}, false);
    ui::image(*icon, {.raycastTarget = false}).sprite = MyUtils::getSpriteOrPlaceholder("icon_vvv");
}

// The body under the header.
GameObject* body(GameObject& root, const char* name, bool active) {
    // Shrinking by 56 and moving down by half of that lowers the top edge alone. In a dialog 480
    // high the body runs from 184 down to -240, so positions inside it are relative to a centre at
    // -28.
    return ui::child(root, name, ui::Span{.pos = {0, -28}, .size = {0, -56}}, active);
}

std::unique_ptr<GameObject> buildLoginDialog() {
    auto root = dialogRoot("LoginDialog", {600, 480}, "Account");
    GameObject& r = *root;
    GameObject* form = body(r, "Content", true);
    caption(*form, "Email Caption", "E-mail", 150);
    eng::InputField* email = field(*form, "Email Inputer", 150, eng::InputField::Content::Email);
    caption(*form, "Password Caption", "Password", 86);
    eng::InputField* pwd = field(*form, "Password Inputer", 86, eng::InputField::Content::Password);
    // Its strip from 52 down to 20 fits between the password field, which ends at 62, and the
    // submit button, which starts at 6, so showing it moves nothing.
    GameObject* err = ui::child(*form, "Error Msg", centred(0, 36, 520, 32), false);
    ui::text(*err, {.fontSize = 18, .color = MyColor::lightred});
    GameObject* submit = screen_parts::button(r, *form, "Submit Button", centred(0, -20, 260, 52), "doLogin", "Log in");
    GameObject* reg = screen_parts::button(r, *form, "Register Button", centred(-140, -90, 250, 48), "doRegister", "Register");
    GameObject* cant =
        screen_parts::button(r, *form, "Cant Login Button", centred(140, -90, 250, 48), "doForgetPassword", "Forgot password");
    GameObject* guest =
        screen_parts::button(r, *form, "Guest Login Button", centred(0, -160, 260, 48), "doGuestLogin", "Play as guest");

    // It takes the same area as the form and therefore starts hidden; the two are meant to be seen
    // one at a time.
    GameObject* logined = body(r, "Logined Panel", false);
    GameObject* status = ui::child(*logined, "Status", centred(0, 130, 540, 40));
    ui::text(*status, {.fontSize = 22, .color = MyColor::white});
    GameObject* resend = screen_parts::button(r, *logined, "Resend Button", centred(-140, 40, 250, 48),
                                              "doResendVerifyEmail", "Send the mail again");
    GameObject* check = screen_parts::button(r, *logined, "Check Button", centred(140, 40, 250, 48),
                                             "doCheckVerifyStatus", "I have verified");
    // Put together from a block, a button and a label so that it can have its own red colour.
    GameObject* logout = block(*logined, "Logout Button", centred(0, -110, 260, 52), MyColor::lightred);
    ui::button(*logout, &r, "doLogout");
    ui::label(*logout, {.fontSize = 20}).text = "Log out";

    // The pointers set below refer to objects in this same tree, so the component is filled in
    // once they all exist.
    auto& dlg = r.add<LoginDialog>();
    dlg.animMode = MyDialog::AnimationMode::Zoom;
    dlg.emailInputer = email;
    dlg.pwdInputer = pwd;
    dlg.btnSubmit = submit;
    dlg.btnRegister = reg;
    dlg.btnCantLogin = cant;
    dlg.btnGuestLogin = guest;
    dlg.lblErrorMsg = err;
    dlg.contentForLogined = logined;
    dlg.btnLogout = logout;
    dlg.btnResendCfmEmail = resend;
    dlg.btnCheckVerifyStatus = check;
    dlg.lblStatus = status;
    return root;
}

std::unique_ptr<GameObject> buildRegisterDialog() {
    auto root = dialogRoot("RegisterDialog", {600, 480}, "New account");
    GameObject& r = *root;
    GameObject* form = body(r, "Content", true);
    const struct {
        const char* caption;
        const char* text;
        const char* name;
        eng::InputField::Content kind;
    } rows[] = {{"Email Caption", "E-mail", "Email Inputer", eng::InputField::Content::Email},
                {"Password Caption", "Password", "Password Inputer", eng::InputField::Content::Password},
                {"Confirm Caption", "Again", "Confirm Inputer", eng::InputField::Content::Password}};
    // The size, the loop bound and the number of table rows must stay equal. The table's order
    // matters as well, since the dialog receives the fields by index: e-mail, password,
    // confirmation.
    eng::InputField* fields[3] = {};
    for (int i = 0; i < 3; ++i) {
        // A step of 64 is the field height of 48 plus a gap of 16, giving 150, 86 and 22.
        const float y = 150 - 64 * float(i);
        caption(*form, rows[i].caption, rows[i].text, y);
        fields[i] = field(*form, rows[i].name, y, rows[i].kind);
        validityIcon(*fields[i]);
        // All three fields report to the same method on the root.
        fields[i]->onEndEdit.bind(&r, "onEndEdit");
    }
    GameObject* submit =
        screen_parts::button(r, *form, "Submit Button", centred(0, -60, 260, 52), "doRegister", "Register");
    GameObject* change = screen_parts::button(r, *form, "Change Login Button", centred(0, -140, 260, 48),
                                              "doChangeLoginUser", "Log in instead");
    auto& dlg = r.add<RegisterDialog>();
    dlg.animMode = MyDialog::AnimationMode::Zoom;
    dlg.emailInputer = fields[0];
    dlg.pwdInputer = fields[1];
    dlg.cfmInputer = fields[2];
    dlg.btnSubmit = submit;
    dlg.btnChangeLogin = change;
    return root;
}

}  // namespace

// This must run before the language, login and registration dialogs are made, and the keys must
// match the names used by the makers below. The other four dialogs made there are not registered
// here.
void registerAccountTemplates() {
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/LanguageDialog"), buildLanguageDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/LoginDialog"), buildLoginDialog);
    eng::TemplateRegistry::add(MyUtils::templateKey("Dialog/RegisterDialog"), buildRegisterDialog);
}

namespace {
// D cannot be deduced from the arguments, so each maker names it; it must be a component on the
// template's root, where it is looked up. The result is null when no template has that name, so
// callers have to check it.
template <class D>
D* makeDialog(eng::Transform& canvas, const char* templateName) {
    const GameObject* proto = eng::TemplateRegistry::get(MyUtils::templateKey(templateName));
    if (!proto) {
        MyUtils::logError(std::string("the template is missing: ") + templateName);
        return nullptr;
    }
    return eng::instantiate(*proto, &canvas, false)->get<D>();
}
}  // namespace

LanguageDialog* makeLanguageDialog(eng::Transform& canvas) { return makeDialog<LanguageDialog>(canvas, "Dialog/LanguageDialog"); }
LoginDialog* makeLoginDialog(eng::Transform& canvas) { return makeDialog<LoginDialog>(canvas, "Dialog/LoginDialog"); }
RegisterDialog* makeRegisterDialog(eng::Transform& canvas) { return makeDialog<RegisterDialog>(canvas, "Dialog/RegisterDialog"); }
MainMenuDialog* makeMainMenuDialog(eng::Transform& canvas) { return makeDialog<MainMenuDialog>(canvas, "Dialog/MainMenuDialog"); }
SettingDialog* makeSettingDialog(eng::Transform& canvas) { return makeDialog<SettingDialog>(canvas, "Dialog/SettingDialog"); }
// Asked for as a plain MyDialog, so the caller gets no more specific type for this dialog or the
// permission one.
MyDialog* makeCreditDialog(eng::Transform& canvas) { return makeDialog<MyDialog>(canvas, "Dialog/CreditDialog"); }
MyDialog* makeReqPermissionDialog(eng::Transform& canvas) { return makeDialog<MyDialog>(canvas, "Dialog/ReqPermissionDialog"); }
