/*
 * Turns each kind of world component into draw commands: emit computes world points, projects them
 * through the DrawContext, applies its alpha and appends quads, text, meshes or lights. bounds
 * works from the same world geometry but needs no camera. Sprites and masks share one corner
 * routine, and MeshText uses one block routine for both its box and its drawing, so the two agree.
 * A renderer's own material wins over its kind's default, and commands carry the object's name as
 * their owner.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/render/listing_format.hpp"

namespace eng {

// No points give a default box, so callers that want it at the object's position test for empty
// input first. Points (0, 0) and (2, 1) with pad 0.5 give x from -0.5 to 2.5 and y from -0.5 to
// 1.5; z is not padded.
Bounds boxOf(const std::vector<Vec3>& pts, float pad) {
    if (pts.empty()) return {};
    Vec3 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    lo = lo - Vec3{pad, pad, 0};
    hi = hi + Vec3{pad, pad, 0};
    return Bounds::fromMinMax(lo, hi);
}

namespace {
Color withAlpha(Color c, float mul) {
    c.a *= mul;
    return c;
}
}  // namespace

// The pointer is not owned, so a material set here must outlive its use by the renderer.
const Material& Renderer::effectiveMaterial() const { return material ? *material : defaultMaterial(); }

// ---------------------------------------------------------------- SpriteRenderer

namespace {
// World corners of a sprite on a transform: bottom-left, bottom-right, top-right, top-left.
void spriteCorners(const Transform& t, const Sprite& s, Vec3 out[4]) {
    Vec2 size = s.worldSize();
    // The pivot is a fraction of the size and lands on the local origin: a 2 by 4 sprite with
    // pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 4.
    Vec2 lo = Vec2{-s.pivot.x * size.x, -s.pivot.y * size.y};
    Vec2 hi = lo + size;
    out[0] = t.transformPoint({lo.x, lo.y, 0});
    out[1] = t.transformPoint({hi.x, lo.y, 0});
    out[2] = t.transformPoint({hi.x, hi.y, 0});
    out[3] = t.transformPoint({lo.x, hi.y, 0});
}
}  // namespace

Bounds SpriteRenderer::bounds() const {
    Vec3 pos = transform().position();
    if (!sprite) return Bounds(pos, {0, 0, 0});
    Vec3 c[4];
    spriteCorners(transform(), *sprite, c);
    Bounds b = boxOf({c[0], c[1], c[2], c[3]});
    // A sprite tilted out of the plane has corners at several depths; the box is flattened back to
    // the object's z.
    b.center.z = pos.z;
    b.extents.z = 0;
    return b;
}

void SpriteRenderer::emit(DrawContext& ctx) const {
    if (!sprite) return;
    Vec3 c[4];
    spriteCorners(transform(), *sprite, c);
    QuadCmd q;
    q.sprite = sprite;
    for (int i = 0; i < 4; ++i) q.corners[i] = ctx.toScreen(c[i]);
    // Flips travel as flags and leave the corners alone, so the box is the same for a flipped
    // sprite.
    q.flipX = flipX;
    q.flipY = flipY;
    q.tint = withAlpha(color, ctx.alpha);
    const Material& m = effectiveMaterial();
    q.mode = m.mode;
    q.fillColor = m.fillColor;
    // Runs once for each clip region, up to four times for an outside mask, so the placeholder
    // label is clipped together with its quad.
    auto put = [&] {
        ctx.list.add(q, gameObject().name());
        // A placeholder is labelled with its name, unless it is drawn fully transparent.
        if (sprite->placeholder && q.tint.a > 0) {
            Vec2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
            ctx.list.add(LabelCmd{sprite->name, centre, Color::white()}, gameObject().name());
        }
    };
    if (mask == Mask::None) {
        put();
        return;
    }
    // The mask is a rectangle (the first active one): inside, the sprite is clipped to it; outside,
    // it is drawn in the four bands around it. Inside with no mask shows nothing.
    if (ctx.spriteMasks.empty()) {
        if (mask == Mask::OutsideMask) put();
        return;
    }
    const Rect hole = ctx.spriteMasks.front();
    auto clipped = [&](Rect r) {
        // An empty region adds no commands at all, which also makes an inside mask of zero size
        // show nothing.
        if (r.width <= 0 || r.height <= 0) return;
        ctx.list.add(ClipPushCmd{r}, gameObject().name());
        put();
        ctx.list.add(ClipPopCmd{}, gameObject().name());
    };
    if (mask == Mask::InsideMask) {
        clipped(hole);
        return;
    }
    // For a hole at (100, 50) sized 200 by 80, the upper band starts at y = 130, the lower ends at
    // y = 50, the left ends at x = 100 and the right starts at x = 300. The side bands are only as
    // high as the hole, so no two bands overlap and a translucent sprite is not blended twice.
    constexpr float kFar = 1e6f;
    clipped({-kFar, hole.y + hole.height, 2 * kFar, kFar});         // above
    clipped({-kFar, hole.y - kFar, 2 * kFar, kFar});                // below
    clipped({-kFar, hole.y, kFar + hole.x, hole.height});           // left
    clipped({hole.x + hole.width, hole.y, kFar, hole.height});      // right
}

std::string SpriteRenderer::describe() const {
    std::string out = "order=" + std::to_string(sortingOrder);
    out += " sprite=" + (sprite ? sprite->label() + (sprite->placeholder ? "(ph)" : "") : std::string("none"));
    Bounds b = bounds();
    out += " pos=" + listing::vec2(transform().position().xy());
    out += " size=" + listing::vec2(b.size().xy());
    if (color.a != 1) out += " a=" + listing::num2(color.a);
    if (material && material->mode != Material::Mode::Default) out += std::string(" mat=") + modeName(material->mode);
    return out;
}

// ---------------------------------------------------------------- MeshText

const LaidText& MeshText::laid() const {
    TextStyle st;
    // A zero or negative size falls back to 16.
    st.fontSize = fontSize > 0 ? fontSize : 16;
    st.style = style;
    st.anchor = anchor;
    st.alignment = alignment;
    st.lineSpacing = lineSpacing;
    st.richText = richText;
    st.wrap = false;
    st.color = color;
    return laidCache_.get(text, st, {0, 0}, font.metrics());
}

// The absolute value keeps the scale positive for a mirrored object, whose text therefore stays
// readable. Character size 1 on a scale of -2 gives 0.2 units per font pixel.
float MeshText::unitsPerFontPixel() const { return characterSize * kUnitsPerFontPixel * std::fabs(transform().lossyScale().x); }

namespace {
// The world top-left corner and size of a mesh text's block.
void meshTextBlock(const MeshText& t, const LaidText& l, Vec3& topLeft, Vec2& size) {
    Vec3 s = t.transform().lossyScale();
    float ux = t.characterSize * MeshText::kUnitsPerFontPixel * std::fabs(s.x);
    float uy = t.characterSize * MeshText::kUnitsPerFontPixel * std::fabs(s.y);
    size = {l.width * ux, l.height * uy};
    Vec3 p = t.transform().position();
    TextAlignment h = horizontalOf(t.anchor);
    float fx = h == TextAlignment::Left ? 0.0f : h == TextAlignment::Center ? 0.5f : 1.0f;
    int v = verticalOf(t.anchor);
    float fy = v == 0 ? 0.0f : v == 1 ? 0.5f : 1.0f;
    // World y points up, so the top edge lies above the anchor point. A 4 by 2 block anchored at
    // its centre on (10, 5) has its top left at (8, 6).
    topLeft = {p.x - fx * size.x, p.y + fy * size.y, p.z};
}
}  // namespace

Bounds MeshText::bounds() const {
    const LaidText& l = laid();
    Vec3 tl;
    Vec2 size;
    meshTextBlock(*this, l, tl, size);
    return Bounds({tl.x + size.x / 2, tl.y - size.y / 2, tl.z}, {size.x, size.y, 0});
}

void MeshText::emit(DrawContext& ctx) const {
    if (text.empty()) return;
    TextCmd t;
    t.laid = laid();
    Vec3 tl;
    Vec2 size;
    meshTextBlock(*this, t.laid, tl, size);
    t.font = font;
    t.origin = ctx.toScreen(tl);
    t.scale = ctx.pixelsPerUnit() * unitsPerFontPixel();
    // Only alpha is applied here, because the layout already received the text colour through its
    // style; tinting with it again would multiply it twice.
    t.tint = {1, 1, 1, ctx.alpha};
    t.mode = effectiveMaterial().mode;
    ctx.list.add(std::move(t), gameObject().name());
}

std::string MeshText::describe() const {
    Bounds b = bounds();
    return "order=" + std::to_string(sortingOrder) + " pos=" + listing::vec2(transform().position().xy()) +
           " size=" + listing::vec2(b.size().xy()) + (color.a != 1 ? " a=" + listing::num2(color.a) : std::string()) +
           " " + listing::quoted(text);
}

// ---------------------------------------------------------------- LineRenderer

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (auto& p : positions) out.push_back(transform().transformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto pts = worldPositions();
    if (pts.empty()) return Bounds(transform().position(), {0, 0, 0});
    return boxOf(pts, std::max(startWidth, endWidth) / 2);
}

void LineRenderer::emit(DrawContext& ctx) const {
    auto pts = worldPositions();
    // Repeating the first point closes the outline. With two points this would only draw the same
    // segment back again.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    emitStrip(ctx, pts, startWidth, endWidth, startColor, endColor, effectiveMaterial(), gameObject().name());
}

// Each segment becomes a quad of its own with four vertices. Width and colour follow the world
// length covered, not the point count: for points at x = 0, 1 and 4 the first segment runs from t
// = 0 to 0.25, so a width going from 0.4 to 0 is 0.3 at its end.
void LineRenderer::emitStrip(DrawContext& ctx, const std::vector<Vec3>& pts, float startWidth, float endWidth,
                             Color startColor, Color endColor, const Material& mat, const std::string& owner) {
    if (pts.size() < 2) return;
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += Vec3::distance(pts[i - 1], pts[i]);
    MeshCmd m;
    m.mode = mat.mode;
    m.fillColor = mat.fillColor;
    float ppu = ctx.pixelsPerUnit();
    float run = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        Vec2 a = ctx.toScreen(pts[i - 1]), b = ctx.toScreen(pts[i]);
        float seg = Vec3::distance(pts[i - 1], pts[i]);
        // A line whose points all coincide has no length to divide by, so t is fixed at 0 and 1.
        float t0 = total > 0 ? run / total : 0, t1 = total > 0 ? (run + seg) / total : 1;
        run += seg;
        Vec2 d = b - a;
        float len = d.length();
        // A segment with no length on screen, such as one along the view direction, has no normal
        // and is skipped. run has already moved on, so later segments keep their place along the
        // line.
        if (len <= 0) continue;
        // The direction turned by 90 degrees at unit length; adding and subtracting half the width
        // in pixels along it gives the two edges.
        Vec2 n{-d.y / len, d.x / len};
        float w0 = lerp(startWidth, endWidth, t0) * ppu / 2, w1 = lerp(startWidth, endWidth, t1) * ppu / 2;
        auto col = [&](float t) {
            Color c{lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t),
                    lerp(startColor.b, endColor.b, t), lerp(startColor.a, endColor.a, t)};
            return withAlpha(c, ctx.alpha);
        };
        uint32_t base = uint32_t(m.vertices.size());
        m.vertices.push_back({a + n * w0, col(t0), {t0, 0}});
        m.vertices.push_back({b + n * w1, col(t1), {t1, 0}});
        m.vertices.push_back({b - n * w1, col(t1), {t1, 1}});
        m.vertices.push_back({a - n * w0, col(t0), {t0, 1}});
        // Two triangles share the diagonal from the first to the third corner. base shifts them to
        // this segment's vertices, so the second quad gives 4, 5, 6 and 4, 6, 7.
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
    }
    ctx.list.add(std::move(m), owner);
}

std::string LineRenderer::describe() const {
    return "order=" + std::to_string(sortingOrder) + " points=" + std::to_string(positions.size());
}

// ---------------------------------------------------------------- MeshRenderer

Bounds MeshRenderer::bounds() const {
    if (vertices.empty()) return Bounds(transform().position(), {0, 0, 0});
    std::vector<Vec3> w;
    for (auto& v : vertices) w.push_back(transform().transformPoint(v));
    return boxOf(w);
}

void MeshRenderer::emit(DrawContext& ctx) const {
    if (vertices.empty() || indices.empty()) return;
    MeshCmd m;
    m.sprite = sprite;
    const Material& mat = effectiveMaterial();
    m.mode = mat.mode;
    m.fillColor = mat.fillColor;
    for (size_t i = 0; i < vertices.size(); ++i) {
        // colors and uvs may be shorter than vertices; the gaps read as white and as (0, 0). The
        // renderer's colour multiplies each vertex colour.
        Color c = i < colors.size() ? colors[i] : Color::white();
        c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a * ctx.alpha};
        m.vertices.push_back({ctx.toScreen(transform().transformPoint(vertices[i])), c, i < uvs.size() ? uvs[i] : Vec2{}});
    }
    for (uint32_t idx : indices)
        if (idx < vertices.size()) m.indices.push_back(idx);
    ctx.list.add(std::move(m), gameObject().name());
}

// ---------------------------------------------------------------- Light2D, SpriteMask

void Light2D::emit(DrawContext& ctx) const {
    // The radius becomes pixels like the position: 1.5 units at 100 pixels per unit give 150.
    ctx.list.add(LightCmd{ctx.toScreen(transform().position()), radius * ctx.pixelsPerUnit(), color, intensity},
                 gameObject().name());
}

std::string Light2D::describe() const { return "radius=" + listing::num2(radius) + " intensity=" + listing::num2(intensity); }

Bounds SpriteMask::bounds() const {
    Vec3 pos = transform().position();
    // Without a sprite the box has no size, yet RenderSystem::build still lists it as a mask. If
    // it comes first, sprites inside it vanish, while sprites outside it are drawn whole by the
    // bands above and below.
    if (!sprite) return Bounds(pos, {0, 0, 0});
    Vec3 c[4];
    spriteCorners(transform(), *sprite, c);
    return boxOf({c[0], c[1], c[2], c[3]});
}

}  // namespace eng
