/*
 * Measures the view and converts between pixels and world units, then uses those conversions to
 * answer where the pointer is and what lies under it. Three small helpers read the main camera
 * afresh on each call and supply the default view when there is none, so the measures built on
 * them need no camera test. Only the two point conversions ask the camera directly, falling back
 * to getPixelRatio.
 */
#include "game/util/MyUtilsScreen.hpp"

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/ui/ui_raycast.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsGeometry.hpp"

namespace MyUtils {

namespace {
// The default view when a scene has no camera: size 5 at the origin over the whole screen.
constexpr float kDefaultOrthoSize = 5;

float cameraSize() {
    const eng::Camera* cam = eng::Camera::main();
    return cam ? cam->orthoSize : kDefaultOrthoSize;
}

float cameraPixelHeight() {
    const eng::Camera* cam = eng::Camera::main();
    return cam ? cam->pixelHeight() : float(eng::Screen::height());
}

eng::Vec3 cameraPosition() {
    const eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform().position() : eng::Vec3{};
}
}  // namespace

eng::Vec2 getScreenSize() { return {float(eng::Screen::width()), float(eng::Screen::height())}; }

float getScreenRatio() {
    const int w = eng::Screen::width();
    return w == 0 ? 0.0f : float(eng::Screen::height()) / float(w);
}

float getPixelRatio() {
    float h = cameraPixelHeight();
    // Size 5 over 1000 pixels gives 0.01 units per pixel. A height of 0 gives 0 instead of a
    // division by zero, so callers that divide by the ratio must test it.
    return h > 0 ? 2 * cameraSize() / h : 0.0f;
}

eng::Vec2 getWorldSize() {
    float r = getPixelRatio();
    return {r * float(eng::Screen::width()), r * float(eng::Screen::height())};
}

float getCameraSize() { return cameraSize(); }

eng::Bounds getCameraBounds() {
    float size = cameraSize();
    float h = float(eng::Screen::height());
    float aspect = h > 0 ? float(eng::Screen::width()) / h : 0.0f;
    return eng::Bounds(cameraPosition(), eng::Vec3{aspect * 2 * size, 2 * size, 0});
}

eng::Vec3 getWorldPos(eng::Vec3 aCanvasPos) {
    eng::Vec3 w;
    if (const eng::Camera* cam = eng::Camera::main()) {
        w = cam->screenToWorld(aCanvasPos);
    } else {
        float r = getPixelRatio();
        // The origin sits at the screen's centre: on a screen 1000 pixels high, y = 1000 becomes
        // (1000 - 500) * 0.01 = 5, the top edge of the default view.
        w = {(aCanvasPos.x - float(eng::Screen::width()) / 2) * r, (aCanvasPos.y - float(eng::Screen::height()) / 2) * r, 0};
    }
    w.z = 0;
    return w;
}

eng::Vec3 getScreenPos(eng::Vec3 aWorldPos) {
    eng::Vec3 s;
    if (const eng::Camera* cam = eng::Camera::main()) {
        s = cam->worldToScreen(aWorldPos);
    } else {
        float r = getPixelRatio();
        // The inverse of the fallback in getWorldPos; a ratio of 0 has no inverse, so the result
        // is then the zero point.
        s = r > 0 ? eng::Vec3{aWorldPos.x / r + float(eng::Screen::width()) / 2,
                              aWorldPos.y / r + float(eng::Screen::height()) / 2, 0}
                  : eng::Vec3{};
    }
    s.z = 0;
    return s;
}

eng::Vec3 getMousePos() {
    eng::Vec2 px = eng::Input::pointerPosition();
    return getWorldPos({px.x, px.y, 0});
}

bool isClickingGUI() { return eng::UiEvents::pointerOverUi() || IsPointerOverUIObject(); }

bool IsPointerOverUIObject() { return !eng::UiRaycast::raycastAll(eng::Input::pointerPosition()).empty(); }

eng::GameObject* getSelectedGUI() { return eng::UiEvents::selected(); }

bool isClickingObj(eng::GameObject* obj) {
    if (!obj) return false;
    // An object with a UI rect is tested in screen pixels and other objects in world units, so the
    // pointer has to be given in the matching space.
    if (eng::uiRectOf(*obj)) {
        eng::Vec2 px = eng::Input::pointerPosition();
        return isPosInsideArea({px.x, px.y}, obj);
    }
    return isPosInsideArea(getMousePos().xy(), obj);
}

bool IsAnimatorPlaying(const eng::SpriteAnimator* anAnimator) {
    if (!anAnimator) return false;
    eng::SpriteAnimator::StateInfo state = anAnimator->current();
    return state.length > state.normalizedTime;
}

}  // namespace MyUtils
