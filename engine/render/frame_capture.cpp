/*
 * Returns screen pixels from an installed reader, or paints them from the last draw list when
 * there is none. The reader sits in one shared slot that setReader() replaces and a Statics reset
 * callback empties. The software path first overwrites the whole image, then blends the quads in
 * list order, so the order of the list decides what ends up on top.
 */
#include "engine/render/frame_capture.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/statics.hpp"
#include "engine/render/draw_list.hpp"

namespace eng {

namespace {
// A function-local static is built on first use, so code running during static initialisation can
// reach it too.
FrameCapture::Reader& reader() {
    static FrameCapture::Reader r;
    return r;
}
const bool readerReset = Statics::onReset([] { reader() = nullptr; });

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128.0 and is stored as 128.
uint8_t channel(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Paints the last draw list: clear colour, then each quad's screen box in its flat colour.
bool paintLastList(Vec2i origin, PixelImage& into) {
    const DrawList& list = RenderSystem::lastList();
    for (int y = 0; y < into.height; ++y)
        for (int x = 0; x < into.width; ++x) {
            int sx = origin.x + x, sy = origin.y + y;
            bool onScreen = sx >= 0 && sy >= 0 && sx < list.screen.x && sy < list.screen.y;
            into.setPixel(x, y, onScreen ? list.clearColor : Color::black());
        }
    for (const DrawItem& item : list.items) {
        const QuadCmd* q = std::get_if<QuadCmd>(&item.cmd);
        // Meshes, texts, lights and the other command kinds leave no trace in the image.
        if (!q) continue;
        Color c = q->tint;
        if (q->sprite && q->sprite->placeholder) {
            c.r *= q->sprite->placeholderColor.r;
            c.g *= q->sprite->placeholderColor.g;
            c.b *= q->sprite->placeholderColor.b;
            c.a *= q->sprite->placeholderColor.a;
        }
        float minX = q->corners[0].x, maxX = minX, minY = q->corners[0].y, maxY = minY;
        for (const Vec2& p : q->corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Rounding outward takes in partly covered pixels: corners from 10.2 to 12.5 fill columns
        // 10, 11 and 12, as x1 = 13 is exclusive. Clipping to the screen keeps image pixels beyond
        // it black.
        int x0 = std::max(int(std::floor(minX)), 0), x1 = std::min(int(std::ceil(maxX)), list.screen.x);
        int y0 = std::max(int(std::floor(minY)), 0), y1 = std::min(int(std::ceil(maxY)), list.screen.y);
        for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx) {
                int x = sx - origin.x, y = sy - origin.y;
                if (x < 0 || y < 0 || x >= into.width || y >= into.height) continue;
                // Blend over what is there by the quad's alpha.
                Color under = into.pixel(x, y);
                float a = std::clamp(c.a, 0.0f, 1.0f);
                // The colour underneath is read back from stored bytes, so each layer is rounded
                // to 8 bits before the next one blends over it.
                into.setPixel(x, y, Color{under.r + (c.r - under.r) * a, under.g + (c.g - under.g) * a,
                                          under.b + (c.b - under.b) * a, 1});
            }
    }
    return true;
}
}  // namespace

Color PixelImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::black();
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return Color{rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f, 1};
}

void PixelImage::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    rgb[i] = channel(c.r);
    rgb[i + 1] = channel(c.g);
    rgb[i + 2] = channel(c.b);
}

void FrameCapture::setReader(Reader r) {
    (void)readerReset;
    reader() = std::move(r);
}

bool FrameCapture::read(Vec2i origin, PixelImage& into) {
    // An installed reader's answer is final: when it returns false, there is no fallback to
    // painting.
    if (reader()) return reader()(origin, into);
    return paintLastList(origin, into);
}

}  // namespace eng
