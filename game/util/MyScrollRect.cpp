/*
 * Rolls the content by a routine that startAutoScrolling launches and a drag or stopAutoScrolling
 * ends; the handle kept in between is what makes it stoppable.
 */
#include "game/util/MyScrollRect.hpp"

#include "engine/ui/ui_rect.hpp"

void MyScrollRect::onUiBeginDrag(eng::PointerEvent& e) {
    eng::ScrollView::onUiBeginDrag(e);
    stopAutoScrolling();
    if (onBeginDragCB) onBeginDragCB();
}

void MyScrollRect::startAutoScrolling(float speed, float delay) {
    autoScrollingSpeed = speed;
    eng::UiRect* c = content.get();
    eng::UiRect* v = eng::uiRectOf(gameObject());
    if (!c || !v) return;
    float ch = c->sizeDelta().y, vh = v->sizeDelta().y;
    if (ch <= vh) return;
    // Ends an earlier roll first, since two routines would both move the content.
    stopAutoScrolling();
    autoScrollingRoutine = startRoutine(processAutoScrolling(delay, ch - vh));
}

void MyScrollRect::stopAutoScrolling() {
    if (autoScrollingRoutine.running()) stopRoutine(autoScrollingRoutine);
    autoScrollingRoutine.reset();
}

eng::Routine MyScrollRect::processAutoScrolling(float delay, float distance) {
    if (distance <= 0) co_return;
    co_await eng::Wait{delay};
    float moved = 0;
    // Needs a positive speed, as moved has to reach distance for the loop to end. The test comes
    // before each step: a distance of 25 at speed 10 takes three steps and moves 30.
    while (moved < distance) {
        co_await eng::Wait{ROLL_STEP_INTERVAL};
        if (eng::UiRect* c = content.get()) c->localPosition.y += autoScrollingSpeed;
        moved += autoScrollingSpeed;
    }
}
