/*
 * Runs the egg hatching as one timed routine. show() resets the picture, starts the sound and
 * launches processAnim(), which shakes the egg in fixed steps, cross-fades to the white layer and
 * ends in hide(), where the finish callback is used up.
 */
#include "game/screens/HatchEggProcessor.hpp"

#include "engine/math/math.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/SoundManager.hpp"
#include "game/util/AnimationComponents.hpp"
#include "game/util/MyUtils.hpp"

namespace {

eng::Graphic* graphicOf(const eng::Ref<eng::GameObject>& g) { return g ? g->get<eng::Graphic>() : nullptr; }

void setAlpha(eng::Graphic* g, float a) {
    if (g) g->color.a = a;
}

}  // namespace

void HatchEggProcessor::visitRefs(const eng::RefVisitor& v) {
    v(egg);
    v(whiteMask);
}

void HatchEggProcessor::show(float aDuration) {
    duration = aDuration;
    gameObject().setActive(true);
    // The previous run ended with the egg faded out and the mask opaque, so both are put back
    // first.
    setAlpha(graphicOf(egg), 1);
    setAlpha(graphicOf(whiteMask), 0);
    if (egg)
        if (auto* anim = egg->get<MyImageAnimation>()) anim->reset();
    SoundManager::play("hatch_egg_sound");
    stopRoutine(animRoutine);
    shakeCount = 0;
    animRoutine = startRoutine(processAnim(eng::Ref<HatchEggProcessor>(this), duration));
}

eng::Routine HatchEggProcessor::processAnim(eng::Ref<HatchEggProcessor> self, float aDuration) {
    // Rounding keeps a small float error in the division from costing a shake. A duration of 0
    // gives no shakes and goes straight to the fade.
    const int count = eng::roundHalfEvenInt(double(aDuration / SHAKE_INTERVAL));
    for (int i = 0; i < count; ++i) {
        // The dialog may be destroyed during a wait, so the reference is looked up again after
        // each one.
        HatchEggProcessor* p = self.get();
        if (!p) co_return;
        if (eng::GameObject* e = p->egg.get()) {
            eng::tw::shake(e->transform(), SHAKE_INTERVAL, {1, 1, 0}, 10, 90, false, true);
            // The angle is set, not added, so the turns do not build up.
            e->transform().localRotationZ = float(MyUtils::randomIntWithin(-MAX_TURN_DEGREES, MAX_TURN_DEGREES));
        }
        ++p->shakeCount;
        co_await eng::Wait{SHAKE_INTERVAL};
    }
    if (HatchEggProcessor* p = self.get()) {
        if (eng::Graphic* g = graphicOf(p->whiteMask)) eng::tw::fade(*g, 1, FADE_DURATION);
        if (eng::Graphic* g = graphicOf(p->egg)) eng::tw::fade(*g, 0, FADE_DURATION);
    }
    // Slightly longer than the fade, so the overlay is not hidden before the screen is white.
    co_await eng::Wait{FADE_WAIT};
    if (HatchEggProcessor* p = self.get()) p->hide();
}

void HatchEggProcessor::hide() {
    gameObject().setActive(false);
    if (!onFinishCB) return;
    // Taken out first: a callback that starts the next hatching sets its own.
    std::function<void()> cb = std::move(static_cast<std::function<void()>&>(onFinishCB));
    // A moved-from std::function has an unspecified value, so it is cleared explicitly.
    onFinishCB = nullptr;
    cb();
}
