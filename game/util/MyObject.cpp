/*
 * Turns pointer input on a world object into presses, clicks, double clicks, long presses and
 * swipes, and gives the object its area, drawing order, jumps and collider switches. Left presses
 * come either from collider messages or from polling the mouse in onFrame, as
 * _bDetectLeftClickByMousePos chooses; both lead through didMouseDown, detectClicking and
 * didMouseUp. These share bPressed and pressedTime: onFrame adds up the held time, detectClicking
 * judges it and didMouseUp clears it. Routine handles are kept under keys so that delayed work can
 * be stopped.
 */
#include "game/util/MyObject.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsScreen.hpp"

namespace {
std::string vecText(eng::Vec2 v) { return "(" + MyUtils::toText(v.x) + ", " + MyUtils::toText(v.y) + ")"; }
}  // namespace

// Callbacks, the press state and the routine handles are not in this list, so a copy does not take
// them over. A new member that copies should keep has to be added here.
MyObject::MyObject(const MyObject& other)
    : eng::ComponentT<MyObject>(other),
      scene(other.scene),
      custValue(other.custValue),
      custStr(other.custStr),
      _bDetectClickEvent(other._bDetectClickEvent),
      _bDetectRightClickEvent(other._bDetectRightClickEvent),
      _bDetectDoubleClickEvent(other._bDetectDoubleClickEvent),
      _bDetectLeftClickByMousePos(other._bDetectLeftClickByMousePos) {
    setFrameOnMouseEdgesOnly(false);  // decided again at the copy's first frame
}

// Frames may be skipped only while nothing is pressed and onFrame is the one declared here; a
// class with its own onFrame may have work to do on frames without a mouse edge.
void MyObject::updateFrameMode() { setFrameOnMouseEdgesOnly(!bPressed && onFrameDeclaredBy() == typeid(MyObject)); }

void MyObject::log(std::string_view str) { MyUtils::log(str); }
void MyObject::logWarning(std::string_view str) { MyUtils::logWarning(str); }
void MyObject::logError(std::string_view str) { MyUtils::logError(str); }

std::string MyObject::textForm() const { return gameObject().name() + " (" + typeName() + ")"; }

void MyObject::visitRefs(const eng::RefVisitor& v) { v(scene); }

// ---------------------------------------------------------------- per frame and pointer messages

void MyObject::onFrame() {
    // Only the left button gathers held time, so long press, swipe and the pressing indicator do
    // not apply to a right press.
    if (bPressed && mouseDownButtonIdx == 0) {
        pressedTime += float(eng::Time::deltaTime());
        if (pressedTime >= LONG_PRESS_DURATION && !bLongPressTriggered && !bSwiping) {
            bLongPressTriggered = true;
            didLongPressed();
        }
        // Runs before the indicator test, so that a swipe noticed in this frame already keeps the
        // indicator from being shown.
        didMouseMove();
        MyScene* s = scene.get();
        if (pressedTime > CLICK_MAX_DURATION && !bTriggered && !bSwiping && s && !s->isPressingIndicatorVisible())
            s->showPressingIndicator(eng::Input::pointerPosition());
    }
    if (_bDetectClickEvent) pollMouseEdges();
    // Decided after the polling, which may have begun or ended a press.
    updateFrameMode();
}

void MyObject::pollMouseEdges() {
    if (_bDetectLeftClickByMousePos) {
        if (eng::Input::buttonDown("Fire1") && !MyUtils::isClickingGUI() && isMousePosInside()) didMouseDown(0);
        if (bPressed && eng::Input::buttonUp("Fire1")) {
            // Has to come before didMouseUp, which sets pressedTime back to 0; the other way round
            // a hold of 2 s would be judged as 0 s and count as a click.
            detectClicking();
            didMouseUp(0);
        }
    }
    if (_bDetectRightClickEvent || MyUtils::isPlatformSteam()) {
        if (eng::Input::mouseDown(1) && !MyUtils::isClickingGUI() && isMousePosInside()) didMouseDown(1);
        // A right click has no time limit: letting go after a press that began inside the area is
        // enough, wherever the pointer is by then.
        if (bPressed && eng::Input::mouseUp(1)) {
            didMouseUp(1);
            didRightClick();
        }
    }
}

void MyObject::onColliderPress() {
    // While the mouse is polled the collider messages are ignored, or one press would be reported
    // twice.
    if (_bDetectLeftClickByMousePos) return;
    if (!MyUtils::isClickingGUI()) didMouseDown(0);
}

void MyObject::onColliderClick() {
    if (_bDetectLeftClickByMousePos) return;
    if (!MyUtils::isClickingGUI()) detectClicking();
}

void MyObject::onColliderRelease() {
    if (_bDetectLeftClickByMousePos) return;
    // No GUI test here: a press that began on the object must end even if the pointer is over the
    // GUI by now, or bPressed would stay set and the held time would run on.
    if (bPressed) didMouseUp(0);
}

// ---------------------------------------------------------------- gesture steps

void MyObject::didMouseDown(int buttonIdx) {
    bPressed = true;
    setFrameOnMouseEdgesOnly(false);  // the held time and the swipe are followed every frame
    bLongPressTriggered = false;
    bTriggered = false;
    bSwiping = false;
    mouseDownPos = eng::Input::pointerPosition();
    mouseDownButtonIdx = buttonIdx;
    if (onMouseDownCB) onMouseDownCB(this);
}

void MyObject::didMouseMove() {
    if (!bPressed) return;
    eng::Vec2 p = eng::Input::pointerPosition();
    // Each axis is compared by itself, so the pointer may move within a square around the press
    // point. Once set, bSwiping holds until the release, even if the pointer comes back.
    if (std::fabs(p.x - mouseDownPos.x) > SWIPE_MIN_PIXELS || std::fabs(p.y - mouseDownPos.y) > SWIPE_MIN_PIXELS) {
        bSwiping = true;
        if (MyScene* s = scene.get(); s && s->isPressingIndicatorVisible()) s->hidePressingIndicator();
    }
}

void MyObject::didMouseUp(int) {
    bPressed = false;
    // Reads bPressed, so it has to follow the line that clears it.
    updateFrameMode();
    bTriggered = false;
    bSwiping = false;
    pressedTime = 0;
    if (onMouseUpCB) onMouseUpCB(this);
    if (MyScene* s = scene.get()) s->hidePressingIndicator();
}

void MyObject::didClick() {
    if (onClickCB) onClickCB(this);
    bTriggered = true;
}

void MyObject::didRightClick() {
    if (onRightClickCB) onRightClickCB(this);
    bTriggered = true;
}

void MyObject::didDoubleClick() {
    if (onDoubleClickCB) onDoubleClickCB(this);
    bTriggered = true;
}

void MyObject::didLongPressed() {
    if (onLongPressCB) onLongPressCB(this);
    // The button is still down at this point; the flag keeps onFrame from showing the indicator
    // again if the callback hid it.
    bTriggered = true;
}

// ---------------------------------------------------------------- release decision

void MyObject::detectClicking() {
    if (!_bDetectDoubleClickEvent) {
        if (pressedTime < CLICK_MAX_DURATION) didClick();
        return;
    }
    // The old timeout is stopped first, or it could clear bClicking in the middle of the next pair
    // of clicks.
    stopDetectClickingRoutine();
    // The first click is reported at once instead of waiting for a second. Two quick clicks
    // therefore give didClick, then didDoubleClick, and a third starts a new pair.
    if (!bClicking) {
        if (pressedTime < CLICK_MAX_DURATION) didClick();
        bClicking = true;
        startDetectClickingRoutine();
    } else {
        didDoubleClick();
        bClicking = false;
    }
}

void MyObject::startDetectClickingRoutine() {
    // The click callback may have deactivated the object. Without a timeout bClicking would stay
    // set and the next click, however late, would count as a double click.
    if (gameObject().activeInHierarchy()) detectClickingRoutine = startRoutine(detectClickingTimeout());
    else bClicking = false;
}

void MyObject::stopDetectClickingRoutine() {
    if (detectClickingRoutine.running()) stopRoutine(detectClickingRoutine);
    detectClickingRoutine.reset();
}

eng::Routine MyObject::detectClickingTimeout() {
    co_await eng::Wait{DOUBLE_CLICK_WINDOW};
    bClicking = false;
}

// ---------------------------------------------------------------- geometry

bool MyObject::isValid() const { return !destroying() && !gameObject().goingAway(); }

bool MyObject::isVisible() const { return isValid() && gameObject().activeInHierarchy(); }

// A zero width or height is logged but still returned, so callers must be ready for it.
eng::Vec2 MyObject::getSize() const {
    eng::Vec2 size = MyUtils::getBoundarySize(&gameObject());
    if (size.x == 0 || size.y == 0) logWarning("the size is incorrect! " + textForm() + ", size: " + vecText(size));
    return size;
}

// Takes the transform's position as the centre: y 3 with a height of 2 gives 2. An object that is
// going away yields (0, 0).
eng::Vec2 MyObject::getCenterBottomPos() const {
    if (!isValid()) return {};
    eng::Vec3 p = transform().position();
    return {p.x, p.y + getSize().y * -0.5f};
}

eng::Vec2 MyObject::getActualCenter() const {
    if (!isValid()) return {};
    return transform().position().xy();
}

// The rectangle starts at its lower left corner. Extra width is shared by both sides, extra height
// goes to the top: bottom centre (4, 2), size 2 x 3 and sizeOffset (1, 1) give x 2.5 to 5.5 and y
// 2 to 6.
eng::Rect MyObject::getResponsibleArea(eng::Vec2 posOffset, eng::Vec2 sizeOffset) const {
    eng::Vec2 c = getCenterBottomPos();
    eng::Vec2 s = getSize();
    float w = s.x + sizeOffset.x, h = s.y + sizeOffset.y;
    return {posOffset.x + (c.x - w * 0.5f), posOffset.y + c.y, w, h};
}

bool MyObject::isMousePosInside() const {
    eng::Vec3 p = MyUtils::getMousePos();
    eng::Rect r = getResponsibleArea();
    // The left and bottom edges belong to the area, the right and top ones do not, so two areas
    // that touch never both claim a point. An area of zero size contains nothing.
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

// ---------------------------------------------------------------- drawing order

int MyObject::initSortingOrder(int offset, float refCameraSize) {
    float a = refCameraSize / MyUtils::getCameraSize();
    float b = a * MyUtils::getWorldSize().y;
    // The lower the object's bottom, the higher its order. With b = 10 and offset 0, a bottom at y
    // 2.5 gives 750 and one at y 2 gives 800. Bottoms less than 0.01 apart can get the same order.
    float c = b - getCenterBottomPos().y;
    int order = offset + int(c * 100.0f);
    setSortingOrder(order);
    // The shadow of a sprite with a shadow effect draws just below it. The effect component is
    // found by its type name, so that this base does not depend on the effects.
    bool hasShadowEffect = false;
    for (auto& comp : gameObject().components())
        if (comp->typeName() == "MySpriteShadow") hasShadowEffect = true;
    if (hasShadowEffect)
        for (auto& ch : gameObject().children())
            if (ch->name() == "Shadow") {
                MyUtils::setSortingOrder(ch.get(), order - 1);
                break;
            }
    return order;
}

void MyObject::setSortingOrder(int z) { MyUtils::setSortingOrder(&gameObject(), z); }

int MyObject::getSortingOrder() const { return MyUtils::getSortingOrder(&gameObject()); }

// ---------------------------------------------------------------- jumps

void MyObject::jumpTo(eng::Vec2 endPos, float power, float duration, MyUtils::MyCallback callback) {
    // On an object that is going away the callback is dropped without being called, so nothing
    // vital may depend on it alone.
    if (!isValid()) return;
    auto h = eng::tw::jump(transform(), {endPos.x, endPos.y, 0}, power * 0.8f, 1, duration);
    h.ease(eng::Ease::Linear);
    if (callback) h.onComplete(std::move(callback));
}

void MyObject::jump(float offsetX, float offsetY, float power, float duration, MyUtils::MyCallback callback) {
    if (!isValid()) return;
    eng::Vec3 p = transform().position();
    jumpTo({p.x + offsetX, p.y + offsetY}, power, duration, std::move(callback));
}

void MyObject::jumpRandomly() { jumpRandomly({0, 0}, 1, 1); }
void MyObject::jumpRandomly(float power) { jumpRandomly({0, 0}, power, power); }
void MyObject::jumpRandomly(eng::Vec2 offset, float power) { jumpRandomly(offset, power, power); }

void MyObject::jumpRandomly(eng::Vec2 offset, float powerX, float powerY) {
    // With both powers at 2 the landing point lies up to 1 to either side and between 1 below and
    // 0.4 above, before offset is added; it tends downward. powerY also sets the height of the
    // jump.
    float x = offset.x + MyUtils::randomWithin(-0.5f, 0.5f) * powerX;
    float y = offset.y + MyUtils::randomWithin(-0.5f, 0.2f) * powerY;
    jump(x, y, powerY, 0.5f);
}

void MyObject::jumpByDirection(CommonConst::Direction dir, float power, float duration, MyUtils::MyCallback callback) {
    float side = 1;
    // Unknown tosses a coin for the side; any other value than Left goes right. power serves as
    // both distance and height.
    if (dir == CommonConst::Direction::Left) side = -1;
    else if (dir == CommonConst::Direction::Unknown) side = MyUtils::chance(50) ? 1.0f : -1.0f;
    jump(side * power, 0, power, duration, std::move(callback));
}

void MyObject::jumpFromPos(eng::Vec2 fromPos, float distance, float power, float duration, MyUtils::MyCallback callback) {
    if (!isValid()) return;
    eng::Vec2 p = transform().position().xy();
    float angle = MyUtils::getAngle(fromPos, p);
    eng::Vec2 to = MyUtils::getPosWithAngleFromPos(p, angle, distance);
    // jump adds the current position again, so the target is passed as an offset from it.
    jump(to.x - p.x, to.y - p.y, power, duration, std::move(callback));
}

// ---------------------------------------------------------------- visibility and collider

void MyObject::setVisible(bool bShowIt) { gameObject().setActive(bShowIt); }

// Like the other collider methods here, does nothing on an object without a collider.
void MyObject::setTriggerFlag(bool value) {
    if (auto* c = gameObject().get<eng::Collider2D>()) c->isTrigger = value;
}

bool MyObject::isTriggerable() const {
    auto* c = gameObject().get<eng::Collider2D>();
    return c && c->isTrigger;
}

void MyObject::removeCollider() {
    if (auto* c = gameObject().get<eng::Collider2D>()) eng::destroy(c);
}

void MyObject::enableCollider() {
    if (auto* c = gameObject().get<eng::Collider2D>()) c->setEnabled(true);
}

void MyObject::disableCollider() {
    if (auto* c = gameObject().get<eng::Collider2D>()) c->setEnabled(false);
}

void MyObject::restoreColliderAfter(float delay) {
    // The object may be gone when the delay ends, so the callback holds a Ref and checks it
    // instead of using this. The collider is not disabled here; that is up to the caller.
    eng::Ref<MyObject> self(this);
    delayProcess(delay, [self] {
        if (MyObject* o = self.get()) o->enableCollider();
    });
}

bool MyObject::chance(int successNum) const { return MyUtils::chance(successNum); }

// ---------------------------------------------------------------- delayed callbacks

eng::RoutineHandle MyObject::delayProcess(float delay, MyUtils::MyCallback callback) {
    return MyUtils::delayProcess(delay, std::move(callback), this);
}

void MyObject::addTempRoutine(uint64_t key, eng::RoutineHandle handle) {
    if (!tempRoutines) tempRoutines.emplace();
    // A key that is already there gets the new handle, which keeps one entry per key;
    // removeTempRoutine relies on this when it stops at the first match.
    for (auto& [k, h] : *tempRoutines)
        if (k == key) {
            h = std::move(handle);
            return;
        }
    tempRoutines->emplace_back(key, std::move(handle));
}

void MyObject::removeTempRoutine(uint64_t key) {
    if (!tempRoutines) return;
    auto& t = *tempRoutines;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].first == key) {
            // The last entry fills the gap, which avoids shifting the rest but loses their order.
            // The test keeps the last entry from being moved onto itself.
            if (i + 1 != t.size()) t[i] = std::move(t.back());
            t.pop_back();
            return;
        }
}

void MyObject::clearAllTempRoutines() {
    if (!tempRoutines) return;
    // Stopped oldest first; by index, as what a stopped call lets go of may book another here.
    auto& t = *tempRoutines;
    // Needed because removals disturb the order: keys 1, 2, 3, 4 lie as 1, 4, 3 once 2 is removed.
    std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The size is read again on each pass, so an entry added during the loop is stopped too before
    // the table is cleared.
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].second.running()) stopRoutine(t[i].second);
    t.clear();
}

void MyObject::removeAllChildren() { MyUtils::removeAllChildren(&gameObject()); }

bool MyObject::removeChild(eng::GameObject* parent, std::string_view childName) {
    return MyUtils::removeChild(parent, childName);
}
