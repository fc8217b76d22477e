#pragma once
// Pictures in memory: 32-bit RGBA pixels, rows top to bottom (as picture files and SDL store them),
// with the few operations textures need: fill, draw one over another, scale, cut out a block.
#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"

namespace eng {

// How a picture is sampled when it is drawn scaled. There are no mip levels, so trilinear samples
// as bilinear does.
enum class FilterMode { Point, Bilinear, Trilinear };

class Bitmap {
public:
    // The largest side a picture may have; bigger ones are refused before any memory is taken.
    static constexpr int kMaxSide = 8192;

    Bitmap() = default;
    // w x h pixels of one colour; a side below 1 or above kMaxSide gives an empty picture.
    Bitmap(int w, int h, Rgba8 fill = {0, 0, 0, 0});
    // Takes rows of w x 4 bytes, top row first; an empty picture when the sizes do not match.
    Bitmap(int w, int h, std::vector<uint8_t> rgba);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    const std::vector<uint8_t>& bytes() const { return px_; }

    // (x, y) counted from the top-left; outside the picture: transparent, and setting does nothing.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
    void fill(Rgba8 c);

    // This picture drawn over `under`, in place: colour = a2 x c2 + (1 - a2) x c1 per channel and
    // alpha = a2 + (1 - a2) x a1 (this pixel c2, a2; under's c1, a1). False, and nothing changed,
    // when the sizes differ.
    bool drawOver(const Bitmap& under);
    // A w x h copy drawn scaled: pixel centres mapped onto this picture, sampled by the filter,
    // the edge pixels repeated beyond the border. Empty when a side is out of range.
    Bitmap scaled(int w, int h, FilterMode filter) const;
    // The block of r (x, y from the top-left) as a picture of r's size; parts outside this picture
    // are transparent.
    Bitmap block(RectI r) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

}  // namespace eng
