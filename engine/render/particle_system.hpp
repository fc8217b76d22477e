#pragma once
// A particle effect: runs of `duration` seconds of game time (looping or not) that emit particles
// (a burst at the start of each run and a steady rate during it), each living its own lifetime,
// moving, growing or shrinking and fading, drawn as small quads of a sprite (plain squares without
// one) in the system's local space, so they move and mirror with the object. It starts playing
// when it becomes active (playOnAwake).
//
// Child systems (particle systems on objects below this one) follow their parent: they are
// played and stopped with it and start a new run whenever the parent's looping run starts again.
// Stopping ends the emission only: particles already out live on to the end of their lifetime.
// With stopAction Destroy the object goes once its run is over and its last particle, and every
// child system's, has died.
//
// Particle draws come from the presentation stream of the seeded generator: they change how a
// run looks, never what the game draws.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

class ParticleSystem : public ComponentT<ParticleSystem, Renderer> {
public:
    enum class StopAction { None, Destroy };

    float duration = 5;  // seconds of one run
    bool loop = true;
    bool playOnAwake = true;
    Color startColor = Color::white();
    // The start colour may be a two-colour gradient: each particle starts with a colour between
    // startColor (at 0) and startColorMax (at 1).
    bool startColorGradient = false;
    Color startColorMax = Color::white();

    // Emission.
    int burstCount = 0;       // particles at the start of each run
    float rateOverTime = 0;   // particles per second during a run
    int maxParticles = 200;
    // Each particle: lifetime in seconds, speed in units per second along a direction drawn within
    // spreadAngle degrees around directionAngle (0 = right, 90 = up), born within shapeRadius of
    // the emitter's centre (shapeOffset), size in world units (sizeMax > size: drawn between them), ending at endSize
    // times its size, pulled by gravity (units per second squared).
    float startLifetime = 1;
    float startSpeed = 1;
    float startSpeedMax = -1;  // below startSpeed: always startSpeed
    float directionAngle = 90;
    float spreadAngle = 360;
    float shapeRadius = 0;
    Vec2 shapeOffset{0, 0};  // where particles are born, from the object's origin (local units)
    float startSize = 0.2f;
    float startSizeMax = -1;  // below startSize: always startSize
    float endSize = 1;
    Vec2 gravity{0, 0};
    bool fadeOut = true;
    bool randomRotation = false;  // each particle turned by a drawn angle
    float spin = 0;               // degrees per second
    const Sprite* sprite = nullptr;  // null: plain squares
    StopAction stopAction = StopAction::None;

    void setStartColorGradient(Color from, Color to);
    // The start colour at t in [0, 1] along the gradient (startColor without one); t is clamped.
    Color startColorAt(float t) const;

    // A new run from its start (emitting again), with every child system.
    void play();
    // Ends the emission of this system and its children; live particles stay.
    void stop();
    // Every particle gone at once.
    void clear();
    bool isPlaying() const { return playing_; }
    // Emitting, or a live particle left, here or in a child system.
    bool isAlive() const;
    float time() const { return time_; }
    size_t particleCount() const { return particles_.size(); }

    void onEnabled() override;
    void onFrame() override;
    Bounds bounds() const override;
    void emit(DrawContext& ctx) const override;
    std::string describe() const override;

private:
    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, size = 0.2f, rotation = 0;
        Color color;
    };
    void spawn(int n);
    std::vector<ParticleSystem*> childSystems() const;
    bool hasParentSystem() const;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    bool everPlayed_ = false;
    bool destroyAsked_ = false;
};

}  // namespace eng
