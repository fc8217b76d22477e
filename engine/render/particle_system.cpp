#include "engine/render/particle_system.hpp"

#include "engine/render/listing_format.hpp"
#include "engine/time/time.hpp"

namespace eng {

void ParticleSystem::play() {
    playing_ = true;
    time_ = 0;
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
    return "duration=" + listing::num2(duration) + (loop ? " loop" : "") + (playing_ ? " playing" : "");
}

}  // namespace eng
