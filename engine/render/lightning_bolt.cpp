/*
 * Makes a jagged line once per trigger and shows it until its age reaches life. trigger() stores
 * the points and the birth time, and the other methods test isAlive() against the game clock.
 * Expired points stay stored until the next trigger, so reads go through that test.
 */
#include "engine/render/lightning_bolt.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/render/listing_format.hpp"
#include "engine/time/time.hpp"

namespace eng {

void LightningBolt::trigger() {
    points_.clear();
    bornAt_ = Time::time();
    // Zero or negative segments still give one straight piece with two points.
    const int n = std::max(1, segments);
    const Vec2 d = to - from;
    const float len = d.length();
    // Coinciding ends have no direction; the zero normal avoids a division by zero.
    const Vec2 normal = len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
    points_.push_back(Vec3(from));
    for (int i = 1; i < n; ++i) {
        const float t = float(i) / float(n);
        // Kinks shrink toward the ends so the bolt meets both points cleanly.
        const float taper = 1 - std::abs(2 * t - 1);
        // With 10 segments and jag 0.3, the first kink (t = 0.1, taper 0.2) reaches at most 0.3 x
        // 0.52 = 0.156, the middle one the full 0.3.
        const float off = float(Random::looksWithin(-1, 1)) * jag * (0.4f + 0.6f * taper);
        points_.push_back(Vec3(from + d * t + normal * off));
    }
    points_.push_back(Vec3(to));
}

float LightningBolt::age() const { return float(Time::time() - bornAt_); }

bool LightningBolt::isAlive() const { return !points_.empty() && age() < life; }

const std::vector<Vec3>& LightningBolt::points() const {
    static const std::vector<Vec3> none;
    return isAlive() ? points_ : none;
}

Bounds LightningBolt::bounds() const {
    if (!isAlive()) return Bounds(transform().position(), {0, 0, 0});
    return boxOf(points_, width / 2);
}

void LightningBolt::emit(DrawContext& ctx) const {
    if (!isAlive()) return;
    // Fades over its life, thinning toward the far end.
    const float fade = life > 0 ? std::clamp(1 - age() / life, 0.0f, 1.0f) : 1;
    const Color c{color.r, color.g, color.b, color.a * fade};
    LineRenderer::emitStrip(ctx, points_, width, width * 0.5f, c, c, effectiveMaterial(), gameObject().name());
}

std::string LightningBolt::describe() const {
    std::string out = "order=" + std::to_string(sortingOrder) + " from=" + listing::vec2(from) +
                      " to=" + listing::vec2(to);
    return isAlive() ? out + " points=" + std::to_string(points_.size()) + " alive" : out;
}

}  // namespace eng
