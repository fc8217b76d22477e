#pragma once
// The screen: the device's size in pixels and the rendering resolution the game chose.
#include "engine/math/math.hpp"

namespace eng {

struct Screen {
    static int width();
    static int height();
    // The physical size of the device (a window's or a test's).
    static Vec2i deviceSize();
    static bool fullscreen();
    // Applies at once: game coordinates follow the chosen resolution.
    static void setResolution(int w, int h, bool fullscreen);
    // Backend / harness side.
    static void setDeviceSize(Vec2i size);
    static void reset();
};

}  // namespace eng
