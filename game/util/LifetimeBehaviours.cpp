/*
 * Applies small one-time effects to the object from its start, creation or enabling hooks. Delayed
 * work goes through a callback holding a reference, which is tested before use because the object
 * may be destroyed in the meantime.
 */
#include "game/util/LifetimeBehaviours.hpp"

#include "engine/render/renderer.hpp"
#include "engine/ui/image.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsLog.hpp"

void AutoFadeOut::onStart() {
    eng::Ref<eng::GameObject> obj(&gameObject());
    float d = duration;
    MyUtils::delayProcess(delay, [obj, d] {
        // An object inactive by then is left alone: the fade ignores it and nothing destroys it.
        if (!obj) return;
        // The destruction hangs on the fade's completion callback, so the reference is tested once
        // more there.
        Fade::Out(obj.get(), d, [obj] {
            if (obj) eng::destroy(obj.get());
        });
    });
}

void AutoHide::onCreate() {
    // A delay of 0 or less hides the object within onCreate itself.
    if (delay > 0) {
        eng::Ref<eng::GameObject> obj(&gameObject());
        MyUtils::delayProcess(delay, [obj] {
            if (obj) obj->setActive(false);
        });
    } else {
        gameObject().setActive(false);
    }
}

void AutoDestroyer::onStart() { eng::destroy(&gameObject(), delay); }

namespace {
void setOpacityAtStart(eng::GameObject& g, float opacity) {
    // Only a renderer or image on the object itself counts; without one the opacity stays as it is
    // and a message is logged.
    if (g.get<eng::SpriteRenderer>() || g.get<eng::Image>()) MyUtils::setOpacity(&g, opacity);
    else MyUtils::log("cannot find sprite or image component...");
}
}  // namespace

void AutoTransparent::onStart() {
    if (isActiveAndEnabled()) setOpacityAtStart(gameObject(), 0);
}

void AutoOpaque::onStart() { setOpacityAtStart(gameObject(), 1); }

void AutoResetPosition::onEnabled() { transform().localPosition = {0, 0, 0}; }
