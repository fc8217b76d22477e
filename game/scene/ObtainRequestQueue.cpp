/*
 * Passes requests through one shared State: showObtainDlg presents or queues, and didHideObtainDlg
 * finishes the current one and presents the next. Both the scene and the callbacks may call back
 * in, so state is settled before either is called.
 */
#include "game/scene/ObtainRequestQueue.hpp"

#include <deque>
#include <utility>

#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"

namespace ObtainRequestQueue {
namespace {

struct State {
    bool showing = false;
    RulesScene::ObtainRequest current;
    std::deque<RulesScene::ObtainRequest> waiting;
};

State& state() {
    static State s;
    return s;
}

[[maybe_unused]] const bool registered = eng::Statics::onReset([] { clear(); });

void present(RulesScene::ObtainRequest request) {
    State& s = state();
    s.showing = true;
    s.current = std::move(request);
    // The scene gets a separate copy, since it may report the hide during the call and so replace
    // current.
    RulesScene::ObtainRequest shown = s.current;
    shown.callback = nullptr;  // the queue runs it, once, when the pop-up hides
    RulesScene::current().showRulesReward(shown);
}

}  // namespace

void showObtainDlg(RulesScene::ObtainRequest request) {
    if (!RulesScene::running()) {
        if (request.callback) request.callback();
        return;
    }
    State& s = state();
    // Requests can be waiting while nothing shows, namely during a callback. If A hides with B
    // waiting and A's callback asks for C, C goes behind B.
    if (s.showing || !s.waiting.empty()) {
        s.waiting.push_back(std::move(request));
        return;
    }
    present(std::move(request));
}

void didHideObtainDlg() {
    State& s = state();
    if (!s.showing) {
        eng::Log::warning("[ObtainRequestQueue] the reward pop-up hid without a request");
        return;
    }
    // Moved out and the state cleared first, so the callback can make a new request.
    RulesScene::Callback callback = std::move(s.current.callback);
    s.current = {};
    s.showing = false;
    if (callback) callback();
    // A request the callback made waits behind the earlier ones.
    if (!s.showing && !s.waiting.empty()) {
        RulesScene::ObtainRequest next = std::move(s.waiting.front());
        s.waiting.pop_front();
        present(std::move(next));
    }
}

bool isShowing() { return state().showing; }
size_t pendingCount() { return state().waiting.size(); }

void clear() {
    State& s = state();
    s.showing = false;
    s.current = {};
    s.waiting.clear();
}

}  // namespace ObtainRequestQueue
