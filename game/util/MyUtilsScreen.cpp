#include "game/util/MyUtilsScreen.hpp"

#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"

namespace MyUtils {

eng::Vec2 getScreenSize() { return {float(eng::Screen::width()), float(eng::Screen::height())}; }

float getScreenRatio() {
    const int w = eng::Screen::width();
    return w == 0 ? 0.0f : float(eng::Screen::height()) / float(w);
}

namespace {
constexpr float kStandInOrthoSize = 5;
float pixelRatio() {
    const int h = eng::Screen::height();
    return h == 0 ? 0.0f : 2 * kStandInOrthoSize / float(h);
}
}  // namespace

eng::Vec2 getWorldSize() {
    float r = pixelRatio();
    return {r * float(eng::Screen::width()), r * float(eng::Screen::height())};
}

eng::Vec3 getMousePos() {
    eng::Vec2 px = eng::Input::pointerPosition();
    float r = pixelRatio();
    return {(px.x - eng::Screen::width() / 2.0f) * r, (px.y - eng::Screen::height() / 2.0f) * r, 0};
}

bool isClickingGUI() { return false; }

}  // namespace MyUtils
