/*
 * Draws each frame into a texture of the game's resolution, so that the picture can be shown at
 * another size and still be read back pixel for pixel. draw() fills the texture, present() copies
 * it to the window, and the reading methods all fetch their pixels through readRect(). When the
 * renderer cannot draw into textures, drawing and reading go straight to the window. w_ and h_
 * hold the picture's size and drawn_ tells whether anything was drawn; reading needs a draw()
 * first.
 */
#include "engine/backend/sdl/sdl_frame.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/platform/image_codec.hpp"
#include "engine/platform/log.hpp"

namespace eng {

SdlFrame::SdlFrame(SDL_Renderer* windowRenderer) : SdlFrame(windowRenderer, nullptr) {}

SdlFrame::SdlFrame(SDL_Renderer* r, SDL_Surface* ownSurface)
    : r_(r), ownSurface_(ownSurface), drawer_(std::make_unique<SdlDrawer>(r)) {
    direct_ = SDL_RenderTargetSupported(r_) != SDL_TRUE;
    if (direct_) Log::warning("the renderer cannot draw into textures; frames are read from the window");
}

std::unique_ptr<SdlFrame> SdlFrame::offscreen() {
    // The memory behind the default target is never drawn into: every frame goes to the picture.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        Log::error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    if (!r) {
        Log::error(std::string("cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surf);
        return nullptr;
    }
    // From here the frame owns both, and its destructor frees the renderer before the surface it
    // draws into.
    return std::unique_ptr<SdlFrame>(new SdlFrame(r, surf));
}

SdlFrame::~SdlFrame() {
    // The installed reader holds this object's address, so it is cleared first. The drawer and the
    // texture depend on the renderer and go before it; a window's renderer is left to the caller.
    if (reader_) FrameCapture::setReader(nullptr);
    drawer_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (ownSurface_) {
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(ownSurface_);
    }
}

bool SdlFrame::ensureTarget(int w, int h) {
    // The texture is kept while the size stays the same, and replaced when the game picks another
    // resolution.
    if (target_ && w == w_ && h == h_) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) {
        Log::warning(std::string("cannot make the frame texture: ") + SDL_GetError());
        w_ = h_ = 0;
        return false;
    }
    w_ = w;
    h_ = h;
    return true;
}

void SdlFrame::draw(const DrawList& list) {
    const int w = list.screen.x, h = list.screen.y;
    if (w <= 0 || h <= 0) return;
    if (direct_) {
        drawer_->draw(list);
        w_ = w;
        h_ = h;
        drawn_ = true;
        return;
    }
    if (!ensureTarget(w, h)) return;
    SDL_SetRenderTarget(r_, target_);
    drawer_->draw(list);
    // Back to the default target, or present() would clear the texture and copy it onto itself
    // instead of filling the window.
    SDL_SetRenderTarget(r_, nullptr);
    drawn_ = true;
}

void SdlFrame::present() {
    // An offscreen frame has no window to show.
    if (ownSurface_) return;
    if (!direct_ && target_) {
        // The black clear fills the bars that letterboxing leaves around the picture.
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        // The renderer's logical size maps the picture onto the window, letterboxed.
        SDL_RenderCopy(r_, target_, nullptr, nullptr);
    }
    SDL_RenderPresent(r_);
}

bool SdlFrame::readRect(int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
    rgba.assign(size_t(w) * size_t(h) * 4, 0);
    if (direct_) {
        // Straight from the window, which holds the picture at its own size only when the two agree.
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0 || ow != w_ || oh != h_) {
            Log::warning("cannot read the frame: the window is not at the game's resolution");
            return false;
        }
    } else {
        SDL_SetRenderTarget(r_, target_);
    }
    SDL_Rect rect{x, y, w, h};
    const int rc = SDL_RenderReadPixels(r_, &rect, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    if (!direct_) SDL_SetRenderTarget(r_, nullptr);
    if (rc != 0) {
        Log::warning(std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlFrame::read(Vec2i origin, PixelImage& into) {
    std::fill(into.rgb.begin(), into.rgb.end(), uint8_t(0));
    if (!drawn_) return false;
    // The part of the rectangle that lies on the picture, in screen pixels from the bottom-left.
    const int x0 = std::max(origin.x, 0), x1 = std::min(origin.x + into.width, w_);
    // With a picture 640 high, origin.y 10 and a height of 20 give y0 = 10 and y1 = 30. What a
    // request covers beyond the picture stays black from the fill above.
    const int y0 = std::max(origin.y, 0), y1 = std::min(origin.y + into.height, h_);
    // A rectangle wholly off the picture is no failure: the answer is all black.
    if (x0 >= x1 || y0 >= y1) return true;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> rgba;
    // SDL counts rows from the top.
    if (!readRect(x0, h_ - y1, w, h, rgba)) return false;
    for (int row = 0; row < h; ++row) {
        // SDL's rows run downwards and those of into run upwards. In the example above reading
        // starts at SDL row 610; its first row lands in row 19 of into and its last in row 0.
        const int y = y1 - 1 - row - origin.y;
        for (int col = 0; col < w; ++col) {
            const uint8_t* p = &rgba[(size_t(row) * size_t(w) + size_t(col)) * 4];
            uint8_t* q = &into.rgb[(size_t(y) * size_t(into.width) + size_t(x0 - origin.x + col)) * 3];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    }
    return true;
}

bool SdlFrame::readRgba(std::vector<uint8_t>& rgba, int& w, int& h) {
    w = w_;
    h = h_;
    if (!drawn_) {
        Log::warning("cannot read the frame: nothing has been drawn yet");
        return false;
    }
    return readRect(0, 0, w_, h_, rgba);
}

bool SdlFrame::writeLastFrame(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readRgba(rgba, w, h) || !ImageCodec::writePng(path, Bitmap(w, h, std::move(rgba)))) return false;
    Log::info("last frame written: " + path);
    return true;
}

void SdlFrame::installAsFrameReader() {
    reader_ = true;
    FrameCapture::setReader([this](Vec2i origin, PixelImage& into) { return read(origin, into); });
}

}  // namespace eng
