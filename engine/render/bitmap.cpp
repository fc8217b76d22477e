/*
 * Builds RGBA pictures and reads, fills, layers, scales and cuts them. The constructors set the
 * two sides and the byte vector together or leave all of them empty, so a picture whose sides pass
 * the bounds test always has four bytes for each pixel. Scaling and cutting write into a new
 * picture through at() and set(), whose bounds tests let a refused size or an overhanging block go
 * through without special handling.
 */
#include "engine/render/bitmap.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
bool sideOk(int v) { return v >= 1 && v <= Bitmap::kMaxSide; }

// The clamp comes before the cast because converting an out-of-range double to a byte is
// undefined.
uint8_t toByte(double v) { return uint8_t(std::clamp(roundHalfEven(v), 0.0, 255.0)); }

// (num / 255) to the nearest whole number. 255 is odd, so num / 255 is never a half.
uint8_t div255(int num) { return uint8_t((num + 127) / 255); }
}  // namespace

Bitmap::Bitmap(int w, int h, Rgba8 fill) {
    if (!sideOk(w) || !sideOk(h)) return;
    w_ = w;
    h_ = h;
    px_.resize(size_t(w) * size_t(h) * 4);
    this->fill(fill);
}

Bitmap::Bitmap(int w, int h, std::vector<uint8_t> rgba) {
    if (!sideOk(w) || !sideOk(h) || rgba.size() != size_t(w) * size_t(h) * 4) return;
    w_ = w;
    h_ = h;
    px_ = std::move(rgba);
}

Rgba8 Bitmap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Bitmap::fill(Rgba8 c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r;
        px_[i + 1] = c.g;
        px_[i + 2] = c.b;
        px_[i + 3] = c.a;
    }
}

bool Bitmap::drawOver(const Bitmap& under) {
    if (under.w_ != w_ || under.h_ != h_) return false;
    // In whole steps of 1/255, so an opaque or a clear top gives exactly one of the two pixels.
    for (size_t i = 0; i < px_.size(); i += 4) {
        // The top alpha is copied out first, as the last step overwrites it. With a2 = 128, a top
        // of 200 over 100 gives 128 x 200 + 127 x 100 = 38300, which div255 turns into 150.
        const int a2 = px_[i + 3], keep = 255 - a2;
        for (size_t k = 0; k < 3; ++k) px_[i + k] = div255(a2 * px_[i + k] + keep * under.px_[i + k]);
        px_[i + 3] = div255(255 * a2 + keep * under.px_[i + 3]);
    }
    return true;
}

Bitmap Bitmap::scaled(int w, int h, FilterMode filter) const {
    Bitmap out(w, h, Rgba8{0, 0, 0, 0});
    if (out.empty() || empty()) return out;
    const double sx = double(w_) / double(w), sy = double(h_) / double(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The destination pixel's centre on this picture.
            const double u = (x + 0.5) * sx, v = (y + 0.5) * sy;
            if (filter == FilterMode::Point) {
                out.set(x, y, at(std::min(int(u), w_ - 1), std::min(int(v), h_ - 1)));
                continue;
            }
            const double fx = u - 0.5, fy = v - 0.5;
            // floor, not a plain cast: widening 2 pixels to 4 puts the first centre at fx = -0.25,
            // so x0 = -1 and tx = 0.75, and both clamped columns are 0. A cast would give x0 = 0
            // and a negative weight.
            const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
            const double tx = fx - x0, ty = fy - y0;
            auto px = [&](int xx, int yy) { return at(std::clamp(xx, 0, w_ - 1), std::clamp(yy, 0, h_ - 1)); };
            const Rgba8 p00 = px(x0, y0), p10 = px(x0 + 1, y0), p01 = px(x0, y0 + 1), p11 = px(x0 + 1, y0 + 1);
            auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
                const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
                return toByte(top + (bottom - top) * ty);
            };
            out.set(x, y, {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
                           mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)});
        }
    return out;
}

Bitmap Bitmap::block(RectI r) const {
    Bitmap out(r.width, r.height, Rgba8{0, 0, 0, 0});
    // The loops run to the sides of out, not of r, so a refused size copies nothing.
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.set(x, y, at(r.x + x, r.y + y));
    return out;
}

}  // namespace eng
