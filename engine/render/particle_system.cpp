#include "engine/render/particle_system.hpp"

#include "engine/render/listing_format.hpp"
#include "engine/time/time.hpp"

namespace eng {

void ParticleSystem::play() {
    playing_ = true;
    time_ = 0;
}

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

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::onEnabled() {
    if (playOnAwake && !playing_) play();
}

void ParticleSystem::onFrame() {
    if (!playing_) return;
    time_ += float(Time::deltaTime());
    if (time_ >= duration) {
        if (loop) time_ -= duration;
        else playing_ = false;
    }
}

std::string ParticleSystem::describe() const {
    std::string out = "duration=" + listing::num2(duration) + (loop ? " loop" : "") + (playing_ ? " playing" : "");
    if (startColorGradient) out += " gradient=" + listing::color(startColor) + ".." + listing::color(startColorMax);
    return out;
}

}  // namespace eng
