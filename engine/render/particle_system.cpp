/*
 * Simulates particles in the object's local space and turns each into one quad at draw time. play
 * starts a run with its burst; onFrame then moves and ages what is out, emits by rate and ends or
 * repeats the run; emit only reads the result. playing_ governs emission alone, so particles_ can
 * outlast it, and isAlive joins both with the child systems to decide when the object may go.
 * Control passes down the object tree: a system calls the nearest systems below it, and those call
 * theirs.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/render/listing_format.hpp"
#include "engine/time/time.hpp"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A maximum at or below the minimum gives the minimum without drawing a number; this is how the -1
// defaults of startSpeedMax and startSizeMax mean a fixed value.
float drawn(float lo, float hi) {
    if (hi <= lo) return lo;
    return float(Random::looksWithin(lo, hi));
}

Vec2 rotated(Vec2 v, float degrees) {
    const float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Stops at the first system on each branch, because that one reaches the deeper ones itself when
// play, stop or isAlive recurses. Collecting them here too would play them twice. An inactive or
// departing child hides its whole branch.
void collectNearest(const GameObject& g, std::vector<ParticleSystem*>& out) {
    for (auto& ch : g.children()) {
        if (ch->goingAway() || !ch->activeSelf()) continue;
        auto* ps = ch->get<ParticleSystem>();
        if (ps) out.push_back(ps);
        else collectNearest(*ch, out);
    }
}
}  // namespace

void ParticleSystem::setStartColorGradient(Color from, Color to) {
    startColorGradient = true;
    startColor = from;
    startColorMax = to;
}

Color ParticleSystem::startColorAt(float t) const {
    if (!startColorGradient) return startColor;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const Color& a = startColor;
    const Color& b = startColorMax;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::vector<ParticleSystem*> ParticleSystem::childSystems() const {
    std::vector<ParticleSystem*> out;
    collectNearest(gameObject(), out);
    return out;
}

bool ParticleSystem::hasParentSystem() const {
    for (const GameObject* g = gameObject().parent(); g; g = g->parent())
        if (g->get<ParticleSystem>()) return true;
    return false;
}

// Particles of an earlier run stay out and still count towards maxParticles. The burst is born
// here, before the next onFrame, and clearing emitCarry_ keeps a leftover fraction from emitting
// early in the new run.
void ParticleSystem::play() {
    playing_ = true;
    everPlayed_ = true;
    time_ = 0;
    emitCarry_ = 0;
    spawn(burstCount);
    for (ParticleSystem* c : childSystems()) c->play();
}

void ParticleSystem::stop() {
    playing_ = false;
    for (ParticleSystem* c : childSystems()) c->stop();
}

// Empties this system only: child systems keep their particles, and a playing system goes on
// emitting.
void ParticleSystem::clear() { particles_.clear(); }

bool ParticleSystem::isAlive() const {
    if (playing_ || !particles_.empty()) return true;
    for (ParticleSystem* c : childSystems())
        if (c->isAlive()) return true;
    return false;
}

void ParticleSystem::spawn(int n) {
    // Births over the cap are dropped, not queued: with 195 particles out and a cap of 200,
    // spawn(20) adds 5.
    for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // A spread of 60 around 90 degrees draws from 60 to 120.
        const float angle = directionAngle + drawn(-spreadAngle / 2, spreadAngle / 2);
        const Vec2 dir = rotated({1, 0}, angle);
        const float r = shapeRadius > 0 ? drawn(0, shapeRadius) : 0;
        // The birth place has its own angle, independent of the flight direction, so particles
        // need not fly away from the centre.
        const Vec2 at = rotated({1, 0}, drawn(0, 360));
        p.pos = {shapeOffset.x + at.x * r, shapeOffset.y + at.y * r};
        const float speed = drawn(startSpeed, startSpeedMax);
        p.vel = {dir.x * speed, dir.y * speed};
        // The floor keeps age / life in emit from dividing by zero.
        p.life = std::max(0.01f, startLifetime);
        p.size = drawn(startSize, startSizeMax);
        p.rotation = randomRotation ? drawn(0, 360) : 0;
        p.color = startColorAt(startColorGradient ? drawn(0, 1) : 0);
        particles_.push_back(p);
    }
}

void ParticleSystem::onEnabled() {
    // A child of a playing system starts with its parent, not on its own.
    if (playOnAwake && !playing_ && !hasParentSystem()) play();
}

void ParticleSystem::onFrame() {
    const float dt = float(Time::deltaTime());
    // Many systems (a pick-up's, a finished effect's) have no particle out and emit none in a frame.
    if (!particles_.empty()) {
        // Existing particles move before new ones are born below, so a newborn is first drawn at
        // age 0 in its birth place.
        for (Particle& p : particles_) {
            p.age += dt;
            p.vel = {p.vel.x + gravity.x * dt, p.vel.y + gravity.y * dt};
            p.pos = {p.pos.x + p.vel.x * dt, p.pos.y + p.vel.y * dt};
            p.rotation += spin * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    }
    if (playing_) {
        time_ += dt;
        // Carries the fraction of a particle between frames. At 10 per second and frames of 0.25
        // s, the first gives 2.5, so 2 are born and 0.5 stays; the next gives 3.0, so 3 are born.
        emitCarry_ += rateOverTime * dt;
        const int n = int(emitCarry_);
        emitCarry_ -= float(n);
        if (n > 0) spawn(n);
        if (time_ >= duration) {
            if (loop) {
                // Keeps the overrun, so the next run starts slightly advanced and the rhythm does
                // not drift.
                time_ -= duration;
                if (burstCount > 0) spawn(burstCount);
                if (!gameObject().children().empty())
                    for (ParticleSystem* c : childSystems())
                        if (!c->loop || !c->isPlaying()) c->play();
            } else {
                playing_ = false;
            }
        }
    }
    // everPlayed_ spares a system that has not started yet, and destroyAsked_ limits the request
    // to one. The test comes after emission so that particles born in this frame count.
    if (stopAction == StopAction::Destroy && everPlayed_ && !destroyAsked_ && !isAlive()) {
        destroyAsked_ = true;
        destroy(&gameObject());
    }
}

Bounds ParticleSystem::bounds() const {
    const Vec3 pos = transform().position();
    if (particles_.empty()) return Bounds(pos, {0, 0, 0});
    // The limits start inverted so that the first particle replaces both; z stays at the object's
    // depth.
    Vec3 lo{1e9f, 1e9f, pos.z}, hi{-1e9f, -1e9f, pos.z};
    for (const Particle& p : particles_) {
        const Vec3 w = transform().transformPoint({p.pos.x, p.pos.y, 0});
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), pos.z};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), pos.z};
    }
    return Bounds::fromMinMax(lo, hi);
}

void ParticleSystem::emit(DrawContext& ctx) const {
    if (particles_.empty()) return;
    // The object's placement is affine: three points give every particle's corners.
    const Vec3 o = transform().transformPoint({0, 0, 0});
    // Subtracting the origin leaves the pure axis vectors. For an object at x = 10 scaled by 2,
    // o.x is 10 and ax.x is 2, so local x = 3 lands at 16.
    const Vec3 ax = transform().transformPoint({1, 0, 0}) - o;
    const Vec3 ay = transform().transformPoint({0, 1, 0}) - o;
    const Material& m = effectiveMaterial();
    for (const Particle& p : particles_) {
        const float k = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // The size runs linearly from 1 to endSize times the start size: size 0.2 with endSize 0
        // at half its life gives a half side of 0.05.
        const float half = p.size * (1 + (endSize - 1) * k) / 2;
        if (half <= 0) continue;
        QuadCmd q;
        q.sprite = sprite;
        const Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const float a = p.rotation * kDegToRad, cs = std::cos(a), sn = std::sin(a);
        for (int i = 0; i < 4; ++i) {
            const Vec2 c{p.pos.x + local[i].x * cs - local[i].y * sn, p.pos.y + local[i].x * sn + local[i].y * cs};
            q.corners[i] = ctx.toScreen(o + ax * c.x + ay * c.y);
        }
        Color tint = p.color;
        tint.a *= ctx.alpha * (fadeOut ? 1 - k : 1);
        q.tint = tint;
        q.mode = m.mode;
        q.fillColor = m.fillColor;
        ctx.list.add(q, gameObject().name());
    }
}

std::string ParticleSystem::describe() const {
    std::string out = "order=" + std::to_string(sortingOrder) + " duration=" + listing::num2(duration) +
                      (loop ? " loop" : "") + (playing_ ? " playing" : "");
    if (sprite) out += " sprite=" + sprite->label();
    if (!particles_.empty()) out += " particles=" + std::to_string(particles_.size());
    if (startColorGradient) out += " gradient=" + listing::color(startColor) + ".." + listing::color(startColorMax);
    else out += " color=" + listing::color(startColor);
    return out;
}

}  // namespace eng
