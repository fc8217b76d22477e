#pragma once
// Events bound in scene data: persistent calls (a named message to an object, with a fixed
// argument) plus runtime listeners. Copying an event (a template instantiated) keeps the persistent
// calls and drops the listeners, which point into the original's context.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"

namespace eng {

// Calls op on every component of target that has it; when none has it, logs a warning naming the
// operation and the object instead of doing nothing silently. Returns how many ran.
int sendMessageRequired(GameObject& target, std::string_view op, const MsgArg& arg = {});

struct PersistentCall {
    Ref<GameObject> target;
    std::string op;
    MsgArg arg;
};

template <class... A>
class Event {
public:
    using Listener = std::function<void(A...)>;
    Event() = default;
    Event(const Event& o) : calls(o.calls) {}
    Event& operator=(const Event& o) {
        calls = o.calls;
        listeners_.clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    std::vector<PersistentCall> calls;

    void addListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void bind(GameObject* target, std::string op, MsgArg arg = {}) {
        calls.push_back({Ref<GameObject>(target), std::move(op), std::move(arg)});
    }

    // Persistent calls first (a target gone meanwhile is skipped), then the listeners. The lists
    // are copied first so that a listener may add or remove listeners.
    void invoke(A... args) const {
        auto callsNow = calls;
        for (auto& c : callsNow)
            if (auto* g = c.target.get()) sendMessageRequired(*g, c.op, c.arg);
        auto now = listeners_;
        for (auto& fn : now)
            if (fn) fn(args...);
    }
    // Remaps the persistent calls' targets when the owner is copied.
    void visitRefs(const RefVisitor& v) {
        for (auto& c : calls) v(c.target);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace eng
