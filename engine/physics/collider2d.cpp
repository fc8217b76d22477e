/*
 * Answers which 2D colliders hold a world point and gives each shape's world extent. A query walks
 * the objects, drops colliders that are off or going away, and asks each remaining shape for its
 * own contains test. The box takes the point back into local space, while the circle and the
 * polygon bring their shape out into world space. Extents are flat boxes at the object's z.
 */
#include "engine/physics/collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/listing_format.hpp"

namespace eng {

namespace {
Bounds flatBox(const std::vector<Vec2>& pts, float z) {
    if (pts.empty()) return {};
    Vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Bounds::fromMinMax({lo.x, lo.y, z}, {hi.x, hi.y, z});
}

bool usable(const Collider2D& c) { return c.isActiveAndEnabled() && !c.gameObject().goingAway(); }
}  // namespace

Vec2 Collider2D::worldCenter() const { return transform().transformPoint({offset.x, offset.y, 0}).xy(); }

// ---------------------------------------------------------------- box

bool BoxCollider2D::contains(Vec2 world) const {
    Vec3 s = transform().lossyScale();
    // A zero scale flattens the box and cannot be inverted, so no point counts as inside.
    if (s.x == 0 || s.y == 0) return false;
    // In local space the box is upright again, so two comparisons are enough even when the object
    // is rotated.
    Vec3 local = transform().inverseTransformPoint({world.x, world.y, transform().position().z});
    Vec2 d = local.xy() - offset;
    const float eps = 1e-5f;
    return std::fabs(d.x) <= size.x / 2 + eps && std::fabs(d.y) <= size.y / 2 + eps;
}

Bounds BoxCollider2D::bounds() const {
    Vec2 h = size * 0.5f;
    std::vector<Vec2> pts;
    // Each corner is transformed by itself, so a rotated box gets the upright box around it: a
    // unit square turned by 45 degrees reports about 1.41 on each side.
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        pts.push_back(transform().transformPoint({offset.x + c.x, offset.y + c.y, 0}).xy());
    return flatBox(pts, transform().position().z);
}

std::string BoxCollider2D::describe() const { return "size=" + listing::vec2(size); }

// ---------------------------------------------------------------- circle

namespace {
float circleScale(const Transform& t) {
    Vec3 s = t.lossyScale();
    // The absolute values keep the radius positive on a mirrored object: scale (-2, 1) doubles it.
    return std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

bool CircleCollider2D::contains(Vec2 world) const {
    float r = radius * circleScale(transform());
    return Vec2::distance(world, worldCenter()) <= r + 1e-5f;
}

Bounds CircleCollider2D::bounds() const {
    float r = radius * circleScale(transform());
    Vec2 c = worldCenter();
    return Bounds({c.x, c.y, transform().position().z}, {2 * r, 2 * r, 0});
}

// ---------------------------------------------------------------- polygon

std::vector<Vec2> PolygonCollider2D::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (auto& p : points) out.push_back(transform().transformPoint({p.x + offset.x, p.y + offset.y, 0}).xy());
    return out;
}

bool PolygonCollider2D::contains(Vec2 world) const {
    auto pts = worldPoints();
    const size_t n = pts.size();
    // This also keeps n - 1 below from wrapping around when there are no points.
    if (n < 3) return false;
    // On an edge counts as inside.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = pts[j], b = pts[i];
        Vec2 ab = b - a, ap = world - a;
        float cross = ab.x * ap.y - ab.y * ap.x;
        float len = ab.length();
        // |cross| / len is the distance from the point to the line through the edge. Edges of zero
        // length are skipped, which avoids dividing by zero.
        if (len > 0 && std::fabs(cross) / len <= 1e-5f) {
            // t is the position along the edge, 0 at a and 1 at b; a point on the line but past
            // either end is not on the edge.
            float t = (ap.x * ab.x + ap.y * ab.y) / (len * len);
            if (t >= 0 && t <= 1) return true;
        }
    }
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = pts[i], b = pts[j];
        // Counts the edges crossed by a ray going right; an odd count means inside. Using > on
        // both ends counts a vertex at the ray's height once where the outline passes through it,
        // and skips horizontal edges, so b.y - a.y is not zero below.
        if ((a.y > world.y) != (b.y > world.y)) {
            float x = a.x + (world.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (world.x < x) inside = !inside;
        }
    }
    return inside;
}

Bounds PolygonCollider2D::bounds() const { return flatBox(worldPoints(), transform().position().z); }

// ---------------------------------------------------------------- queries

std::vector<Collider2D*> PointQuery::overlapPointAll(Vec2 p) {
    std::vector<Collider2D*> out;
    forEachObject(
        [&](GameObject& g) {
            if (g.goingAway() || !g.activeInHierarchy()) return;
            for (auto* c : g.getAll<Collider2D>())
                if (usable(*c) && c->contains(p)) out.push_back(c);
        },
        false);
    return out;
}

Collider2D* PointQuery::overlapPoint(Vec2 p) {
    auto all = overlapPointAll(p);
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
