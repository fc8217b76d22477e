/*
 * Moves a camera toward an object or a position, and ties objects to cameras. The setters store a
 * goal and a mode; after that either onFrame steps a spring each frame or a routine starts a short
 * tween each period, as bHandleByPeriod selects. Both ways take an object's goal from
 * getTargetDestination, which applies the dead zone and then the world bounds. The two small
 * components at the end connect an object with a camera, one by making the camera follow it, the
 * other by copying the camera's position.
 */
#include "game/util/SmoothCamera2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsScreen.hpp"

void SmoothCamera2D::log(std::string_view text) const {
    if (bEnableLog) MyUtils::log(text);
}
void SmoothCamera2D::logWarning(std::string_view text) const {
    if (bEnableLog) MyUtils::logWarning(text);
}
void SmoothCamera2D::logError(std::string_view text) const {
    if (bEnableLog) MyUtils::logError(text);
}

// The size set by the caller counts only when both sides are positive; otherwise the screen's
// world size is used.
eng::Vec2 SmoothCamera2D::viewSize() const {
    if (targetWorldSize.x > 0 && targetWorldSize.y > 0) return targetWorldSize;
    return MyUtils::getWorldSize();
}

void SmoothCamera2D::setTargetObject(eng::Transform* aTarget) {
    target = eng::Ref<eng::Transform>(aTarget);
    mode = Mode::FollowTarget;
}

// The bounds are applied once, here, so a later change of the limits or the view size does not
// move a stored position. The followed object is kept, and getTargetObject still returns it.
void SmoothCamera2D::setTargetPosition(eng::Vec2 aPos) {
    targetPosition = checkDestPosition(aPos.x, aPos.y, transform().position().z);
    mode = Mode::FollowPosition;
}

// Jumps at once, within the bounds. Mode, goal and spring velocity stay as they are, so an active
// follow goes on from the new place.
void SmoothCamera2D::setPosition(eng::Vec2 aPos) {
    transform().setPosition(checkDestPosition(aPos.x, aPos.y, transform().position().z));
}

void SmoothCamera2D::Reset() {
    if (bHandleByPeriod) startPeriodCall();
}

// The old loop is stopped first, so that two loops never move the camera together. The interval is
// handed over by value: a change of periodCallInterval takes effect at the next start.
void SmoothCamera2D::startPeriodCall() {
    stopPeriodCall();
    periodCallRoutine = startRoutine(processPeriodCall(periodCallInterval));
}

void SmoothCamera2D::stopPeriodCall() {
    if (periodCallRoutine.running()) stopRoutine(periodCallRoutine);
    periodCallRoutine.reset();
}

// Runs until it is stopped, and waits before its first move. The old tween is killed before a new
// one starts, since both would write the same position. The linear move toward an object lasts one
// interval, so each move ends about when the next begins.
eng::Routine SmoothCamera2D::processPeriodCall(float interval) {
    for (;;) {
        co_await eng::Wait{interval};
        eng::Transform& t = transform();
        if (target) {
            eng::tw::kill(t);
            eng::tw::move(t, getTargetDestination(), interval).ease(eng::Ease::Linear);
        } else if (targetPosition.x != 0 || targetPosition.y != 0) {
            eng::tw::kill(t);
            eng::tw::move(t, targetPosition, 0.2);
        }
    }
}

eng::Vec3 SmoothCamera2D::checkDestPosition(float x, float y, float z) const {
    eng::Vec2 v = viewSize();
    // With a view 10 wide and bounds 0 to 100 the centre is held within 5 to 95: x = 3 becomes 5
    // and x = 98 becomes 95.
    if (bHorizontal) {
        float hw = v.x * 0.5f;
        if (x - hw < minX) x = minX + hw;
        else if (x + hw > maxX) x = maxX - hw;
    }
    if (bVertical) {
        float hh = v.y * 0.6f;
        if (y - hh < minY) y = minY + hh;
        else if (y + hh > maxY) y = maxY - hh;
    }
    return {x, y, z};
}

eng::Vec3 SmoothCamera2D::getTargetDestination() const {
    eng::Vec3 p = transform().position();
    eng::Transform* t = target.get();
    if (!t) return checkDestPosition(p.x, p.y, p.z);
    eng::Vec3 tp = t->position();
    bool insideX = false, insideY = false;
    float ax = 0, ay = 0;
    // The dead zone exists only for a factor strictly between 0 and 1; otherwise the offsets stay
    // 0 and the camera centres on the target. With a view 10 wide and a factor of 0.5, ex is 2.5.
    // A target 4 to the right is outside, so the camera moves 4 - 2.5 = 1.5 and the target ends on
    // the zone's edge. Inside the zone that axis keeps its place.
    if (edgeFactor > 0 && edgeFactor < 1) {
        eng::Vec2 v = viewSize();
        float ex = v.x * 0.5f * edgeFactor, ey = v.y * 0.5f * edgeFactor;
        float dx = tp.x - p.x, dy = tp.y - p.y;
        insideX = std::fabs(dx) < ex;
        insideY = std::fabs(dy) < ey;
        ax = dx > 0 ? -ex : ex;
        ay = dy > 0 ? -ey : ey;
    }
    // The world point at the centre of this camera's view, at the target's depth.
    eng::Vec3 c = p;
    if (auto* cam = gameObject().get<eng::Camera>()) c = cam->viewportToWorld({0.5f, 0.5f, tp.z - p.z});
    if (bHorizontal && !insideX) p.x = ax + (tp.x - c.x) + p.x;
    if (bVertical && !insideY) p.y = ay + (tp.y - c.y) + p.y;
    return checkDestPosition(p.x, p.y, p.z);
}

void SmoothCamera2D::onStart() {
    edgeFactor = std::clamp(edgeFactor, 0.0f, 1.0f);
    if (bHandleByPeriod) startPeriodCall();
}

// The velocity carries over from frame to frame, and decay approximates exp(-x), which keeps the
// spring stable on long frames. With dampTime 0.15 and dt 0.02, w is 13.33, x is 0.267 and decay
// about 0.766; from rest, 10 units away, the camera moves about 0.3 in that step.
void SmoothCamera2D::smoothStep(eng::Vec3 dest) {
    float dt = float(eng::Time::deltaTime());
    if (dt <= 0) return;
    // The lower limit keeps w finite when dampTime is zero or negative.
    float t = std::max(0.0001f, dampTime);
    float w = 2 / t;
    float x = w * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    eng::Vec3 cur = transform().position();
    // Resting on the destination: the step below would put it where it is.
    if (cur.x == dest.x && cur.y == dest.y && cur.z == dest.z && velocity.x == 0 && velocity.y == 0 && velocity.z == 0)
        return;
    eng::Vec3 d = cur - dest;
    eng::Vec3 temp = (velocity + d * w) * dt;
    velocity = (velocity - temp * w) * decay;
    eng::Vec3 next = dest + (d + temp) * decay;
    // Never past the destination: stop on it.
    eng::Vec3 toDest = dest - cur, toNext = next - dest;
    // A positive dot product means that the step landed beyond the goal: from 0 toward 10, a step
    // to 10.5 gives 10 * 0.5 = 5. Clearing the velocity keeps the next frame from leaving the goal
    // again.
    if (toDest.x * toNext.x + toDest.y * toNext.y + toDest.z * toNext.z > 0) {
        next = dest;
        velocity = {};
    }
    transform().setPosition(next);
}

void SmoothCamera2D::onFrame() {
    // In period mode the routine moves the camera, and a spring step here would work against its
    // tween.
    if (bHandleByPeriod) return;
    switch (mode) {
        case Mode::FollowPosition:
            if (targetPosition.x != 0 || targetPosition.y != 0) smoothStep(targetPosition);
            break;
        case Mode::FollowTarget:
            // The destination is computed anew each frame because the object moves; once the
            // object is gone the camera stays where it is.
            if (target) smoothStep(getTargetDestination());
            break;
        case Mode::Unknown: break;
    }
}

// The camera is put on this object before the follow starts, so it does not glide in from
// elsewhere. Its own z is kept, as that is its depth in the scene.
void MyCameraFollower::onStart() {
    eng::GameObject* cam = targetCamera.get();
    if (!cam) return;
    auto* smooth = cam->get<SmoothCamera2D>();
    if (!smooth) {
        MyUtils::logWarning("cannot find SmoothCamera2D component!");
        return;
    }
    eng::Vec3 own = transform().position();
    cam->transform().setPosition({own.x, own.y, cam->transform().position().z});
    smooth->setTargetObject(&transform());
}

// The name is resolved once, at creation. If no active object has it then, onFrame does nothing,
// and a later change of cameraName has no effect.
void AutoFollowCamera::onCreate() { cameraObj = eng::Ref<eng::GameObject>(eng::findActive(cameraName)); }

void AutoFollowCamera::onFrame() {
    eng::GameObject* cam = cameraObj.get();
    if (!cam) return;
    eng::Vec3 c = cam->transform().position();
    transform().setPosition({c.x + offset.x, c.y + offset.y, transform().position().z});
}
