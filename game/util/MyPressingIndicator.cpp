/*
 * Fills an image over a set time while shown, driven by the frame step between show() and hide()
 * or the end of the fill.
 */
#include "game/util/MyPressingIndicator.hpp"

#include "engine/time/time.hpp"

void MyPressingIndicator::show(eng::Vec2 pos) {
    bStopped = false;
    percent = 0;
    setPercent(0);
    transform().setPosition({pos.x, pos.y, 0});
    gameObject().setActive(true);
}

void MyPressingIndicator::hide() {
    bStopped = true;
    gameObject().setActive(false);
}

bool MyPressingIndicator::isVisible() const { return gameObject().activeInHierarchy(); }

void MyPressingIndicator::setPercent(float val) {
    if (auto* img = imgComp.get()) img->fillAmount = val;
}

// Hides first, so that a callback that calls show() again is not undone by hide().
void MyPressingIndicator::didFinish() {
    hide();
    if (onFinishCB) onFinishCB();
}

void MyPressingIndicator::onFrame() {
    if (bStopped) return;
    percent += float(eng::Time::deltaTime()) / duration;
    if (percent > 1) {
        percent = 1;
        didFinish();
    }
    // The member is read after didFinish(), so a fill restarted by the callback is drawn at 0, not
    // at 1.
    setPercent(percent);
}
