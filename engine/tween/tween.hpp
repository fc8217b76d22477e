#pragma once
// Tweens: values eased over time toward an end value. A tween's target is the exact component it
// moves (a Transform, a renderer, a camera), never its game object, so that killing the tweens of a
// camera's transform spares a size tween running on the camera itself. Tweens of destroyed
// targets are dropped silently. Tweens update after the routines; one made during a frame starts
// moving the next frame, so its completion never comes inside the call that made it. A completed
// tween sets its end value exactly. A tween waiting out its delay is kept in a queue by due time,
// so idle tweens cost a frame nothing.
#include <functional>
#include <memory>

#include "engine/math/math.hpp"

namespace eng {

class Object;
class Transform;

enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
    InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce
};
// t in [0, 1] -> eased progress (0 at 0 and 1 at 1; Back and Elastic overshoot between).
float easeValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}
    TweenHandle& ease(Ease e);
    TweenHandle& delay(double seconds);
    // n passes in all (-1: for ever).
    TweenHandle& loops(int n, LoopType type = LoopType::Restart);
    TweenHandle& onComplete(std::function<void()> fn);
    // Runs on real time, through a time scale of 0.
    TweenHandle& unscaled(bool on = true);
    // Stops it; with complete, jumps to the end value and runs the completion first.
    void kill(bool complete = false);
    void complete() { kill(true); }
    bool active() const;
    explicit operator bool() const { return active(); }

private:
    std::shared_ptr<TweenState> s_;
};

struct TweenSpec {
    // Called once when the tween starts moving (after its delay): capture the start value.
    std::function<void()> begin;
    // Called with the eased progress (0..1, may overshoot); the target is alive when it is called.
    std::function<void(float)> apply;
    // Sets the exact end value.
    std::function<void()> finish;
    // State the three steps share, kept as long as they are: steps that capture only a pointer to
    // it fit inside their std::function, with no allocation of their own.
    std::shared_ptr<void> shared;
};

// The default easing of new tweens.
void setDefaultEase(Ease e);
Ease defaultEase();

// A tween of anything, tied to target's life (null target: lives until done).
TweenHandle makeTween(const Object* target, double seconds, TweenSpec spec);

namespace tw {
TweenHandle move(Transform& t, Vec3 to, double seconds);
TweenHandle moveX(Transform& t, float x, double seconds);
TweenHandle moveY(Transform& t, float y, double seconds);
TweenHandle localMove(Transform& t, Vec3 to, double seconds);
TweenHandle localMoveY(Transform& t, float y, double seconds);
// Hops to `to` in `jumps` arcs of height `power`.
TweenHandle jump(Transform& t, Vec3 to, float power, int jumps, double seconds);
TweenHandle scale(Transform& t, Vec3 to, double seconds);
TweenHandle scale(Transform& t, float uniform, double seconds);
TweenHandle scaleX(Transform& t, float x, double seconds);
TweenHandle scaleY(Transform& t, float y, double seconds);
TweenHandle rotateZ(Transform& t, float degrees, double seconds);
// Shakes the local position around where it is and returns it there exactly.
TweenHandle shake(Transform& t, double seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                  bool snapping = false, bool fadeOut = true);
// The same shake on the local scale.
TweenHandle shakeScale(Transform& t, double seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
// A float member of target (f lives in it) from what it holds when the tween starts moving to `to`.
TweenHandle field(float& f, float to, double seconds, const Object& target);
// A value from `from` to `to` through a setter, tied to target's life.
TweenHandle value(float from, float to, double seconds, std::function<void(float)> set, const Object* target);
// The alpha of a colour read and written through a getter and a setter.
TweenHandle alpha(std::function<Color()> get, std::function<void(Color)> set, float to, double seconds,
                  const Object* target);
TweenHandle color(std::function<Color()> get, std::function<void(Color)> set, Color to, double seconds,
                  const Object* target);
// Kills every tween of exactly this target; returns how many.
int kill(const Object& target, bool complete = false);
int complete(const Object& target);
int countActive(const Object& target);
int countAll();
}  // namespace tw

// Engine side: advances every tween; installed in the frame's tween phase.
struct Tweens {
    static void update();
    static void clear();
};

}  // namespace eng
