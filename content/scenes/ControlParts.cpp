#include "content/scenes/ControlParts.hpp"

#include "engine/input/joystick.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/MyButton.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace ControlParts {

namespace {
constexpr eng::Vec2 kButtonSize{110, 110};
constexpr eng::Vec2 kButtonInset{-20, 20};
constexpr eng::Vec2 kHandleSize{80, 80};
}  // namespace

eng::GameObject& addMoveJoystick(eng::Transform& canvas) {
    eng::GameObject* pad = eng::create("MoveJoystick", &canvas, true);
    pad->add<eng::Image>().sprite = MyUtils::getSpriteFromSheet("joystick_pad");
    eng::GameObject* handle = eng::create("Handle", &pad->transform(), true);
    if (eng::UiRect* rt = eng::uiRectOf(*handle))
        rt->setLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kHandleSize);
    auto& img = handle->add<eng::Image>();
    img.sprite = MyUtils::getSpriteFromSheet("joystick_handle");
    img.raycastTarget = false;
    // Its own size and spacings place the pad; it finds the handle by name when it first runs.
    pad->add<eng::OnScreenJoystick>();
    return *pad;
}

MyButton& addControlButton(eng::Transform& canvas, const char* name, const char* sprite, eng::GameObject* target,
                           const char* method) {
    eng::GameObject* g = eng::create(name, &canvas, true);
    if (eng::UiRect* rt = eng::uiRectOf(*g)) rt->setLayout({1, 0}, {1, 0}, {1, 0}, kButtonInset, kButtonSize);
    g->add<eng::Image>().sprite = MyUtils::getSpriteFromSheet(sprite);
    auto& btn = g->add<MyButton>();
    btn.targetObject = target;
    btn.targetMethodName = method;
    return btn;
}

void addOnScreenControls(BaseScene& scene, eng::Transform& canvas) {
    scene.joystickObj = &addMoveJoystick(canvas);
    scene.btnInteract = &addControlButton(canvas, "Btn Interact", "btn_interact", &scene.gameObject(), "doInteraction");
    MyButton& release = addControlButton(canvas, "Btn Release Obj", "btn_release", nullptr, "releaseObject");
    release.gameObject().setActive(false);
    scene.btnReleaseObj = &release;
}

}  // namespace ControlParts
