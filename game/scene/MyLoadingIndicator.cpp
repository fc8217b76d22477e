/*
 * Drives the fill from show, which rewinds it and activates the object, through onFrame, which
 * adds each frame's share of duration until the total passes 1.
 */
#include "game/scene/MyLoadingIndicator.hpp"

#include "engine/time/time.hpp"

void MyLoadingIndicator::show() {
    percent = 0;
    if (auto* img = imgComp.get()) img->fillAmount = 0;
    gameObject().setActive(true);
}

void MyLoadingIndicator::hide() { gameObject().setActive(false); }

bool MyLoadingIndicator::isVisible() const { return gameObject().activeInHierarchy(); }

void MyLoadingIndicator::setPercent(float v) {
    percent = v;
    if (auto* img = imgComp.get()) img->fillAmount = v;
}

void MyLoadingIndicator::onFrame() {
    if (bControlBySelf) return;
    // With a duration of 0 or less, percent goes from 0 to 1 and ends on the next frame.
    percent += duration > 0 ? float(eng::Time::deltaTime()) / duration : 1.0f;
    if (percent > 1) {
        if (bLoop) {
            percent = 0;
        } else {
            percent = 1;
            hide();
            if (onFinishCB) onFinishCB();
        }
    }
    if (auto* img = imgComp.get()) img->fillAmount = percent;
}
