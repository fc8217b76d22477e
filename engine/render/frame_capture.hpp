#pragma once
// Reading back the pixels of the last drawn frame. A window backend installs a reader that asks its
// renderer; without one (tests, headless runs) the last draw list is painted in software: the clear
// colour, then every quad's box in its flat colour (its tint, times a placeholder's colour), later
// quads on top. That is enough to tell what covered which pixels without any art.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/math.hpp"

namespace eng {

// 24-bit RGB pixels, rows bottom to top (screen pixels count from the bottom-left).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3

    PixelImage() = default;
    PixelImage(int w, int h) : width(w > 0 ? w : 0), height(h > 0 ? h : 0), rgb(size_t(width) * size_t(height) * 3, 0) {}
    // The pixel at (x, y); black outside.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
};

struct FrameCapture {
    // Fills the image with the screen pixels of the rectangle whose lower-left corner is (x, y) in
    // screen pixels and whose size is the image's; pixels outside the screen stay black. False when
    // the screen cannot be read.
    using Reader = std::function<bool(Vec2i origin, PixelImage& into)>;
    // Installs the backend's reader (empty: the software painting of the last draw list).
    static void setReader(Reader reader);
    static bool read(Vec2i origin, PixelImage& into);
};

}  // namespace eng
