/*
 * Counts the number on this object's text from one value to another. startCounting works out the
 * step size and interval and starts _process as a routine, which advances number, ticks and writes
 * the text. bProcessing spans the run and turns away a second start unless it is forced.
 */
#include "game/util/MyCountingText.hpp"

#include <cstdlib>
#include <string>

#include "game/core/SoundManager.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsLog.hpp"

void MyCountingText::startCounting(int beginNumber, int anEndNumber, float duration, std::function<void()> callback,
                                   bool aPlaySoundEffect, bool bForce) {
    if (bProcessing && !bForce) {
        MyUtils::logWarning("still runnning...");
        return;
    }
    onFinishCB = std::move(callback);
    number = beginNumber;
    endNumber = anEndNumber;
    bProcessing = true;
    bPlaySoundEffect = aPlaySoundEffect;

    // Widened before subtracting, as the difference of two ints can overflow an int.
    long long diff = (long long)endNumber - beginNumber;
    long long mag = std::llabs(diff);
    interval = mag <= 10 ? 0.1f : (mag <= 100 ? 0.05f : 0.02f);
    long long steps = (long long)(duration / interval);
    // 0 to 1000 in 1 s gives 50 steps of 20. 0 to 7 in 2 s gives 7 / 20 = 0, which is raised to 1
    // below so that the loop still moves.
    incrNum = steps == 0 ? 0 : int(diff / steps);
    if (diff > 0 && incrNum <= 0) incrNum = 1;
    if (diff < 0 && incrNum >= 0) incrNum = -1;

    // A forced restart has to end the old routine, or both would advance number.
    stopRoutine(countRoutine);
    countRoutine = startRoutine(_process());
}

void MyCountingText::reset() {
    bProcessing = false;
    stopAllRoutines();
}

void MyCountingText::tick() {
    if (bPlaySoundEffect && soundEffectClip) SoundManager::PlayAudioClip(soundEffectClip, 0, -1, -1);
}

void MyCountingText::show(int value) { MyUtils::changeText(&gameObject(), std::to_string(value)); }

eng::Routine MyCountingText::_process() {
    if (endNumber > number) {
        while (number < endNumber - incrNum) {
            number += incrNum;
            tick();
            show(number);
            co_await eng::Wait{interval};
        }
    } else {
        while (number > endNumber - incrNum) {
            number += incrNum;
            tick();
            show(number);
            co_await eng::Wait{interval};
        }
    }
    tick();
    number = endNumber;
    show(endNumber);
    std::function<void()> cb = static_cast<const std::function<void()>&>(onFinishCB);
    if (cb) cb();
    bProcessing = false;
    co_await eng::NextFrame{};
}
