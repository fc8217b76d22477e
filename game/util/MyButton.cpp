/*
 * Turns presses into clicks, right clicks, long presses, repeats and drags, and sends a click as a
 * named message to a target object. In MyButton, onUiPress records the start and resets the state,
 * onFrame measures how long the press is held, and onUiRelease decides between drag and click
 * before clearing everything. MySpriteButton reacts to collider events instead and has only the
 * darkening, the sound and the message. Both send through MyButtons::sendClickMessage, which can
 * delay the message.
 */
#include "game/util/MyButton.hpp"

#include "engine/core/event.hpp"
#include "engine/time/time.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsScreen.hpp"

namespace {
constexpr const char* kNoTarget = "targetObject is null or targetMethodName is empty!";

// Scales the colour channels and leaves alpha alone, so a pressed button gets darker but not more
// transparent.
eng::Color darkened(eng::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A button's per-frame work is the held time of a press: unpressed (its held time is cleared with
// the release) it is visited only on frames with a mouse edge, as the press comes on one. A class
// further down with an onFrame of its own is visited every frame.
void followFrames(MyButton& b, bool pressed) {
    b.setFrameOnMouseEdgesOnly(!pressed && b.onFrameDeclaredBy() == typeid(MyButton));
}
}  // namespace

void MyButtons::sendClickMessage(eng::GameObject* target, const std::string& name, int param, float delay) {
    if (!target) return;
    if (delay > 0) {
        // The target may be destroyed during the delay, so a reference is kept and tested, and the
        // message is dropped if it is gone.
        eng::Ref<eng::GameObject> ref(target);
        MyUtils::delayProcess(delay, [ref, name, param] {
            if (eng::GameObject* g = ref.get()) eng::sendMessageRequired(*g, name, param);
        });
    } else {
        eng::sendMessageRequired(*target, name, param);
    }
}

// ---------------------------------------------------------------- MyButton

void MyButton::log(std::string_view text) { MyUtils::log(text); }
void MyButton::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void MyButton::logError(std::string_view text) { MyUtils::logError(text); }

void MyButton::visitRefs(const eng::RefVisitor& v) {
    eng::Button::visitRefs(v);
    v(scene);
    v(targetObject);
    v(displayImageObject);
}

void MyButton::onCreate() {
    eng::Button::onCreate();
    // A button switched off in scene data starts switched on.
    setEnabled(true);
    // Without a configured target the button's own object receives the message.
    if (!targetObject) targetObject = eng::Ref<eng::GameObject>(&gameObject());
    // Only direct children are searched, the first one named "Image" is taken, and a configured
    // image is not replaced.
    if (!displayImageObject)
        for (auto& ch : gameObject().children())
            if (ch->name() == "Image") {
                displayImageObject = eng::Ref<eng::GameObject>(ch.get());
                break;
            }
    // unhighlight restores this colour, so code that recolours the image for good has to update
    // orgDisplayImgColor too.
    if (auto* img = displayImageObject.get()) orgDisplayImgColor = MyUtils::getColor(img);
    followFrames(*this, bPressed);
}

void MyButton::highlight() {
    // Darkens the stored colour and not the current one, so repeated calls do not make the image
    // darker and darker.
    if (auto* img = displayImageObject.get()) MyUtils::setColor(img, darkened(orgDisplayImgColor, PRESSED_COLOR_FACTOR));
}

void MyButton::unhighlight() {
    if (auto* img = displayImageObject.get()) MyUtils::setColor(img, orgDisplayImgColor);
}

void MyButton::onUiPress(eng::PointerEvent& e) {
    eng::Button::onUiPress(e);
    // A switched-off button takes no press, so its release cannot click either.
    if (!interactable) return;
    if (bPlayPressEffect) highlight();
    // Kept for the release, which compares it with the pointer's position then to recognise a
    // drag.
    mouseDownPos = MyUtils::getMousePos().xy();
    bPressed = true;
    followFrames(*this, true);
    bLongPressTriggered = false;
    bTriggered = false;
    bDragging = false;
    triggerPressingInterval = KEEP_PRESSING_INTERVAL;
    mouseDownButtonIdx = e.button;
    // Called after the state is set, so the callback already sees the button as pressed.
    if (onMouseDownCB) onMouseDownCB(this);
}

void MyButton::onFrame() {
    // Held time is counted for button 0 only, so long presses and repeats do not arise from the
    // others.
    if (bPressed && mouseDownButtonIdx == 0) {
        pressedTime += float(eng::Time::deltaTime());
        if (pressedTime > LONG_PRESS_DURATION && !bLongPressTriggered) {
            // Limits the long press to one per press; bTriggered also keeps the pressing indicator
            // from appearing afterwards.
            bLongPressTriggered = true;
            if (onLongPressCB) onLongPressCB(this);
            bTriggered = true;
        }
        if (onKeepPressingCB && triggerPressingInterval > 0 && pressedTime > triggerPressingInterval) {
            // Repeats speed up while the button is held: an interval of 0.4 becomes 0.2, then 0.1,
            // down to the minimum.
            triggerPressingInterval = std::max(triggerPressingInterval * 0.5f, KEEP_PRESSING_INTERVAL_MIN);
            // Starts the wait for the next repeat, and with it the count that the click and
            // long-press tests use.
            pressedTime = 0;
            onKeepPressingCB(this);
        }
    }
    MyScene* s = scene.get();
    // The indicator appears once the press is too long for a click, as long as nothing has been
    // triggered and it is not showing already.
    if (pressedTime > CLICK_MAX_DURATION && !bTriggered && s && !s->isPressingIndicatorVisible())
        s->showPressingIndicator(MyUtils::getScreenPos(MyUtils::getMousePos()).xy());
}

void MyButton::onUiRelease(eng::PointerEvent& e) {
    eng::Button::onUiRelease(e);
    // The release of a press that was never accepted, as on a switched-off button, has no further
    // effect here.
    if (!bPressed) return;
    if (bPlayPressEffect) unhighlight();
    if (bDetectDragging && MyUtils::getDistance(mouseDownPos, MyUtils::getMousePos().xy()) > DRAG_MIN_DISTANCE) {
        // A drag: this release is swallowed whole.
        bDragging = true;
    } else {
        // Must run before pressedTime is cleared below, because the held time decides whether this
        // is still a click.
        didMouseUp(e.button);
    }
    bPressed = false;
    bLongPressTriggered = false;
    bTriggered = false;
    pressedTime = 0;
    // With bPressed cleared, a plain MyButton goes back to being visited only on mouse edges.
    followFrames(*this, false);
}

void MyButton::didMouseDown(int buttonIdx) {
    // Only notes the button and notifies; bPressed is not touched, so no held time starts from
    // here.
    mouseDownButtonIdx = buttonIdx;
    if (onMouseDownCB) onMouseDownCB(this);
}

void MyButton::didMouseUp(int buttonIdx) {
    // The general callback runs first, before a right click or click is reported and whatever the
    // held time.
    if (onMouseUpCB) onMouseUpCB(this);
    if (buttonIdx == 1) {
        if (onRightClickCB) onRightClickCB(this);
    } else if (buttonIdx == 0 && pressedTime < CLICK_MAX_DURATION) {
        didClick();
    }
    if (MyScene* s = scene.get()) s->hidePressingIndicator();
}

void MyButton::didClick() {
    eng::GameObject* targetObj = targetObject.get();
    // A missing target or method name only logs a warning; the sound and bTriggered below still
    // follow.
    if (!targetObj || targetMethodName.empty()) logWarning(kNoTarget);
    else MyButtons::sendClickMessage(targetObj, targetMethodName, targetMethodParam, delay);
    if (bPlaySound && !soundEffectName.empty()) SoundManager::play(soundEffectName, 0, false, -1);
    bTriggered = true;
}

void MyButton::didLongPressed() {
    // Reports a long press at once, without looking at the held time.
    if (onLongPressCB) onLongPressCB(this);
    bTriggered = true;
}

// ---------------------------------------------------------------- MySpriteButton

void MySpriteButton::log(std::string_view text) { MyUtils::log(text); }
void MySpriteButton::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void MySpriteButton::logError(std::string_view text) { MyUtils::logError(text); }

void MySpriteButton::onStart() {
    if (!targetObject) targetObject = eng::Ref<eng::GameObject>(&gameObject());
    // The colour to return to on release, and the base for the darkening, so it has to be read
    // before the first press.
    if (auto* r = displaySpriteRender.get()) orgDisplayColor = r->color;
}

void MySpriteButton::onColliderPress() {
    if (!bPlayPressEffect) return;
    if (auto* r = displaySpriteRender.get()) r->color = darkened(orgDisplayColor, PRESSED_COLOR_FACTOR);
}

void MySpriteButton::onColliderRelease() {
    if (!bPlayPressEffect) return;
    if (auto* r = displaySpriteRender.get()) r->color = orgDisplayColor;
}

void MySpriteButton::onColliderClick() {
    // The sound comes before the target check, so a button set up wrongly still sounds.
    if (bPlaySound) SoundManager::play(soundEffectName, 0, false, -1);
    eng::GameObject* target = targetObject.get();
    if (!target || targetMethodName.empty()) {
        logWarning(kNoTarget);
        return;
    }
    // Reached only with a target and a method name; a positive delay postpones the message but not
    // the sound above.
    MyButtons::sendClickMessage(target, targetMethodName, targetMethodParam, delay);
}
