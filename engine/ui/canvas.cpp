/*
 * Keeps each created canvas in a live list until its destructor runs, and fits root screen
 * canvases to the current screen size in pixels.
 */
#include "engine/ui/canvas.hpp"

#include "engine/core/live_list.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui_rect.hpp"

namespace eng {

Canvas::~Canvas() { LiveList<Canvas>::remove(this); }

void Canvas::onCreate() {
    LiveList<Canvas>::add(this);
    fitToScreen();
}

void Canvas::fitToScreen() {
    if (mode != Mode::Screen) return;
    auto* r = uiRectOf(gameObject());
    if (!r || r->parentUi()) return;  // a nested canvas lives in its parent's rectangle
    const float w = float(Screen::width()), h = float(Screen::height());
    const Vec2 half{0.5f, 0.5f};
    // Layout and position are written only when they differ, so a repeated fit at an unchanged
    // size skips both setters. At 1920x1080 the size becomes (1920, 1080) and the position (960,
    // 540, 0).
    if (r->anchorMin() != half || r->anchorMax() != half || r->pivot() != half || r->sizeDelta() != Vec2{w, h})
        r->setLayout(half, half, half, r->anchoredPosition(), {w, h});
    r->localScale = {1, 1, 1};
    r->localRotationZ = 0;
    if (r->position() != Vec3{w / 2, h / 2, 0}) r->setPosition({w / 2, h / 2, 0});
}

Canvas* Canvas::of(const GameObject& g) { return g.getInParents<Canvas>(); }

std::string Canvas::describe() const {
    return std::string(mode == Mode::Screen ? "screen" : "world") + " order=" + std::to_string(sortingOrder);
}

}  // namespace eng
