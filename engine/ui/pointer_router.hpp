#pragma once
// The pointer router: once per frame, after the fixed steps and before the frame hooks, it turns
// the latched pointers into UI events and 2D collider messages.
//
// UI: a raycast finds the topmost raycast-target graphic under a pointer (screen canvases in draw
// order, later on top, clipped by RectClip). Each event goes to the nearest object, from the hit up
// through its parents, with a component implementing that event's handler mixin; mixins rather
// than empty virtuals, because the bubbling must know who really handles an event.
//   - press: the press handler gets onUiPress; pressing selects the nearest selectable and sends
//     onUiDeselect to the previously selected one when that differs;
//   - moving more than the drag threshold from the press point begins a drag on the nearest drag
//     handler; when that is not the press handler, the press handler gets its release at once and
//     the press can no longer click (a row inside a scroll list);
//   - release: onUiRelease to the press handler wherever the pointer is, then onUiClick when the
//     click handler under the pointer is the one it was pressed on, then the drop and the drag's end;
//   - enter and exit follow the hovered handler; the wheel goes to the scroll handler under the
//     pointer.
// Colliders: for a left press (mouse or touch) the topmost 2D collider or box volume under the world
// point gets onColliderPress on every component of its object; on the release, first
// onColliderClick when released over that same collider, then onColliderRelease wherever. They fire whether or not the
// pointer is over the UI; the game asks UiEvents::pointerOverUi itself.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/ui_raycast.hpp"

namespace eng {

struct PointerEvent {
    int pointerId = 0;
    int button = 0;  // 0 left, 1 right, 2 middle
    Vec2 position, pressPosition, delta, scroll;
    Ref<GameObject> pressed;  // the object of the press handler
    Ref<GameObject> dragged;  // the object of the drag handler, while dragging
    bool used = false;
};

struct UiPressHandler {
    virtual ~UiPressHandler() = default;
    virtual void onUiPress(PointerEvent& e) = 0;
};
struct UiReleaseHandler {
    virtual ~UiReleaseHandler() = default;
    virtual void onUiRelease(PointerEvent& e) = 0;
};
struct UiClickHandler {
    virtual ~UiClickHandler() = default;
    virtual void onUiClick(PointerEvent& e) = 0;
};
struct UiEnterExitHandler {
    virtual ~UiEnterExitHandler() = default;
    virtual void onUiEnter(PointerEvent& e) = 0;
    virtual void onUiExit(PointerEvent& e) = 0;
};
// A selectable: pressing it selects it; pressing anything else deselects it.
struct UiSelectHandler {
    virtual ~UiSelectHandler() = default;
    virtual void onUiSelect() {}
    virtual void onUiDeselect() = 0;
};
struct UiDragHandler {
    virtual ~UiDragHandler() = default;
    virtual void onUiBeginDrag(PointerEvent& e) = 0;
    virtual void onUiDrag(PointerEvent& e) = 0;
    virtual void onUiEndDrag(PointerEvent& e) = 0;
};
struct UiDropHandler {
    virtual ~UiDropHandler() = default;
    virtual void onUiDrop(PointerEvent& e) = 0;
};
struct UiScrollHandler {
    virtual ~UiScrollHandler() = default;
    virtual void onUiScroll(PointerEvent& e) = 0;
};

// The nearest object from g up through its parents with an enabled component of handler kind H.
struct UiHandlers {
    template <class H>
    static H* find(GameObject* g, GameObject** owner = nullptr) {
        for (; g; g = g->parent()) {
            if (!g->activeInHierarchy() || g->goingAway()) continue;
            for (auto& c : g->components()) {
                if (c->destroying() || !c->enabled()) continue;
                if (auto* h = dynamic_cast<H*>(c.get())) {
                    if (owner) *owner = g;
                    return h;
                }
            }
        }
        return nullptr;
    }
    // The handler of kind H on exactly this object (no bubbling), if it is still there.
    template <class H>
    static H* on(GameObject* g) {
        if (!g || !g->activeInHierarchy() || g->goingAway()) return nullptr;
        for (auto& c : g->components()) {
            if (c->destroying() || !c->enabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) return h;
        }
        return nullptr;
    }
};

// A press moved at least this far from its press point begins a drag.
constexpr float kDragThresholdPx = 10;

struct PointerRouter {
    // Hooks the router into the frame's pointer phase (once).
    static void install();
    static void update();
};

}  // namespace eng
