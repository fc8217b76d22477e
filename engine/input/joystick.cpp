/*
 * Turns presses and drags on a round pad into a direction vector. The first pointer to press owns
 * the pad until it lets go, and events from other pointers are dropped. Each accepted event
 * recomputes the axes from the pad's current world rectangle and moves the handle to match.
 */
#include "engine/input/joystick.hpp"

#include <cmath>

namespace eng {

OnScreenJoystick* OnScreenJoystick::find(std::string_view name) {
    GameObject* g = findActive(name);
    return g ? g->get<OnScreenJoystick>() : nullptr;
}

void OnScreenJoystick::onCreate() {
    if (!handle)
        if (auto* t = transform().find("Handle")) handle = Ref<UiRect>(dynamic_cast<UiRect*>(t));
    relayout();
}

void OnScreenJoystick::relayout() {
    auto* r = uiRectOf(gameObject());
    if (!r) return;
    // With size 1.5 and spacing 1, d is 150 and the centre sits at 32 + 75 = 107, which puts the
    // left edge at 32.
    float d = size * kUnitPx;
    r->setLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {spacingH * kSpacingPx + d / 2, spacingV * kSpacingPx + d / 2}, {d, d});
}

void OnScreenJoystick::onUiPress(PointerEvent& e) {
    if (touched_ && e.pointerId != pointerId_) return;
    touched_ = true;
    pointerId_ = e.pointerId;
    follow(e);
}

void OnScreenJoystick::onUiRelease(PointerEvent& e) {
    if (e.pointerId == pointerId_) letGo();
}

void OnScreenJoystick::follow(const PointerEvent& e) {
    if (!touched_ || e.pointerId != pointerId_) return;
    auto* r = uiRectOf(gameObject());
    if (!r) return;
    Rect w = r->worldRect();
    float radius = w.width / 2;
    if (radius <= 0) return;
    // With radius 75, an offset of (90, 120) gives (1.2, 1.6) of length 2, cut back to (0.6, 0.8).
    Vec2 a = (e.position - w.center()) / radius;
    float len = a.length();
    if (len > 1) a = a / len;
    a.x = std::fmax(-1.0f, std::fmin(1.0f, a.x));
    a.y = std::fmax(-1.0f, std::fmin(1.0f, a.y));
    axes_ = a;
    if (auto* h = handle.get()) h->setAnchoredPosition(a * radius);
}

void OnScreenJoystick::letGo() {
    touched_ = false;
    pointerId_ = -1;
    axes_ = {};
    if (auto* h = handle.get()) h->setAnchoredPosition({0, 0});
}

}  // namespace eng
