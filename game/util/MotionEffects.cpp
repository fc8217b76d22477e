/*
 * Animates objects by small repeated steps, with different clocks: MyRotater and MyShrinker run
 * routines with a fixed wait, MyScaleChanger and Shaking count frame time, and MyShaker counts
 * fixed steps. The settings are public fields read while running, so most changes take effect at
 * the next step. MyScaleChanger also has a smooth mode, where two tweens start one another and the
 * frame method only sets off the first.
 */
#include "game/util/MotionEffects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace {
constexpr float kDegToRad = 0.017453292f;
}

// ---- MyRotater ------------------------------------------------------------------------------

void MyRotater::begin() {
    if (!isActiveAndEnabled()) return;
    bStopped = false;
    // The earlier loop has to end first, or two loops would step the same object and double its
    // speed.
    stopRoutine(rotateRoutine);
    rotateRoutine = startRoutine(process());
}

void MyRotater::onStart() {
    begin();
    // Continues from the rotation the object already has, so the first step does not make it jump.
    angle = transform().rotationZ();
}

eng::Routine MyRotater::process() {
    co_await eng::Wait{delay};
    for (;;) {
        co_await eng::Wait{INTERVAL};
        // A stopped rotation keeps its loop waiting, so resume only has to clear the flag.
        if (!bStopped) step();
    }
}

void MyRotater::step() {
    eng::Transform& t = transform();
    // One coordinate at or below -9999 is enough to mean no anchor.
    if (anchorPoint.x <= -9999 || anchorPoint.y <= -9999) {
        // At speed 1 and a step every 0.03 this makes about 33 degrees a second.
        angle += bClockwise ? -speed : speed;
        t.setRotationZ(angle);
    } else {
        // About the anchor, always in the positive sense.
        float r = speed * kDegToRad;
        eng::Vec3 p = t.position();
        float dx = p.x - anchorPoint.x, dy = p.y - anchorPoint.y;
        float c = std::cos(r), s = std::sin(r);
        // Turns the offset from the anchor by r and adds the anchor back: with a speed of 90, an
        // offset of (1, 0) becomes (0, 1). The depth is kept.
        t.setPosition({anchorPoint.x + dx * c - dy * s, anchorPoint.y + dx * s + dy * c, p.z});
        // The object turns by the same angle as its orbit, so the same side keeps facing the
        // anchor.
        t.setRotationZ(t.rotationZ() + speed);
        angle = t.rotationZ();
    }
    if (onUpdateCB) onUpdateCB(angle);
}

// ---- MyShrinker -----------------------------------------------------------------------------

void MyShrinker::onStart() {
    // The routine waits before it first uses scale and the speeds, so they can be set after it is
    // started.
    startRoutine(process());
    eng::Vec3 ls = transform().localScale;
    scale = {ls.x, ls.y};
    // A duration shorter than half a step still takes one step.
    int steps = std::max(1, eng::roundHalfEvenInt(duration / INTERVAL));
    // The default duration of 1 gives 1 / 0.03, rounded to 33 steps, and each step takes 1/33 of
    // the starting scale on its axis.
    speedX = scale.x / float(steps);
    speedY = scale.y / float(steps);
}

eng::Routine MyShrinker::process() {
    co_await eng::Wait{delay};
    for (;;) {
        co_await eng::Wait{INTERVAL};
        if (scale.x > 0) scale.x -= speedX;
        if (scale.y > 0) scale.y -= speedY;
        transform().localScale = {scale.x, scale.y, 0};
        if (onUpdateCB) onUpdateCB(scale);
        // The flag is looked at after the step, so one more shrink follows a stop. The break ends
        // the routine for good; clearing the flag afterwards does not start it again.
        if (bStopped) break;
    }
}

// ---- MyScaleChanger -------------------------------------------------------------------------

void MyScaleChanger::onStart() { transform().localScale = {scale1, scale1, 0}; }

void MyScaleChanger::reset() {
    elapsedTime = 0;
    bTriggered = false;
    eng::tw::kill(transform(), true);
}

void MyScaleChanger::finishOnce() {
    if (bAutoDestroy) eng::destroy(&gameObject());
    else bStopped = true;
}

void MyScaleChanger::smoothScale2() {
    eng::Ref<MyScaleChanger> self(this);
    // Half of the smooth pulse: on completion it either finishes, with bOnlyOnce, or calls
    // smoothScale1, which in turn calls this method again. The reference guards against the
    // component being gone when the tween ends.
    eng::tw::scale(transform(), eng::Vec3{scale2, scale2, 0}, interval).ease(eng::Ease::Linear).onComplete([self] {
        if (!self) return;
        if (self->bOnlyOnce) self->finishOnce();
        else self->smoothScale1();
    });
}

void MyScaleChanger::smoothScale1() {
    eng::Ref<MyScaleChanger> self(this);
    eng::tw::scale(transform(), eng::Vec3{scale1, scale1, 0}, interval).ease(eng::Ease::Linear).onComplete([self] {
        if (self) self->smoothScale2();
    });
}

void MyScaleChanger::onFrame() {
    if (bStopped) return;
    if (bSmooth) {
        if (elapsedTime > delay && !bTriggered) {
            // Lets the frames start the chain only once, as the tweens then keep each other going.
            bTriggered = true;
            smoothScale2();
        }
    } else if (elapsedTime - delay > interval) {
        eng::Transform& t = transform();
        // The exact comparison works because the scale was assigned from scale1 itself. With
        // bOnlyOnce the object changes to scale2 after the first interval, holds it for another
        // and then finishes.
        if (t.localScale.x == scale1) {
            t.localScale = {scale2, scale2, 0};
        } else if (bOnlyOnce) {
            finishOnce();
        } else {
            t.localScale = {scale1, scale1, 0};
        }
        // Subtracting instead of clearing keeps the overshoot: 0.52 with an interval of 0.5 leaves
        // 0.02, so the rhythm does not drift with the frame rate.
        elapsedTime -= interval;
    }
    elapsedTime += float(eng::Time::deltaTime());
    // In smooth mode nothing else lowers the clock, so this keeps it from growing without limit.
    if (elapsedTime > 86400) elapsedTime = 0;
}

// ---- MyShaker -------------------------------------------------------------------------------

bool MyShaker::wantsFixedSteps() const { return !bStopped && eng::RenderSystem::isEnabled(); }

void MyShaker::onFixedStep() {
    // A shake is only seen: with nothing drawn (a fast-forwarded battle) it waits.
    if (bStopped || !eng::RenderSystem::isEnabled()) return;
    if (bShiftPos) {
        // Here speed is a rate of shifts: 5 gives one whenever more than 0.2 has passed.
        if (elapsedTime > 1 / speed) {
            elapsedTime = 0;
            process();
        }
    } else {
        process();
    }
    elapsedTime += float(eng::Time::fixedDeltaTime());
}

void MyShaker::process() {
    eng::Transform& t = transform();
    eng::Vec3 pos = t.position();
    float offset;
    if (bShiftPos) {
        // The sign alternates, so a shift is undone by the next one and the object returns to
        // where it was, unless the boundary cut one short.
        offset = bInvert ? -distance : distance;
        bInvert = !bInvert;
    } else {
        offset = std::sin((elapsedTime + delay) * speed) * distance * ADJUSTMENT_FACTOR;
        // An object without a UiRect moves by a hundredth: with distance 1 the sine's peak gives
        // 0.2 for a UI element and 0.002 otherwise.
        if (!eng::uiRectOf(gameObject())) offset /= 100;
    }
    bool horizontal = direction == Direction::Horizontal;
    float v = (horizontal ? pos.x : pos.y) + offset;
    if (boundary) {
        eng::Vec2 bc = MyUtils::getCenterPos(boundary.get());
        eng::Vec2 bs = MyUtils::getBoundarySize(boundary.get());
        eng::Vec2 own = MyUtils::getBoundarySize(&gameObject());
        float c = horizontal ? bc.x : bc.y;
        float half = (horizontal ? bs.x : bs.y) / 2;
        float ownHalf = (horizontal ? own.x : own.y) / 2;
        // The limits are drawn in by half the object's own size so that its edges stay inside: a
        // boundary 10 wide around 0 and an object 2 wide give -4 to 4.
        float lo = c - half + ownHalf, hi = c + half - ownHalf;
        v = std::max(lo, std::min(v, hi));
    }
    if (horizontal) pos.x = v;
    else pos.y = v;
    pos.z = 0;
    t.setPosition(pos);
}

// ---- Shaking --------------------------------------------------------------------------------

void Shaking::onFrame() {
    if (bStopped) return;
    if (elapsedTime > duration) {
        float r1 = MyUtils::randomWithin(-distance, distance);
        float r2 = MyUtils::randomWithin(-distance, distance);
        // Measured from pivotPos and not from the current position, so the jitter cannot wander
        // off.
        transform().localPosition = {pivotPos.x + r1, pivotPos.y + r2, 0};
        elapsedTime -= duration;
    }
    elapsedTime += float(eng::Time::deltaTime());
}
