/*
 * Draws shapes from formulas and hands them out as sprites, frame sheets or coloured pictures.
 * coverage() is the one definition of each outline; drawShape and picture sample it four times per
 * pixel and average the result into alpha. sprite() and sheet() go through make(), which draws a
 * sheet on first request and keeps it in the store, so the raw pointers they return refer to
 * sprites the store owns. picture() has a separate cache, keyed by text.
 */
#include "engine/render/shape_art.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

float len(float u, float v) { return std::sqrt(u * u + v * v); }

// Distance from (u, v) to the segment a..b.
float segDist(float u, float v, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // Projects the point onto the line, with t = 0 at a and 1 at b; the clamp makes points past an
    // end measure to that end. The two ends must differ, or this divides by zero.
    float t = ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0f, 1.0f);
    return len(u - (ax + t * dx), v - (ay + t * dy));
}

bool inPolygon(float u, float v, const std::vector<std::pair<float, float>>& pts) {
    bool in = false;
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        // Even-odd rule: each edge crossed to the right of the point flips the answer. The first
        // test also skips horizontal edges, which keeps yj - yi from being zero in the division.
        if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

bool inEllipse(float u, float v, float cx, float cy, float rx, float ry, float degrees) {
    // Turns the point back by the ellipse's angle so it can be tested against unrotated axes. At
    // 90 degrees c = 0 and s = -1, so a point 1 above the centre becomes x = 1 and is measured
    // against rx.
    const float a = -degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    const float x = (u - cx) * c - (v - cy) * s, y = (u - cx) * s + (v - cy) * c;
    return (x * x) / (rx * rx) + (y * y) / (ry * ry) <= 1;
}

float b(bool in) { return in ? 1.0f : 0.0f; }
}  // namespace

std::string_view ShapeArt::name(Shape shape) {
    switch (shape) {
        case Shape::Disc: return "disc";
        case Shape::Ring: return "ring";
        case Shape::Star: return "star";
        case Shape::Spark: return "spark";
        case Shape::Arrow: return "arrow";
        case Shape::Shield: return "shield";
        case Shape::Web: return "web";
        case Shape::Wing: return "wing";
        case Shape::Bolt: return "bolt";
        case Shape::Drop: return "drop";
        case Shape::Claw: return "claw";
        case Shape::Leaf: return "leaf";
        case Shape::Cloud: return "cloud";
        case Shape::Cross: return "cross";
        case Shape::Swirl: return "swirl";
        case Shape::Crescent: return "crescent";
        case Shape::Snowflake: return "snowflake";
        case Shape::Wave: return "wave";
        case Shape::Wings: return "wings";
        case Shape::Face: return "face";
    }
    return "shape";
}

std::optional<Shape> ShapeArt::fromName(std::string_view n) {
    // Relies on Face being the last enumerator and on the values running from 0 without gaps; a
    // shape added after Face would not be found by name.
    for (int i = 0; i <= int(Shape::Face); ++i)
        if (name(Shape(i)) == n) return Shape(i);
    return std::nullopt;
}

float ShapeArt::coverage(Shape shape, float u, float v) {
    const float r = len(u, v);
    const float th = std::atan2(v, u);
    switch (shape) {
        // Full inside r = 0.5, then a linear fall to 0 at r = 1; r = 0.75 gives 0.5.
        case Shape::Disc: return std::clamp(1.0f - r, 0.0f, 1.0f) > 0 ? std::clamp((1.0f - r) * 2.0f, 0.0f, 1.0f) : 0;
        case Shape::Ring: return b(r > 0.62f && r < 0.9f);
        // |cos(4 th)| peaks eight times a turn, giving eight points that reach r = 0.92 from a
        // core of 0.3.
        case Shape::Star: return b(r < 0.3f + 0.62f * std::pow(std::fabs(std::cos(4 * th)), 3.0f));
        // Four peaks a turn; the high power makes them thin.
        case Shape::Spark: return b(r < 0.12f + 0.8f * std::pow(std::fabs(std::cos(2 * th)), 12.0f));
        case Shape::Arrow:
            // A shaft up to u = 0.3, then a head whose half-height shrinks from about 0.55 to 0 at
            // u = 0.95.
            return b((std::fabs(v) < 0.12f && u > -0.9f && u < 0.3f) ||
                     (u >= 0.3f && u < 0.95f && std::fabs(v) < (0.95f - u) * 0.85f));
        case Shape::Shield: {
            // Straight sides above v = 0 and half an ellipse below, closing at v = -0.92. The max
            // keeps the square root from a negative argument further down.
            const bool in = v <= 0.8f && (v >= 0 ? std::fabs(u) < 0.72f
                                                 : std::fabs(u) < 0.72f * std::sqrt(std::max(0.0f, 1 - (v / 0.92f) * (v / 0.92f))));
            // The same outline made smaller and moved up a little; inside it coverage drops to
            // 0.55, which leaves a solid rim.
            const float uu = u / 0.8f, vv = (v - 0.02f) / 0.85f;
            const bool inner = vv <= 0.8f && (vv >= 0 ? std::fabs(uu) < 0.72f
                                                      : std::fabs(uu) < 0.72f * std::sqrt(std::max(0.0f, 1 - (vv / 0.92f) * (vv / 0.92f))));
            return in ? (inner ? 0.55f : 1.0f) : 0.0f;
        }
        case Shape::Web: {
            if (r > 0.95f) return 0;
            bool line = false;
            for (float ring : {0.3f, 0.6f, 0.9f}) line = line || std::fabs(r - ring) < 0.035f;
            // Four lines through the centre, 45 degrees apart, make eight spokes. The expression
            // is the distance from the point to the line at angle a.
            for (int k = 0; k < 4; ++k) {
                const float a = float(k) * kPi / 4;
                line = line || std::fabs(-u * std::sin(a) + v * std::cos(a)) < 0.035f;
            }
            return b(line);
        }
        case Shape::Wing: {
            bool in = false;
            // Each feather's centre lies l away from (0.55, -0.45) and its half-length is also l,
            // so the four share that point as their root. They turn from 110 to 176 degrees while
            // l shrinks from 0.75 to 0.45.
            for (int i = 0; i < 4; ++i) {
                const float deg = 110 + float(i) * 22;
                const float a = deg * kPi / 180;
                const float l = 0.75f - float(i) * 0.1f;
                in = in || inEllipse(u, v, 0.55f + std::cos(a) * l, -0.45f + std::sin(a) * l, l, 0.17f, deg);
            }
            return b(in);
        }
        case Shape::Bolt:
            return b(inPolygon(u, v, {{0.25f, 0.95f}, {-0.45f, 0.0f}, {-0.02f, 0.0f}, {-0.3f, -0.95f}, {0.5f, 0.15f},
                                      {0.08f, 0.15f}, {0.45f, 0.95f}}));
        case Shape::Drop:
            // A disc around v = -0.3 joined to a triangle that is as wide as the disc there and
            // narrows to nothing at v = 0.92.
            return b(len(u, v + 0.3f) < 0.55f || (v >= -0.3f && v < 0.92f && std::fabs(u) < 0.55f * (0.92f - v) / 1.22f));
        case Shape::Claw: {
            bool in = false;
            for (int k = -1; k <= 1; ++k) {
                const float ox = 0.38f * float(k);
                const float ax = -0.45f + ox, ay = 0.85f, bx = 0.35f + ox, by = -0.85f;
                const float dx = bx - ax, dy = by - ay;
                // The same projection as in segDist, repeated because the position along the slash
                // sets its width: 0.13 at the middle, 0.02 at the ends.
                const float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
                const float w = 0.02f + 0.11f * (1 - std::fabs(t - 0.5f) * 2);
                in = in || segDist(u, v, ax, ay, bx, by) < w;
            }
            return b(in);
        }
        case Shape::Leaf: {
            const bool in = inEllipse(u, v, 0, 0, 0.92f, 0.42f, 45);
            // The vein follows u = v, the long axis of the ellipse turned by 45 degrees, and stops
            // short of the tips.
            const bool vein = std::fabs(u - v) < 0.04f && r < 0.8f;
            return in ? (vein ? 0.35f : 1.0f) : 0.0f;
        }
        case Shape::Cloud:
            return b(len(u + 0.45f, v + 0.1f) < 0.38f || len(u, v - 0.15f) < 0.5f || len(u - 0.47f, v + 0.05f) < 0.4f ||
                     (v > -0.45f && v < -0.05f && std::fabs(u) < 0.6f));
        case Shape::Cross: return b((std::fabs(u) < 0.25f && std::fabs(v) < 0.85f) || (std::fabs(v) < 0.25f && std::fabs(u) < 0.85f));
        case Shape::Swirl: {
            if (r < 0.15f || r > 0.92f) return 0;
            // Angle as a fraction of a turn, plus a twist that grows with r. atan2 jumps by a
            // whole turn at the left, which changes f by exactly 1, so removing the floor hides
            // the seam.
            float f = th / (2 * kPi) + r * 1.6f;
            f -= std::floor(f);
            return b(f < 0.38f);
        }
        // A disc minus a smaller one shifted left: on v = 0 just u from 0.5 to 0.9 remains.
        case Shape::Crescent: return b(r < 0.9f && len(u + 0.3f, v) > 0.8f);
        case Shape::Snowflake: {
            if (r > 0.92f) return 0;
            bool in = r < 0.14f;
            // Three lines through the centre make six arms.
            for (int k = 0; k < 3; ++k) {
                const float a = float(k) * kPi / 3;
                in = in || std::fabs(-u * std::sin(a) + v * std::cos(a)) < 0.06f;
            }
            return b(in);
        }
        // Mirrors the wing about u = 0: |u| = 0 lands on the wing's root at 0.55 and |u| = 1 on
        // -0.95, near its far end.
        case Shape::Wings: return coverage(Shape::Wing, 0.55f - 1.5f * std::fabs(u), v);
        // A band along a sine curve, its half-thickness tapering from 0.154 in the middle to about
        // 0.025 at the ends.
        case Shape::Wave: return b(std::fabs(u) < 0.92f && std::fabs(v - 0.35f * std::sin(u * 3.4f)) < 0.14f * (1.1f - std::fabs(u)));
        case Shape::Face: {
            if (r > 0.88f) return 0;
            // |u| folds both halves together, so one circle gives two eyes.
            const bool eye = len(std::fabs(u) - 0.32f, v - 0.2f) < 0.12f;
            const bool smile = std::fabs(len(u, v + 0.02f) - 0.5f) < 0.06f && v < -0.24f;
            return eye || smile ? 0.22f : 1.0f;
        }
    }
    return 0;
}

namespace {
// Four samples per pixel smooth the edges.
void drawShape(Bitmap& bmp, int x0, Shape shape, float scale, float alpha) {
    const int n = ShapeArt::kPixels;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float sum = 0;
            for (int s = 0; s < 4; ++s) {
                const float px = float(x) + 0.25f + 0.5f * float(s % 2);
                const float py = float(y) + 0.25f + 0.5f * float(s / 2);
                // Dividing by the scale shrinks the shape: at 0.33 the picture's edge asks for u
                // near 3, so coverage must return 0 outside -1..1.
                const float u = (px / float(n) * 2 - 1) / scale;
                // Rows count down while v points up, so row 0 gets v near 1.
                const float v = (1 - py / float(n) * 2) / scale;
                sum += ShapeArt::coverage(shape, u, v);
            }
            const float a = sum / 4 * alpha;
            if (a > 0) bmp.set(x0 + x, y, {255, 255, 255, uint8_t(std::nearbyint(std::clamp(a, 0.0f, 1.0f) * 255))});
        }
}

struct Store {
    // The unique_ptrs keep each sprite at a fixed address while its vector grows, which the
    // pointers given to callers depend on.
    std::map<std::pair<int, int>, std::vector<std::unique_ptr<Sprite>>> sheets;  // (shape, frames); 0 frames: the shape
};
Store& store() {
    static Store s;
    return s;
}

const std::vector<std::unique_ptr<Sprite>>& make(Shape shape, int frames) {
    // A map never moves its elements, so this reference survives later insertions. An empty slot
    // means not drawn yet.
    auto& slot = store().sheets[{int(shape), frames}];
    if (!slot.empty()) return slot;
    const int n = ShapeArt::kPixels;
    const int count = std::max(1, frames);
    Bitmap bmp(n * count, n);
    for (int i = 0; i < count; ++i) {
        // Four frames give k = 0, 1/3, 2/3, 1, hence scales 0.33, 0.55, 0.78, 1 and alphas 1,
        // 0.91, 0.64, 0.2. The count test avoids dividing by zero.
        const float k = frames == 0 || count == 1 ? 1.0f : float(i) / float(count - 1);
        const float scale = frames == 0 ? 1.0f : 0.33f + 0.67f * k;
        const float alpha = frames == 0 ? 1.0f : 1.0f - 0.8f * k * k;
        drawShape(bmp, i * n, shape, scale, alpha);
    }
    auto tex = Texture::fromPixels(std::move(bmp));
    const std::string base(ShapeArt::name(shape));
    tex->name = frames == 0 ? "shapes/" + base : "sheet_" + base;
    TextureRef shared = tex;
    for (int i = 0; i < count; ++i) {
        auto sp = std::make_unique<Sprite>();
        sp->name = frames == 0 ? base : base + "_" + std::to_string(i);
        sp->atlas = frames == 0 ? "shapes" : "sheet_" + base;
        sp->texture = shared;
        sp->rect = {i * n, 0, n, n};
        sp->pixelsPerUnit = float(n);
        slot.push_back(std::move(sp));
    }
    return slot;
}
}  // namespace

TextureRef ShapeArt::picture(Shape shape, int w, int h, Color color) {
    static std::map<std::string, TextureRef> cache;
    const Rgba8 c = Rgba8::from(color);
    // Holds everything the pixels depend on, as in "star:32x16:255,0,0,255"; anything new that
    // alters the drawing must join it, or an old picture would be returned.
    const std::string key = std::string(name(shape)) + ":" + std::to_string(w) + "x" + std::to_string(h) + ":" +
                            std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                            std::to_string(c.a);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Bitmap bmp(std::max(1, w), std::max(1, h));
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            float sum = 0;
            for (int s = 0; s < 4; ++s) {
                // u and v span the full width and height, so unequal sides stretch the shape.
                const float u = (float(x) + 0.25f + 0.5f * float(s % 2)) / float(bmp.width()) * 2 - 1;
                const float v = 1 - (float(y) + 0.25f + 0.5f * float(s / 2)) / float(bmp.height()) * 2;
                sum += coverage(shape, u, v);
            }
            if (sum > 0) bmp.set(x, y, {c.r, c.g, c.b, uint8_t(std::nearbyint(float(c.a) * sum / 4))});
        }
    auto tex = Texture::fromPixels(std::move(bmp));
    tex->name = key;
    cache[key] = tex;
    return tex;
}

const Sprite* ShapeArt::sprite(Shape shape) { return make(shape, 0).front().get(); }

std::vector<const Sprite*> ShapeArt::sheet(Shape shape, int frames) {
    std::vector<const Sprite*> out;
    // Raised to at least 1 because 0 frames is the key of the plain sprite.
    for (auto& s : make(shape, std::max(1, frames))) out.push_back(s.get());
    return out;
}

}  // namespace eng
