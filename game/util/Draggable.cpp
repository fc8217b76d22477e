/*
 * A drag starts and ends in onFrame, while the movement between runs on fixed steps through
 * OnDragging; bDragging links the two. OnDrag records the camera distance and the grab offset that
 * later moves reuse. Scrollable handles its pointer input in the frame hook instead and sends
 * dragged and animated movement alike through shift, which limits it using overallDiffPos, the
 * running sum of shifts applied.
 */
#include "game/util/Draggable.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsScreen.hpp"

// ---------------------------------------------------------------- Draggable

void Draggable::onFrame() {
    if (eng::Input::buttonDown("Fire1") && MyUtils::isPosInsideArea(MyUtils::getMousePos().xy(), &gameObject()) &&
        !MyUtils::isClickingGUI())
        OnDrag();
    // Tests bDragging so that a release elsewhere, or after stopDragging, reports no drop.
    if (eng::Input::buttonUp("Fire1") && bDragging) {
        bDragging = false;
        if (onDropCB) onDropCB();
    }
}

void Draggable::OnDrag() {
    bDragging = true;
    eng::Vec3 p = transform().position();
    eng::Camera* cam = eng::Camera::main();
    distance = cam ? (p - cam->transform().position()).length() : 0;
    // Keeps the grabbed point under the pointer: picked up at x 2 with the pointer at 2.3, the
    // offset is 0.3, and a pointer at 5.3 later puts the object at 5.
    offset = MyUtils::getMousePos().xy() - p.xy();
    lastDragPos = p.xy();
    if (onDragCB) onDragCB();
}

bool Draggable::OnDragging() {
    if (!bDragging) return false;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    eng::Vec2 px = eng::Input::pointerPosition();
    eng::Vec3 p = cam->screenToWorld({px.x, px.y, distance});
    eng::Vec2 next{p.x - offset.x, p.y - offset.y};
    // Measured from the last applied position, so slow movement adds up: 0.03 is ignored, but 0.03
    // more makes 0.06 and moves the object.
    if (std::fabs(next.x - lastDragPos.x) > MIN_DRAG_DISTANCE || std::fabs(next.y - lastDragPos.y) > MIN_DRAG_DISTANCE) {
        transform().setPosition({next.x, next.y, 0});
        lastDragPos = next;
        if (onDraggingCB) onDraggingCB(next);
        return true;
    }
    return false;
}

void Draggable::OnDrop() {
    bDragging = false;
    if (onDropCB) onDropCB();
}

void Droppable::changeColor() { MyUtils::setColor(&gameObject(), draggingOverColor); }
void Droppable::restoreColor() { MyUtils::setColor(&gameObject(), originalColor); }

// ---------------------------------------------------------------- Scrollable

void Scrollable::onFrame() {
    if (bDisable || bDisableMouseScrolling) return;
    eng::Vec2 pointer = MyUtils::getMousePos().xy();
    if (eng::Input::buttonDown("Fire1") && MyUtils::isPosInsideArea(pointer, &gameObject()) && !MyUtils::isClickingGUI()) {
        bScrolling = true;
        lastPos = pointer;
    }
    if (eng::Input::buttonUp("Fire1")) {
        bScrolling = false;
    } else if (bScrolling) {
        shift(pointer - lastPos, false);
        // Advances even when the bounds swallowed the movement, so dragging back from an edge
        // takes effect at once.
        lastPos = pointer;
    }
}

void Scrollable::shift(eng::Vec2 d, bool bAnimate) {
    if (bAnimate && bAnimating) return;
    if (bAnimate) bAnimating = true;
    eng::Vec2 s = MyUtils::getBoundarySize(&gameObject());
    // Returns the part of step that fits. With size 10, total 20 and o at -10, a step of -5 is cut
    // to -0.1, the end of the range; with o at -3, a step of 5 is cut to 3.
    auto axis = [](bool on, float size, float total, float o, float step) {
        if (!on || total <= size) return 0.0f;
        float T = total + 0.1f;
        if (size - o - step > T) return -(T - size + o);
        if (-o - step < 0) return -o;
        return step;
    };
    float dx = axis(bHorizontal, s.x, totalWidth, overallDiffPos.x, d.x);
    float dy = axis(bVertical, s.y, totalHeight, overallDiffPos.y, d.y);
    if (dx == 0 && dy == 0) {
        // No tween starts here, so the flag set above must be cleared or later animated steps
        // would be refused.
        bAnimating = false;
        return;
    }
    overallDiffPos += {dx, dy};
    eng::Vec3 p = transform().position();
    eng::Vec3 to{p.x + dx, p.y + dy, 0};
    if (bAnimate) {
        eng::Ref<Scrollable> self(this);
        eng::tw::move(transform(), to, SHIFT_DURATION).onComplete([self, dx, dy] {
            Scrollable* sc = self.get();
            if (!sc) return;
            sc->bAnimating = false;
            if (sc->onShift) sc->onShift({dx, dy});
        });
    } else {
        transform().setPosition(to);
        bAnimating = false;
        if (onShift) onShift({dx, dy});
    }
}
