/*
 * Turns an image into draw commands: one quad for whole and straight fills, a mesh for nine-sliced
 * and partial radial ones. emit() works out the tint and the local rectangle, then hands them to a
 * short-lived Emitter that holds references to the image, its rectangle and the draw context.
 * Emitter builds shapes in local coordinates and converts each point twice, to the screen and to a
 * texture position, so rotation and scale of the element need no special handling.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/listing_format.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;

struct Emitter {
    const Image& img;
    const UiRect& rt;
    DrawContext& ctx;
    Rect r;
    Color tint;
    Vec2 screenOf(Vec2 local) const { return ctx.toScreen(rt.transformPoint({local.x, local.y, 0})); }
    Vec2 uvOf(Vec2 local) const {
        // A rectangle without width or height maps to 0 instead of dividing by zero.
        return {r.width != 0 ? (local.x - r.x) / r.width : 0, r.height != 0 ? (local.y - r.y) / r.height : 0};
    }
    MeshCmd mesh() const {
        MeshCmd m;
        m.sprite = img.sprite;
        const Material& mat = img.effectiveMaterial();
        m.mode = mat.mode;
        m.fillColor = mat.fillColor;
        return m;
    }
    void quad(Vec2 lo, Vec2 hi) const {
        QuadCmd q;
        q.sprite = img.sprite;
        q.corners[0] = screenOf(lo);
        q.corners[1] = screenOf({hi.x, lo.y});
        q.corners[2] = screenOf(hi);
        q.corners[3] = screenOf({lo.x, hi.y});
        q.uvMin = uvOf(lo);
        q.uvMax = uvOf(hi);
        q.tint = tint;
        const Material& mat = img.effectiveMaterial();
        q.mode = mat.mode;
        q.fillColor = mat.fillColor;
        ctx.list.add(q, img.gameObject().name());
    }
    void sliced() const {
        const SpriteBorder& b = img.sprite->border;
        Vec2 px = img.sprite->pixelSize();
        // Each border is limited to half the rectangle, so opposite borders never cross: a left
        // border of 20 in a width of 30 becomes 15. The texture positions below use the full
        // border, so the border art is squeezed, not cut.
        float xs[4] = {r.x, r.x + std::min(b.left, r.width / 2), r.x + r.width - std::min(b.right, r.width / 2),
                       r.x + r.width};
        float ys[4] = {r.y, r.y + std::min(b.bottom, r.height / 2), r.y + r.height - std::min(b.top, r.height / 2),
                       r.y + r.height};
        float us[4] = {0, px.x > 0 ? b.left / px.x : 0, px.x > 0 ? 1 - b.right / px.x : 1, 1};
        float vs[4] = {0, px.y > 0 ? b.bottom / px.y : 0, px.y > 0 ? 1 - b.top / px.y : 1, 1};
        MeshCmd m = mesh();
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) m.vertices.push_back({screenOf({xs[i], ys[j]}), tint, {us[i], vs[j]}});
        for (uint32_t j = 0; j < 3; ++j)
            for (uint32_t i = 0; i < 3; ++i) {
                uint32_t a = j * 4 + i;
                // Two triangles per cell of the 4 by 4 vertex grid: the middle cell has a = 5 and
                // yields 5, 6, 10 and 5, 10, 9.
                for (uint32_t k : {a, a + 1, a + 5, a, a + 5, a + 4}) m.indices.push_back(k);
            }
        ctx.list.add(std::move(m), img.gameObject().name());
    }
    // A pie of the rectangle: a fan from the centre to the boundary points of the swept angles,
    // with the corners crossed in between.
    void radial(float amount) const {
        Vec2 c = r.center();
        float hw = r.width / 2, hh = r.height / 2;
        if (hw <= 0 || hh <= 0) return;
        static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
        float start = kStart[std::clamp(img.fillOrigin, 0, 3)];
        float dir = img.clockwise ? -1.0f : 1.0f;
        float sweep = amount * 2 * kPi;
        float ca = std::atan2(hh, hw);
        float corners[4] = {ca, kPi - ca, kPi + ca, 2 * kPi - ca};
        std::vector<float> angles{0};
        // Distances along the sweep at which corners lie.
        std::vector<float> at;
        for (int turn = 0; turn < 2; ++turn)
            for (float k : corners) {
                // Converts a corner's angle to its distance from the start in the sweep's
                // direction. For a square filled a quarter clockwise from the bottom, the corners
                // lie at 45, 135, 225 and 315 degrees along the sweep; only 45 is inside the 90
                // swept, so the fan runs through 0, 45 and 90. Without that point a straight edge
                // would cut the corner off.
                float d = dir > 0 ? k - start : start - k;
                d = std::fmod(d, 2 * kPi);
                if (d < 0) d += 2 * kPi;
                d += float(turn) * 2 * kPi;
                if (d > 0 && d < sweep) at.push_back(d);
            }
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
        for (float d : at) angles.push_back(d);
        angles.push_back(sweep);
        auto edge = [&](float d) {
            float a = start + dir * d;
            float cs = std::cos(a), sn = std::sin(a);
            // The ray leaves the rectangle at the nearer of the vertical and horizontal sides. A
            // ray parallel to a pair of sides never meets them, so their distance becomes huge and
            // the other pair decides.
            float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e9f,
                               std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e9f);
            return Vec2{c.x + cs * t, c.y + sn * t};
        };
        MeshCmd m = mesh();
        m.vertices.push_back({screenOf(c), tint, uvOf(c)});
        for (float d : angles) {
            Vec2 p = edge(d);
            m.vertices.push_back({screenOf(p), tint, uvOf(p)});
        }
        for (uint32_t i = 1; i + 1 < m.vertices.size(); ++i)
            for (uint32_t k : {0u, i, i + 1}) m.indices.push_back(k);
        ctx.list.add(std::move(m), img.gameObject().name());
    }
};
}  // namespace

Vec2 Image::preferredSize() const { return sprite ? sprite->pixelSize() : Vec2{0, 0}; }

void Image::emit(DrawContext& ctx) const {
    auto* rt = rectTransform();
    if (!rt) return;
    Color tint = drawColor();
    // The opacity passed down by the draw context multiplies the colour's alpha and canvasAlpha.
    tint.a *= ctx.alpha;
    Emitter e{*this, *rt, ctx, rt->rect(), tint};
    const Rect& r = e.r;
    if (type == Type::Filled) {
        float amount = clamp01(fillAmount);
        // An empty fill leaves here, so it draws no placeholder label either.
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            if (amount >= 1) e.quad(r.min(), r.max());
            else e.radial(amount);
        } else if (fillMethod == FillMethod::Horizontal) {
            // The quad takes its texture positions from the same full rectangle, so the sprite is
            // cropped, not squeezed: an amount of 0.25 from the left shows the sprite's left
            // quarter. An origin other than 1 counts as 0.
            float w = r.width * amount;
            if (fillOrigin == 1) e.quad({r.x + r.width - w, r.y}, r.max());
            else e.quad(r.min(), {r.x + w, r.y + r.height});
        } else {
            float h = r.height * amount;
            if (fillOrigin == 1) e.quad({r.x, r.y + r.height - h}, r.max());
            else e.quad(r.min(), {r.x + r.width, r.y + h});
        }
    } else if (type == Type::Sliced && sprite &&
               (sprite->border.left > 0 || sprite->border.right > 0 || sprite->border.top > 0 || sprite->border.bottom > 0)) {
        e.sliced();
    } else {
        e.quad(r.min(), r.max());
    }
    if (sprite && sprite->placeholder) {
        Vec2 centre = ctx.toScreen(rt->transformPoint({r.center().x, r.center().y, 0}));
        ctx.list.add(LabelCmd{sprite->name, centre, Color::white()}, gameObject().name());
    }
}

std::string Image::describe() const {
    std::string out = Graphic::describe();
    if (sprite) out += " sprite=" + sprite->label() + (sprite->placeholder ? "(ph)" : "");
    if (type == Type::Filled) out += " fill=" + listing::num2(fillAmount);
    return out;
}

}  // namespace eng
