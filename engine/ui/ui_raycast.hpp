#pragma once
// Point queries on the UI: which graphics are under a screen point. A graphic is hit when it is a
// raycast target, enabled, on an active object, the point lies inside its rectangle and inside the
// rectangles of every RectClip above it. Screen canvases are tested before world canvases (they are
// drawn over them), each from the topmost graphic down.
//
// UiEvents holds the selected element, which the pointer router changes on every press; a change
// sends onUiDeselect to the previous selection and onUiSelect to the new one.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace eng {

class Graphic;

struct UiRaycast {
    // Objects of the graphics under the point, topmost first.
    static std::vector<GameObject*> raycastAll(Vec2 screenPx);
    static std::vector<Graphic*> graphicsAt(Vec2 screenPx);
};

struct UiEvents {
    static GameObject* selected();
    static void setSelected(GameObject* g);
    // Whether a UI graphic is under the pointer: -1 the primary pointer, else the pointer of that
    // id (false when it is not present).
    static bool pointerOverUi(int pointerId = -1);
};

// Preferred layout sizes of a UI element: the largest of its enabled texts' and images'
// preferred sizes, 0 when it has neither.
struct LayoutUtil {
    static float preferredWidth(const GameObject& g);
    static float preferredHeight(const GameObject& g);
};

}  // namespace eng
