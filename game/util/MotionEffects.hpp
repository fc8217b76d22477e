#pragma once
// Components that move their object by themselves: rotating (MyRotater), shrinking to nothing
// (MyShrinker), pulsing between two scales (MyScaleChanger), shaking along one axis (MyShaker) and
// jittering around a point (Shaking). Their settings are designers' data; a few are driven by code
// (begin, stop, reset).
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"

class MyRotater : public eng::ComponentT<MyRotater> {
public:
    using OnUpdateCallback = eng::Callback<void(float)>;
    static constexpr float INTERVAL = 0.03f;

    OnUpdateCallback onUpdateCB;
    float speed = 1;  // degrees a step
    float delay = 0;
    bool bClockwise = true;
    eng::Vec2 anchorPoint{-9999, -9999};  // -9999: no anchor
    bool bStopped = false;
    float angle = 0;
    eng::RoutineHandle rotateRoutine;

    // Only on an active and enabled component: restarts the rotation after delay.
    void begin();
    void stop() { bStopped = true; }
    void resume() { bStopped = false; }
    eng::Routine process();
    void onStart() override;

private:
    void step();
};

class MyShrinker : public eng::ComponentT<MyShrinker> {
public:
    using OnUpdateCallback = eng::Callback<void(eng::Vec2)>;
    static constexpr float INTERVAL = 0.03f;

    OnUpdateCallback onUpdateCB;
    float duration = 1;
    float delay = 0;
    bool bStopped = false;
    eng::Vec2 scale{1, 1};
    float speedX = 1, speedY = 1;

    void stop() { bStopped = true; }
    void resume() { bStopped = false; }
    eng::Routine process();
    void onStart() override;
};

class MyScaleChanger : public eng::ComponentT<MyScaleChanger> {
public:
    float interval = 0.5f;
    float delay = 0;
    bool bStopped = false;
    bool bSmooth = false;
    bool bOnlyOnce = false;
    bool bAutoDestroy = false;
    float scale1 = 1;
    float scale2 = 0.5f;
    float elapsedTime = 0;
    bool bTriggered = false;

    // Back to the start: every tween of the object's transform jumps to its end value.
    void reset();
    void smoothScale1();
    void smoothScale2();
    void onStart() override;
    void onFrame() override;

private:
    void finishOnce();
};

class MyShaker : public eng::ComponentT<MyShaker> {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };
    static constexpr float ADJUSTMENT_FACTOR = 0.2f;

    Direction direction = Direction::Horizontal;
    float speed = 5;
    float distance = 1;
    float delay = 0;
    eng::Ref<eng::GameObject> boundary;
    bool bStopped = false;
    bool bShiftPos = false;
    float elapsedTime = 0;
    bool bInvert = false;

    void reset() { elapsedTime = 0; }
    // One shaking step.
    void process();
    void onFixedStep() override;
    // Its step does nothing while stopped or while nothing is drawn.
    bool wantsFixedSteps() const override;
    void visitRefs(const eng::RefVisitor& v) override { v(boundary); }
};

class Shaking : public eng::ComponentT<Shaking> {
public:
    eng::Vec2 pivotPos{0, 0};
    float distance = 1;
    float duration = 0.04f;
    bool bStopped = false;
    float elapsedTime = 0;

    void onFrame() override;
};
