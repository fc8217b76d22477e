#pragma once
// A particle effect as the game sees it: how long one run lasts, whether it loops, its start
// colour, and whether it is still playing. It starts playing when it becomes active (playOnAwake)
// and a run that does not loop ends after duration seconds of game time. The particles themselves
// are not simulated here.
#include "engine/core/object.hpp"

namespace eng {

class ParticleSystem : public ComponentT<ParticleSystem> {
public:
    float duration = 5;  // seconds of one run
    bool loop = true;
    bool playOnAwake = true;
    Color startColor = Color::white();
    // The start colour may be a two-colour gradient: each particle starts with a colour between
    // startColor (at 0) and startColorMax (at 1).
    bool startColorGradient = false;
    Color startColorMax = Color::white();

    void setStartColorGradient(Color from, Color to);
    // The start colour at t in [0, 1] along the gradient (startColor without one); t is clamped.
    Color startColorAt(float t) const;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Playing, or a run that has not ended yet.
    bool isAlive() const { return playing_; }
    float time() const { return time_; }

    void onEnabled() override;
    void onFrame() override;
    std::string describe() const override;

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace eng
