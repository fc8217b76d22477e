#include "game/screens/ProcessorStandIns.hpp"

#include "game/core/SoundManager.hpp"
#include "game/world/Character.hpp"

namespace {
// Takes the callback out of its field, so that a callback that starts the next show can set its
// own without being cleared afterwards.
std::function<void()> take(eng::Callback<void()>& cb) {
    std::function<void()> out = std::move(static_cast<std::function<void()>&>(cb));
    cb = nullptr;
    return out;
}
}  // namespace

// ---------------------------------------------------------------- card duel

void CardGameProcessor::visitRefs(const eng::RefVisitor& v) { v(targetChar); }

void CardGameProcessor::show(Character* aTargetChar) {
    targetChar = aTargetChar;
    open();
}

void CardGameProcessor::finish(Const::CardGameResult result) {
    if (!isShowing()) return;
    gameObject().setActive(false);
    if (Character* c = targetChar.get()) c->didFinishCardGame(result);
}

// ---------------------------------------------------------------- egg hatching

void HatchEggProcessor::show(float aDuration) {
    duration = aDuration;
    open();
    stopRoutine(animRoutine);
    animRoutine = startRoutine(processAnimation(aDuration));
    SoundManager::play("hatch_egg_sound");
}

eng::Routine HatchEggProcessor::processAnimation(float aDuration) {
    co_await eng::Wait{aDuration};
    finish();
}

void HatchEggProcessor::finish() {
    if (!isShowing()) return;
    stopRoutine(animRoutine);
    gameObject().setActive(false);
    if (std::function<void()> cb = take(onFinishCB)) cb();
}
