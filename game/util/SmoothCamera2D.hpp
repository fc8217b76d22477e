#pragma once
// Camera following. SmoothCamera2D follows a target object or goes to a target position, either
// every frame with a critically damped spring or by a linear move every short period; it keeps a
// dead zone around the target and clamps its destination so that the view stays inside its world
// bounds (vertically with 0.6 of the view height, so a tenth more of the view stays inside).
// MyCameraFollower makes the camera start on its object and follow it; AutoFollowCamera keeps its
// object at a fixed offset from a named camera.
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"

class SmoothCamera2D : public eng::ComponentT<SmoothCamera2D> {
public:
    static constexpr float DEFAULT_DAMP_TIME = 0.15f;
    enum class Mode { Unknown = 0, FollowTarget = 1, FollowPosition = 2 };

    bool bHandleByPeriod = false;
    bool bHorizontal = true, bVertical = true;
    bool bEnableLog = true;
    float periodCallInterval = 0.15f;
    float dampTime = DEFAULT_DAMP_TIME;
    float minX = -999999, maxX = 999999, minY = -999999, maxY = 999999;
    float edgeFactor = 0;

    void setTargetObject(eng::Transform* aTarget);
    void setTargetPosition(eng::Vec2 aPos);
    void setPosition(eng::Vec2 aPos);
    void setTargetWorldSize(eng::Vec2 aSize) { targetWorldSize = aSize; }
    eng::Vec3 getTargetPosition() const { return targetPosition; }
    Mode getMode() const { return mode; }
    // The object followed (kept while the camera visits a position), or null.
    eng::Transform* getTargetObject() const { return target.get(); }
    void resetMode() { mode = Mode::Unknown; }
    void resetDampTime() { dampTime = DEFAULT_DAMP_TIME; }
    void Reset();
    void startPeriodCall();
    void stopPeriodCall();
    eng::Routine processPeriodCall(float interval);

    eng::Vec3 getTargetDestination() const;
    eng::Vec3 checkDestPosition(float x, float y, float z) const;

    void onStart() override;
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override { v(target); }

    void log(std::string_view text) const;
    void logWarning(std::string_view text) const;
    void logError(std::string_view text) const;

private:
    // The view size used for bounds and the dead zone.
    eng::Vec2 viewSize() const;
    void smoothStep(eng::Vec3 destination);
    Mode mode = Mode::Unknown;
    eng::Ref<eng::Transform> target;
    eng::Vec3 targetPosition;
    eng::Vec2 targetWorldSize;
    eng::Vec3 velocity;
    eng::RoutineHandle periodCallRoutine;
};

class MyCameraFollower : public eng::ComponentT<MyCameraFollower> {
public:
    eng::Ref<eng::GameObject> targetCamera;
    void onStart() override;
    void visitRefs(const eng::RefVisitor& v) override { v(targetCamera); }
};

class AutoFollowCamera : public eng::ComponentT<AutoFollowCamera> {
public:
    std::string cameraName = "MainCamera";
    eng::Vec2 offset;
    void onCreate() override;
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override { v(cameraObj); }

private:
    eng::Ref<eng::GameObject> cameraObj;
};
