#pragma once
// Driving the scene's conversation player as a player does: taps (Return) that complete the line
// being typed or go on, and the decline button when the response panel asks.
#include <functional>

#include "engine/input/input.hpp"
#include "engine/ui/controls.hpp"
#include "engine/testing/test_app.hpp"
#include "game/core/GameManager.hpp"
#include "game/progression/StoryProcessor.hpp"
#include "game/scene/BaseScene.hpp"

namespace storytest {

inline StoryProcessor* processor() {
    BaseScene* s = GameManager::getCurrScene();
    return s ? s->storyProcessor.get() : nullptr;
}

// The response panel shows and its buttons answer (it is not fading away).
inline bool panelAsks(const StoryProcessor* sp) {
    if (!sp || !sp->respPanel || !sp->respPanel->activeSelf() || !sp->btnAccept) return false;
    const eng::Button* b = sp->btnAccept->get<eng::Button>();
    return !b || b->interactable;
}

// One tap, past the opening moment in which taps are ignored.
inline void tap(eng::TestApp& app) {
    app.advance(0.12);
    app.input().key(eng::Key::Return);
    app.step();
}

// Taps (declining when the panel asks) until done() holds or maxTaps taps were made; true when
// done() holds.
inline bool tapUntil(eng::TestApp& app, const std::function<bool()>& done, int maxTaps = 60) {
    for (int i = 0; i < maxTaps && !done(); ++i) {
        StoryProcessor* sp = processor();
        if (panelAsks(sp)) {
            sp->doDeny();
            app.step();
            continue;
        }
        tap(app);
    }
    return done();
}

// Taps until no conversation shows any more.
inline bool tapThrough(eng::TestApp& app, int maxTaps = 60) {
    return tapUntil(app, [] {
        StoryProcessor* sp = processor();
        return !sp || !sp->isShowing();
    }, maxTaps);
}

}  // namespace storytest
