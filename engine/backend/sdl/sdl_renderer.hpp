#pragma once
// Draws the engine's draw list with SDL's renderer: the window's, or a software renderer on an
// offscreen surface (see SdlFrame), so a headless run can write a picture of any frame with the
// same code.
// Material modes are approximated: grayscale and fill colours tint what is drawn rather than
// deriving silhouettes; lights are additive discs.
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace eng {

struct DrawList;

class SdlDrawer {
public:
    explicit SdlDrawer(SDL_Renderer* r);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;
    void draw(const DrawList& list);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Text measured with the real font files from now on, so that layout matches what is drawn.
void installTrueTypeMetrics();

}  // namespace eng
