/*
 * Fades an object through a temporary component. To adds it and fills in the start, target and
 * duration, onStart derives the direction, and onFrame steps the opacity until the target is
 * passed or met, then removes the component and runs the callback. The other fade calls only
 * choose To's target and callback.
 */
#include "game/util/Fade.hpp"

#include "engine/time/time.hpp"
#include "game/util/MyUtilsDisplay.hpp"

void Fade::To(eng::GameObject* gobj, float duration, float targetAlphaValue, std::function<void()> aCallback) {
    if (!gobj || !gobj->activeInHierarchy()) return;
    if (Fade* old = gobj->get<Fade>()) eng::destroy(old);
    Fade& f = gobj->add<Fade>();
    f.alpha = MyUtils::getOpacity(gobj);
    f.onFinishedCB = std::move(aCallback);
    f.targetAlpha = targetAlphaValue;
    f.duration = duration;
}

void Fade::In(eng::GameObject* gobj, float duration, std::function<void()> aCallback) {
    To(gobj, duration, 1, std::move(aCallback));
}

void Fade::Out(eng::GameObject* gobj, float duration, std::function<void()> aCallback) {
    To(gobj, duration, 0, std::move(aCallback));
}

void Fade::OutAndHide(eng::GameObject* gobj, float duration) {
    if (!gobj || !gobj->activeInHierarchy()) return;
    // The object may be gone before the fade ends, so the callback holds a reference it can test.
    eng::Ref<eng::GameObject> ref(gobj);
    To(gobj, duration, 0, [ref] {
        if (ref) ref->setActive(false);
    });
}

void Fade::OutAndDestroy(eng::GameObject* gobj, float duration) {
    if (!gobj || !gobj->activeInHierarchy()) return;
    eng::Ref<eng::GameObject> ref(gobj);
    To(gobj, duration, 0, [ref] {
        if (ref) eng::destroy(ref.get());
    });
}

void Fade::Set(eng::GameObject* gobj, float alphaVal) { MyUtils::setOpacity(gobj, alphaVal); }

// Relies on To having filled in both values after adding the component. Equal values count as
// reached, so the fade finishes on its first frame.
void Fade::onStart() { bDecreaseAlpha = targetAlpha < alpha; }

void Fade::onFrame() {
    bool notReached = bDecreaseAlpha ? alpha > targetAlpha : alpha < targetAlpha;
    if (duration > 0 && notReached) {
        // The duration is the time for a full change of 1: from 0.5 to 0 with duration 2 takes
        // about one second.
        float step = float(eng::Time::deltaTime()) / duration;
        alpha = bDecreaseAlpha ? alpha - step : alpha + step;
        Set(&gameObject(), alpha);
        return;
    }
    // The callback may start a new fade on this object: take it before the component goes.
    auto cb = std::move(onFinishedCB);
    onFinishedCB = nullptr;
    eng::destroy(this);
    if (cb) cb();
}
