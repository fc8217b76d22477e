#pragma once
// The picture the game draws each frame: a texture of the game's resolution on an SDL renderer,
// either the window's or a software renderer of its own that draws into memory (no display
// needed). The window shows the picture scaled to fit; screen captures, F12 screenshots and
// frame dumps read it back pixel for pixel, so what they get never depends on the window's size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/math/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame_capture.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SdlFrame : public IRenderer {
public:
    // On the window's renderer, which stays the caller's.
    explicit SdlFrame(SDL_Renderer* windowRenderer);
    // A software renderer of its own; null (and a log line) when SDL cannot make one.
    static std::unique_ptr<SdlFrame> offscreen();
    ~SdlFrame() override;
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;

    // Draws the list into the picture, sized to the list's screen.
    void draw(const DrawList& list) override;
    // The window: the picture scaled into it, then shown. Nothing for an offscreen frame.
    void present();

    // The pixels of the rectangle whose lower-left corner is origin (screen pixels from the
    // bottom-left) and whose size is the image's; pixels outside the picture stay black. False
    // when nothing has been drawn yet or the renderer cannot read.
    bool read(Vec2i origin, PixelImage& into);
    // The whole picture as RGBA rows, top row first (what PNG files want).
    bool readRgba(std::vector<uint8_t>& rgba, int& w, int& h);
    // The whole picture as a PNG file at path, with "last frame written: " + path in the log; false
    // when it could not be read or written.
    bool writeLastFrame(const std::string& path);
    // Screen captures read this picture until the frame goes away.
    void installAsFrameReader();
    bool hasFrame() const { return drawn_; }

private:
    SdlFrame(SDL_Renderer* r, SDL_Surface* ownSurface);
    bool ensureTarget(int w, int h);
    // Reads a rectangle (SDL's rows, top-left origin) of the picture into RGBA rows.
    bool readRect(int x, int y, int w, int h, std::vector<uint8_t>& rgba);

    SDL_Renderer* r_;
    SDL_Surface* ownSurface_;  // the offscreen frame's memory; null on a window
    SDL_Texture* target_ = nullptr;
    int w_ = 0, h_ = 0;
    bool drawn_ = false;
    bool direct_ = false;  // the renderer has no render targets: drawn straight to the window
    bool reader_ = false;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace eng
