/*
 * Keeps the device size and the rendering size in one function-local static that the getters read
 * straight from.
 */
#include "engine/render/screen.hpp"

namespace eng {
namespace {
struct ScreenState {
    Vec2i device{1136, 640};
    Vec2i size{1136, 640};
    bool fullscreen = false;
};
ScreenState& ss() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return ss().size.x; }
int Screen::height() { return ss().size.y; }
Vec2i Screen::deviceSize() { return ss().device; }
bool Screen::fullscreen() { return ss().fullscreen; }
void Screen::setResolution(int w, int h, bool fs) {
    ss().size = {w, h};
    ss().fullscreen = fs;
}
void Screen::setDeviceSize(Vec2i size) {
    ss().device = size;
    // The rendering size follows the device, so an earlier setResolution size is replaced here
    // while the fullscreen flag stays.
    ss().size = size;
}
void Screen::reset() { ss() = ScreenState{}; }

}  // namespace eng
