/*
 * Turns each press of the primary button into a copy of the next effect template, converting the
 * pointer from screen to world coordinates.
 */
#include "game/util/ClickController.hpp"

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"

void ClickController::onFrame() {
    if (!eng::Input::mouseDown(0) || effects.empty()) return;
    // index is public and the list can shrink, so it is brought back into range before use.
    if (index < 0 || index >= int(effects.size())) index = 0;
    eng::Vec2 px = eng::Input::pointerPosition();
    eng::Vec3 w{px.x, px.y, 0};
    if (eng::Camera* cam = eng::Camera::main()) w = cam->screenToWorld({px.x, px.y, 0});
    ShowTargetEffectObject(effects[size_t(index)].get(), {w.x, w.y, 0});
    // Three templates give 0, 1, 2, 0; an empty entry spawns nothing but still takes its turn.
    index = (index + 1) % int(effects.size());
}

eng::GameObject* ClickController::ShowTargetEffectObject(const eng::GameObject* effectTemplate, eng::Vec3 targetPos) {
    if (!effectTemplate) return nullptr;
    eng::GameObject* copy = eng::instantiate(*effectTemplate);
    copy->transform().setPosition(targetPos);
    copy->transform().localRotationZ = 0;
    // Decided by the pointer, not by targetPos: on a screen 1000 wide, 501 is mirrored and 500 is
    // not.
    if (eng::Input::pointerPosition().x > float(eng::Screen::width()) * 0.5f) copy->transform().localScale = {-1, 1, 1};
    return copy;
}
