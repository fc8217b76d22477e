#pragma once
// MyCountingText: a number on a text that counts from one value to another in visible steps, with
// a tick sound at each step. The step interval follows the size of the change (0.1 s up to 10,
// 0.05 s up to 100, else 0.02 s) and the step size spreads the change over the duration; the
// count always moves toward the end and ends on the end value exactly.
#include <functional>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"

namespace eng {
struct AudioClip;
}

class MyCountingText : public eng::ComponentT<MyCountingText> {
public:
    using OnFinishDelegate = eng::Callback<void()>;

    const eng::AudioClip* soundEffectClip = nullptr;
    OnFinishDelegate onFinishCB;
    int number = 0;
    int endNumber = 0;
    int incrNum = 1;
    float interval = 0.02f;
    bool bProcessing = false;
    bool bPlaySoundEffect = true;
    eng::RoutineHandle countRoutine;

    // While a count runs and bForce is off: only the warning "still runnning...".
    void startCounting(int beginNumber, int endNumber, float duration, std::function<void()> callback = {},
                       bool bPlaySoundEffect = true, bool bForce = false);
    // Stops counting; the number shown stays and the callback is not called.
    void reset();
    eng::Routine _process();

private:
    void tick();
    void show(int value);
};
