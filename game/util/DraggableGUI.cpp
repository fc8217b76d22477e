/*
 * Moves UI items with the pointer and lets drop targets notice them. A press starts onDrag, whose
 * delayed routine makes the item the shared current one that each DroppableGUI polls per frame.
 * Meanwhile onFrame turns pointer deltas into positions through shiftPos. A release cancels the
 * routine, ends the drag and tests for a click before it clears the current item, so the listeners
 * run first.
 */
#include "game/util/DraggableGUI.hpp"

#include <cmath>

#include "engine/core/statics.hpp"
#include "engine/input/input.hpp"
#include "engine/tween/tween.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsScreen.hpp"

namespace {
eng::Ref<DraggableGUI>& currDraggingObj() {
    static eng::Ref<DraggableGUI> r;
    return r;
}
// Exists only for its side effect: registering the hook that empties the shared slot on a statics
// reset.
[[maybe_unused]] const bool kReset = eng::Statics::onReset([] { currDraggingObj().reset(); });
}  // namespace

DraggableGUI* DraggableGUI::getCurrentDraggingObject() { return currDraggingObj().get(); }
void DraggableGUI::setCurrentDraggingObject(DraggableGUI* obj) { currDraggingObj() = eng::Ref<DraggableGUI>(obj); }

void DraggableGUI::log(std::string_view text) { MyUtils::log(text); }
void DraggableGUI::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void DraggableGUI::logError(std::string_view text) { MyUtils::logError(text); }

void DraggableGUI::visitRefs(const eng::RefVisitor& v) {
    v(orgParent);
    v(relatedObj);
    v(passingObj);
    onBeginCallback.visitRefs(v);
    onEndCallback.visitRefs(v);
    onDraggingCallback.visitRefs(v);
    onLeftClickCallback.visitRefs(v);
    onRightClickCallback.visitRefs(v);
}

void DraggableGUI::onStart() {
    // These values are read once; shiftPos takes its limits from the sizes and revert goes back to
    // this parent.
    size = MyUtils::getBoundarySize(&gameObject());
    screenSize = MyUtils::getScreenSize();
    orgParent = eng::Ref<eng::Transform>(transform().parent());
}

void DraggableGUI::onUiPress(eng::PointerEvent&) {
    if (!eng::Input::buttonDown("Fire1")) return;
    // Recorded even when dragging is disabled, because the click test on release needs it.
    startMousePos = eng::Input::pointerPosition();
    if (!bDisableDrag) onDrag();
}

void DraggableGUI::onDrag() {
    // A pick-up during a glide would store a halfway point as orgPos, so it is refused until the
    // glide ends.
    if (bWorking || bReverting) return;
    bWorking = true;
    bSkipOnce = true;
    if (bAdjustColor) MyUtils::setColor(&gameObject(), draggingColor);
    orgPos = transform().position().xy();
    transform().setAsLastSibling();
    willDragRoutine = startRoutine(readyToDrag(detectingDelay));
}

// A release within the delay stops this routine: the item then never becomes current and
// onBeginCallback stays silent, though onDrop still reports the end.
eng::Routine DraggableGUI::readyToDrag(float delay) {
    co_await eng::Wait{delay};
    setCurrentDraggingObject(this);
    onBeginCallback.invoke();
    co_await eng::NextFrame{};
}

void DraggableGUI::onFrame() {
    if (!bWorking) return;
    eng::Vec2 pointer = eng::Input::pointerPosition();
    if (bDragging) {
        shiftPos(pointer - lastDragPos);
        lastDragPos = pointer;
        onDraggingCallback.invoke();
    }
    // Runs after the movement block, so the press frame only records the starting points.
    if (eng::Input::buttonDown("Fire1")) {
        lastPos = transform().position().xy();
        lastDragPos = pointer;
        bDragging = true;
    }
    if (eng::Input::buttonUp("Fire1")) {
        setCurrentDraggingObject(nullptr);
        bDragging = false;
    }
}

void DraggableGUI::shiftPos(eng::Vec2 offset) {
    // Drops the first movement after a pick-up. Since onFrame returns early once onDrop has
    // cleared bWorking, bDragging can still be set from the previous drag, and the first delta
    // would then reach back to that drag's last position.
    if (bSkipOnce) {
        bSkipOnce = false;
        return;
    }
    // With w 100, h 50, a screen of 800 by 600 and f 1, x is kept within -100 to 700 and y within
    // 50 to 600.
    float w = size.x, h = size.y, W = screenSize.x, H = screenSize.y, f = boundaryFactor;
    float x = lastPos.x + (bHorizontal ? offset.x : 0);
    float y = lastPos.y + (bVertical ? offset.y : 0);
    if (x < -(w * f)) x = -(w * f);
    else if (x > W - w * f) x = W - w * f;
    if (y < h * f) y = h * f;
    else if (y > h + H - h * f) y = h + H - h * f;
    transform().setPosition({x, y, 0});
    // Stores the limited position, so movement beyond an edge does not pile up and the item
    // follows at once when the pointer turns back.
    lastPos = {x, y};
}

void DraggableGUI::onUiRelease(eng::PointerEvent&) {
    if (eng::Input::buttonUp("Fire1")) {
        if (willDragRoutine.running()) stopRoutine(willDragRoutine);
        willDragRoutine.reset();
        onDrop();
        eng::Vec2 p = eng::Input::pointerPosition();
        if (std::fabs(p.x - startMousePos.x) <= CLICK_MAX_PIXELS && std::fabs(p.y - startMousePos.y) <= CLICK_MAX_PIXELS)
            onLeftClickCallback.invoke();
        setCurrentDraggingObject(nullptr);
    } else if (eng::Input::buttonUp("Fire2")) {
        onRightClickCallback.invoke();
    }
}

void DraggableGUI::onDrop() {
    if (!bWorking) return;
    bWorking = false;
    // Cleared before the callback, so a listener can call revert, which sets it again.
    bReverting = false;
    if (bAdjustColor) MyUtils::setColor(&gameObject(), orgColor);
    onEndCallback.invoke();
}

// Compares with the pointer's present position, so the answer turns false again when the pointer
// returns near the press point.
bool DraggableGUI::isActuallyDragging() const {
    eng::Vec2 p = eng::Input::pointerPosition();
    return std::fabs(p.x - startMousePos.x) > CLICK_MAX_PIXELS || std::fabs(p.y - startMousePos.y) > CLICK_MAX_PIXELS;
}

// Blocks new pick-ups while the item glides. The callback runs only if the parent recorded in
// onStart still exists when the glide ends.
void DraggableGUI::revert(MyUtils::MyCallback callback) {
    bReverting = true;
    eng::Ref<DraggableGUI> self(this);
    eng::tw::move(transform(), {orgPos.x, orgPos.y, 0}, REVERT_DURATION).onComplete([self, callback] {
        DraggableGUI* d = self.get();
        if (!d) return;
        d->bReverting = false;
        if (eng::Transform* parent = d->orgParent.get()) {
            d->transform().setParent(parent, true);
            if (callback) callback();
        }
    });
}

// ---------------------------------------------------------------- DroppableGUI

void DroppableGUI::log(std::string_view text) { MyUtils::log(text); }
void DroppableGUI::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void DroppableGUI::logError(std::string_view text) { MyUtils::logError(text); }

void DroppableGUI::onFrame() {
    DraggableGUI* cur = DraggableGUI::getCurrentDraggingObject();
    if (!cur) return;
    if (isContainDraggableObject(cur)) {
        changeColor();
        // A drop listener can read the target from here; where targets overlap, the last one to
        // run its frame hook wins.
        cur->passingObj = eng::Ref<DroppableGUI>(this);
    } else {
        restoreColor();
    }
}

bool DroppableGUI::isContainDraggableObject(DraggableGUI*) const {
    return MyUtils::isPosInsideArea(eng::Input::pointerPosition(), &gameObject());
}

void DroppableGUI::changeColor() { MyUtils::setColor(&gameObject(), draggingOverColor); }
void DroppableGUI::restoreColor() { MyUtils::setColor(&gameObject(), originalColor); }
