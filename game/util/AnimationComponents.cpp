/*
 * Times sprite and particle effects and removes their objects when they are over.
 * AnimationController runs a group through routines: onStart finds the entry that ends last, every
 * started entry gets a Disappear, and the one of that last entry destroys the controller's object.
 * The two auto-destroy holders compute their end once at the start, while MyImageAnimation and
 * AutoLoopImage add up time and change the sprite when an interval has passed.
 */
#include "game/util/AnimationComponents.hpp"

#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_animator.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {
// Gives 0 without an object or animator, so such an entry is timed by its delay alone.
float currentLength(const eng::GameObject* g) {
    if (!g) return 0;
    auto* a = g->get<eng::SpriteAnimator>();
    return a ? a->current().length : 0;
}
}  // namespace

// ---- AnimationController --------------------------------------------------------------------

int AnimationController::GetMaxLengthAnimation() const {
    int best = -1;
    float bestEnd = 0;
    for (int i = 0; i < int(animations.size()); ++i) {
        // Lengths 1.0 and 0.5 with delays 0 and 0.8 end at 1.0 and 1.3, so the second entry wins
        // although it is shorter.
        float end = currentLength(animations[size_t(i)].animationObject.get()) + animations[size_t(i)].delay;
        if (best < 0 || end > bestEnd) {
            best = i;
            bestEnd = end;
        }
    }
    return best;
}

void AnimationController::onStart() {
    // Set before any routine starts, because Disappear compares with it.
    maxAnimation = GetMaxLengthAnimation();
    for (int i = 0; i < int(animations.size()); ++i) {
        Animation& a = animations[size_t(i)];
        if (!a.animationObject) continue;
        if (a.delay > 0) {
            // Stays hidden until DelayPlay has waited out the delay.
            a.animationObject->setActive(false);
            startRoutine(DelayPlay(i, a.delay));
        } else {
            a.animationObject->setActive(true);
            play(i);
        }
    }
}

void AnimationController::play(int i) {
    eng::GameObject* g = animations[size_t(i)].animationObject.get();
    if (!g) return;
    if (auto* anim = g->get<eng::SpriteAnimator>())
        if (anim->current().name == "appear") anim->play("appear");
    startRoutine(Disappear(i));
}

eng::Routine AnimationController::DelayPlay(int animation, float times) {
    co_await eng::Wait{times};
    // Fetched again after the wait, as the object may have gone in the meantime.
    if (eng::GameObject* g = animations[size_t(animation)].animationObject.get()) {
        g->setActive(true);
        play(animation);
    }
}

eng::Routine AnimationController::Disappear(int animation) {
    co_await eng::Wait{currentLength(animations[size_t(animation)].animationObject.get())};
    if (eng::GameObject* g = animations[size_t(animation)].animationObject.get()) g->setActive(false);
    // The entry that ends last takes the whole group with it; the earlier ones are just hidden.
    if (animation == maxAnimation) eng::destroy(&gameObject());
}

// ---- Self-destroying holders ----------------------------------------------------------------

void AnimationAutoDestroy::onStart() {
    if (!gameObject().get<eng::SpriteAnimator>()) return;
    eng::destroy(&gameObject(), currentLength(&gameObject()) + delay);
}

void ParticleEffectAutoDestroy::onStart() {
    auto* ps = gameObject().get<eng::ParticleSystem>();
    // A looping system has no end to wait for, so its object is left alone.
    if (!ps || ps->loop) return;
    eng::destroy(&gameObject(), ps->duration + delay);
}

// ---- MyImageAnimation -----------------------------------------------------------------------

void MyImageAnimation::reset() {
    index = 0;
    if (mainFilename.empty()) return;
    if (const eng::Sprite* sp = MyUtils::getSpriteFromSheet(mainFilename)) MyUtils::changeSprite(&gameObject(), sp);
    else MyUtils::logWarning("cannot get the sprite! mainFilename: " + mainFilename);
}

void MyImageAnimation::onFrame() {
    if (bStopped || !isActiveAndEnabled()) return;
    elapsedTime += float(eng::Time::deltaTime());
    if (elapsedTime > interval) {
        updateDisplay();
        // Keeps the remainder so the pace doesn't drift: with an interval of 0.5, a sum of 0.6
        // leaves 0.1. At most one sprite step is made per frame.
        elapsedTime -= interval;
    }
}

void MyImageAnimation::updateDisplay() {
    if (spriteList.empty()) return;
    // index is the next sprite to show, so with 3 sprites the end is handled on the fourth call,
    // after the last one has had its time. A looping run goes back to 0 first and shows the first
    // sprite in the same call.
    if (index >= int(spriteList.size())) {
        if (bLoop) index = 0;
        if (onFinishCB) onFinishCB(&gameObject(), mainFilename, spriteSheetName);
        if (!bLoop && bAutoDestroy) eng::destroy(&gameObject());
    }
    // Tested again, since a finished run without looping has nothing to show and the callback may
    // have changed the list.
    if (index < int(spriteList.size())) {
        MyUtils::changeSprite(&gameObject(), spriteList[size_t(index)]);
        ++index;
    }
}

// ---- AutoLoopImage --------------------------------------------------------------------------

void AutoLoopImage::onStart() {
    // Removes this component, not the object it sits on.
    if (!gameObject().get<eng::Image>()) eng::destroy(this);
}

void AutoLoopImage::onFixedStep() {
    elapsedTime += float(eng::Time::fixedDeltaTime());
    if (elapsedTime > interval) {
        elapsedTime = 0;
        changeImage();
    }
}

void AutoLoopImage::changeImage() {
    if (fileNames.empty()) return;
    // Advances before showing, so from index 0 the first change shows the second name; a single
    // name wraps back to itself.
    ++index;
    if (index >= int(fileNames.size())) index = 0;
    if (const eng::Sprite* sp = MyUtils::getSpriteFromSheet(fileNames[size_t(index)]))
        MyUtils::changeSprite(&gameObject(), sp);
}
