#pragma once
// Reading the epilogue of the world's end as a player does: each line waited for until it is
// typed, then a tap (Return) for the next, until the epilogue hides.
#include "engine/input/input.hpp"
#include "engine/testing/test_app.hpp"
#include "game/progression/TheEndProcessor.hpp"

namespace endingtest {

// True once the epilogue has hidden (within maxTaps taps).
inline bool tapThrough(eng::TestApp& app, TheEndProcessor* processor, int maxTaps = 30) {
    eng::Ref<TheEndProcessor> tp = processor;
    auto ready = [&] { return !tp || !tp->isShowing() || (!tp->bBeginning && !tp->bSpeaking && !tp->bScrolling); };
    for (int i = 0; i < maxTaps && tp && tp->isShowing(); ++i) {
        if (!app.runUntil(ready, 10.0)) return false;
        if (!tp || !tp->isShowing()) break;
        app.input().key(eng::Key::Return);
        app.step();
    }
    return !tp || !tp->isShowing();
}

}  // namespace endingtest
