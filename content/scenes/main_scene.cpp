// The title: the background (a tap on it opens the login dialog or the menu), the game's name,
// the blinking tap message, the user panel in the top-left corner, the version and the copyright
// line along the bottom, the title's seven dialogs, and over everything the busy mask with the
// reconnect button above it.
#include "content/scenes/MapSceneBuild.hpp"
#include "content/scenes/SceneParts.hpp"
#include "content/templates/DialogTemplates.hpp"
#include "content/templates/ScreenParts.hpp"
#include "content/ui_dsl.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/controls.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/MyColor.hpp"
#include "game/frontend/AccountDialogs.hpp"
#include "game/frontend/LanguageDialog.hpp"
#include "game/frontend/MainMenuDialog.hpp"
#include "game/frontend/MainScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyObject.hpp"
#include "game/util/MyUtils.hpp"
#include "game/util/TempObject.hpp"
#include "game/util/TextBehaviours.hpp"

namespace {

using eng::Color;
using eng::GameObject;

// Hands the object's wording to an AutoTranslateText, which is given only the key. The callers
// create the text first and then pass the object that holds it, not the button around it.
void translated(GameObject& g, const char* key) { g.add<AutoTranslateText>().stringKey = key; }

// The dialog's buttons that carry only an operation call the title's controller.
void pointAtController(MyDialog* dlg, GameObject& ctrl) {
    // A dialog that was not made is skipped, so the callers need no check of their own.
    if (!dlg) return;
    // Walks the dialog's whole tree with an explicit stack, starting with the dialog's own object.
    // Only children that exist now are reached; a button added to the dialog later keeps an empty
    // target.
    std::vector<GameObject*> todo{&dlg->gameObject()};
    while (!todo.empty()) {
        GameObject* g = todo.back();
        todo.pop_back();
        // A button is changed only if it names a method and has no target yet. One that already
        // points at an object keeps it, and one without a method name is left alone.
        if (auto* b = g->get<MyButton>(); b && !b->targetObject && !b->targetMethodName.empty()) b->targetObject = &ctrl;
        for (const auto& c : g->children()) todo.push_back(c.get());
    }
}

const bool registered = [] {
    eng::SceneRegistry::add(1, "MainScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(Color::fromBytes(24, 30, 52));
        GameObject& canvas = SceneParts::addCanvas();
        GameObject* ctrl = nullptr;
        // This call fills ctrl, so it has to come before the first button that takes ctrl as its
        // target. The buttons name their methods as strings, so renaming a method in MainScene
        // means changing the string here too.
        auto& scene = map_scene_build::addSceneController<MainScene>(canvas, ctrl);

        // The background is made first because later children of the canvas lie over earlier ones.
        // Moved further down, it would cover the parts made before it and take their taps.
        GameObject* bg = ui::child(canvas, "BG", ui::Pin{.size = {1385, 640}});
        ui::image(*bg, {.color = Color::white()});
        MyButton& bgBtn = ui::button(*bg, ctrl, "doClickBg");
        bgBtn.bPlaySound = false;
        bgBtn.bPlayPressEffect = false;
        scene.BG = bg;

        // The logo lies over the background button, so it lets taps through; otherwise a tap on
        // the game's name would not reach doClickBg. The tap message below does the same.
        SceneParts::addLabel(canvas.transform(), "Logo", "Menagerie", 64, 140).raycastTarget = false;
        GameObject* tap = ui::child(canvas, "Display Message", ui::Pin{.pos = {0, -150}, .size = {600, 48}}, false);
        eng::Text& tapText = ui::text(*tap, {.fontSize = 28, .color = MyColor::white});
        tapText.raycastTarget = false;
        translated(*tap, "S_TAP_TO_START");
        tap->add<TempObject>();
        scene.lblDisplayMessage = tap;

        GameObject* version = ui::child(
            canvas, "Version", ui::Pin{.anchor = ui::BottomRight, .pivot = ui::BottomRight, .pos = {-12, 8}, .size = {200, 30}});
        // No wording is set here; the scene receives the text component itself, while most other
        // parts are handed over as objects.
        scene.lblVersion = &ui::text(*version, {.fontSize = 18, .align = eng::TextAnchor::MiddleRight, .color = MyColor::white});
        GameObject* copyright =
            ui::child(canvas, "Copyright", ui::Pin{.anchor = ui::Bottom, .pivot = ui::Bottom, .pos = {0, 8}, .size = {420, 30}});
        // The line itself takes the taps; its words lie over it.
        ui::image(*copyright, {.color = MyColor::transparent});
        ui::label(*copyright, {.fontSize = 18, .color = MyColor::gray}).text = "(c) The Menagerie team";
        MyButton& copyBtn = ui::button(*copyright, ctrl, "doTriggerTestingMode");
        copyBtn.bPlaySound = false;
        copyBtn.bPlayPressEffect = false;
        copyright->add<MyObject>();
        scene.lblCopyright = copyright;

        // The user panel: the avatar (seven quick taps on it open the login dialog), the masked
        // user id, and for the guest the register button.
        GameObject* panel = screen_parts::block(
            canvas, "User Panel", ui::Pin{.anchor = ui::TopLeft, .pivot = ui::TopLeft, .pos = {12, -12}, .size = {300, 64}},
            Color::fromBytes(20, 28, 48, 200));
        // The panel and the avatar inside it are separate buttons with separate methods, so a tap
        // on the avatar has its own handler, doTriggerLoginDialog.
        ui::button(*panel, ctrl, "doClickUserPanel");
        panel->add<MyObject>();
        GameObject* avatar = screen_parts::block(*panel, "Avatar", ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {8, 0}, .size = {48, 48}},
                                                 MyColor::teal);
        MyButton& avatarBtn = ui::button(*avatar, ctrl, "doTriggerLoginDialog");
        avatarBtn.bPlaySound = false;
        // The span stretches with the panel and takes 80 off its width: 300 - 80 leaves 220 units
        // for the id, shifted right by 36 to clear the avatar. The text ignores taps, so they
        // reach the panel's button.
        GameObject* user = ui::child(*panel, "User", ui::Span{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pos = {36, 0}, .size = {-80, 0}});
        ui::text(*user, {.fontSize = 20, .align = eng::TextAnchor::MiddleLeft, .color = MyColor::white}).raycastTarget = false;
        scene.userPanel = panel;
        scene.lblUser = user;
        // With the left pivot the button runs from 64 to 64 + 224 = 288 in the 300 wide panel,
        // just past the avatar, which ends at 56. It covers the same area as the user id.
        GameObject* reg = screen_parts::block(*panel, "Register Button",
                                              ui::Pin{.anchor = ui::Left, .pivot = ui::Left, .pos = {64, 0}, .size = {224, 48}},
                                              MyColor::darkblue, false);
        ui::button(*reg, ctrl, "doRegisterOfficialUser");
        ui::label(*reg, {.fontSize = 20});
        // The label's words are in a child named "Text", which exists only after ui::label has
        // run. The result is dereferenced unchecked, so this line must stay behind the label call.
        translated(*MyUtils::getChild(reg, "Text"), "S_REGISTER_ACCOUNT");
        scene.btnRegisterAccount = reg;

        eng::Transform& c = canvas.transform();
        // The dialogs are made after the title's own parts, so they open above them, and before
        // the busy mask, so the mask covers them as well.
        scene.mainMenuDlg = makeMainMenuDialog(c);
        scene.settingDlg = makeSettingDialog(c);
        scene.creditDlg = makeCreditDialog(c);
        scene.loginDlg = makeLoginDialog(c);
        scene.registerDlg = makeRegisterDialog(c);
        scene.languageDlg = makeLanguageDialog(c);
        scene.reqPermissionDlg = makeReqPermissionDialog(c);
        // Runs once the dialogs have been built, because the walk sees only existing buttons. Just
        // these two dialogs are passed through it.
        pointAtController(scene.mainMenuDlg.get(), *ctrl);
        pointAtController(scene.reqPermissionDlg.get(), *ctrl);
        // The credit text is looked up by its path inside the dialog, so renaming an object along
        // that path breaks the link. If the dialog or the path is absent, lblCredit is not
        // assigned.
        if (scene.creditDlg)
            if (GameObject* credit = MyUtils::getChild(&scene.creditDlg->gameObject(), "Scrollable Panel/Viewport/Display Panel/Credit"))
                scene.lblCredit = credit->get<eng::Text>();

        GameObject* busy = ui::child(canvas, "Busy Mask", ui::Fill, false);
        ui::image(*busy, {.color = Color::fromBytes(0, 0, 0, 110)});
        scene.busyMask = busy;
        // Made after the mask so that it lies above it and can still be pressed while the mask
        // covers the rest of the title.
        GameObject* reconnect = screen_parts::block(canvas, "Reconnect Button", ui::Pin{.pos = {0, -150}, .size = {260, 56}},
                                                    MyColor::darkblue, false);
        ui::button(*reconnect, ctrl, "doReconnect");
        ui::label(*reconnect, {.fontSize = 22});
        translated(*MyUtils::getChild(reconnect, "Text"), "S_RECONNECT");
        scene.btnReconnect = reconnect;

        SceneParts::withoutMapParts(scene);
        scene.bgmName = "title_bgm";
        // Comes last, when the parts, dialogs and music name are all in place, so the controller
        // does not begin with half of its fields empty.
        ctrl->setActive(true);
    });
    return true;
}();

}  // namespace
