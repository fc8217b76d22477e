/*
 * Builds the touch controls under a canvas and hands them to the scene through its joystickObj,
 * btnInteract and btnReleaseObj fields. The interact button is bound to the scene's object at
 * once, while the release button gets a null target and stays inactive until the scene takes it
 * into use.
 */
#include "content/scenes/ControlParts.hpp"

#include "content/ui_dsl.hpp"
#include "engine/input/joystick.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyButton.hpp"

namespace ControlParts {

namespace {
constexpr eng::Vec2 kButtonSize{110, 110};
// Measured from the lower-right corner: negative x runs left and positive y runs up, both into the
// canvas.
constexpr eng::Vec2 kButtonInset{-20, 20};
constexpr eng::Vec2 kHandleSize{80, 80};
}  // namespace

eng::GameObject& addMoveJoystick(eng::Transform& canvas) {
    eng::GameObject* pad = eng::create("MoveJoystick", &canvas, true);
    ui::image(*pad, {.sprite = "joystick_pad"});
    eng::GameObject* handle = ui::child(*pad, "Handle", ui::Pin{.size = kHandleSize});
    ui::image(*handle, {.sprite = "joystick_handle", .raycastTarget = false});
    // Its own size and spacings place the pad; it finds the handle by name when it first runs.
    pad->add<eng::OnScreenJoystick>();
    return *pad;
}

MyButton& addControlButton(eng::Transform& canvas, const char* name, const char* sprite,
                           eng::GameObject* target, const char* method) {
    eng::GameObject* g = ui::child(
        canvas.gameObject(), name,
        ui::Pin{
            .anchor = ui::BottomRight, .pivot = ui::BottomRight, .pos = kButtonInset, .size = kButtonSize});
    ui::image(*g, {.sprite = sprite});
    return ui::button(*g, target, method);
}

void addOnScreenControls(BaseScene& scene, eng::Transform& canvas) {
    scene.joystickObj = &addMoveJoystick(canvas);
    scene.btnInteract =
        &addControlButton(canvas, "Btn Interact", "btn_interact", &scene.gameObject(), "doInteraction");
    MyButton& release = addControlButton(canvas, "Btn Release Obj", "btn_release", nullptr, "releaseObject");
    // It was just created on the same rectangle as the interact button, so left active it would
    // cover that one.
    release.gameObject().setActive(false);
    scene.btnReleaseObj = &release;
}

}  // namespace ControlParts
