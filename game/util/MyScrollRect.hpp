#pragma once
// The scroll view with a slow automatic roll (a credits-style scroll) that stops as soon as the
// player drags it.
#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/controls.hpp"

class MyScrollRect : public eng::ComponentT<MyScrollRect, eng::ScrollView> {
public:
    using OnBeginDragDelegate = eng::Callback<void()>;
    static constexpr float ROLL_STEP_INTERVAL = 0.1f;
    OnBeginDragDelegate onBeginDragCB;

    void onUiBeginDrag(eng::PointerEvent& e) override;
    // Rolls the content up by speed every 0.1 s after delay, until it has moved by how much taller
    // than the view it is; nothing when it is not taller.
    void startAutoScrolling(float speed, float delay);
    void stopAutoScrolling();
    eng::Routine processAutoScrolling(float delay, float distance);
    bool isAutoScrolling() const { return autoScrollingRoutine.running(); }

private:
    eng::RoutineHandle autoScrollingRoutine;
    float autoScrollingSpeed = 1;
};
