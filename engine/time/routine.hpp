#pragma once
// Cooperative routines (C++20 coroutines) run by a component:
//   eng::Routine MyScene::processTickRoutine() { for (;;) { co_await eng::Wait{1.0}; tick(); } }
//   tickRoutine = startRoutine(processTickRoutine());
// startRoutine runs the body up to its first co_await. Scaled waits stand still at time scale 0;
// real-time waits do not. A wait never completes in the frame it began. Awaiting another Routine
// runs it to its end first; stopping the parent destroys the child it awaits.
// Coroutine lambdas must not capture: their captures die before the body runs.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/time/time.hpp"

namespace eng {

struct Wait {
    double seconds = 0;
};
struct WaitRealtime {
    double seconds = 0;
};
struct NextFrame {};
struct NextFixedStep {};
struct EndOfFrame {};
// The condition is given as a named callable: `auto done = [h] { return !h.running(); };
// co_await eng::WaitUntil{done};`. g++ 12 copies a lambda or aggregate built inside a co_await
// expression bit for bit and then destroys both copies, so a condition written in place that
// captured anything with a destructor (a RoutineHandle, a Ref, a string) was freed twice when the
// wait ended or its scene went. Such a temporary is refused here; one that captures only plain
// values (this, pointers, numbers) is harmless and allowed.
struct WaitUntil {
    template <class F>
        requires(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>)
    explicit WaitUntil(F&& f) : pred(std::forward<F>(f)) {}
    std::function<bool()> pred;
};

enum class WaitKind { None, Frame, Scaled, Realtime, Fixed, EndOfFrame, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    int64_t wakeUs = 0;
    int64_t frame = 0;       // frame in which the wait began
    int64_t fixedStep = 0;   // fixed-step count when the wait began
    std::function<bool()> pred;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct SimpleAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Handle parent;
        Handle child;
        ChildAwaiter(Handle p, Handle c) : parent(p), child(c) {}
        ChildAwaiter(ChildAwaiter&& o) noexcept : parent(o.parent), child(o.child) { o.child = {}; }
        ChildAwaiter(const ChildAwaiter&) = delete;
        ~ChildAwaiter();
        bool await_ready();
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitState wait;
        Handle child;  // the nested routine this one awaits
        bool done = false;

        // Frames come from per-size free lists: a battle makes and drops thousands of them.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        // Inline: every wait of every routine passes here.
        SimpleAwaiter await_transform(Wait w) {
            suspendOn(WaitKind::Scaled);
            wait.wakeUs = Time::timeUs() + Time::toUs(w.seconds);
            return {};
        }
        SimpleAwaiter await_transform(WaitRealtime w) {
            suspendOn(WaitKind::Realtime);
            wait.wakeUs = Time::realtimeUs() + Time::toUs(w.seconds);
            return {};
        }
        SimpleAwaiter await_transform(NextFrame) {
            suspendOn(WaitKind::Frame);
            return {};
        }
        SimpleAwaiter await_transform(NextFixedStep) {
            suspendOn(WaitKind::Fixed);
            return {};
        }
        SimpleAwaiter await_transform(EndOfFrame) {
            suspendOn(WaitKind::EndOfFrame);
            return {};
        }
        SimpleAwaiter await_transform(WaitUntil&& w);
        ChildAwaiter await_transform(Routine&& r);

    private:
        void suspendOn(WaitKind kind) {
            wait.kind = kind;
            wait.frame = Time::frameCount();
            wait.fixedStep = Time::fixedStepCount();
            if (wait.pred) wait.pred = nullptr;  // most waits never had a condition: nothing to let go
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return bool(h_); }

private:
    Handle h_;
};

enum class RoutinePhase { Frame, Fixed, EndOfFrame };

// One running routine of a component; owned by the component.
struct RoutineEntry {
    Routine::Handle root;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    uint64_t seq = 0;     // start order: routines due together resume in it
    uint64_t ticket = 0;  // the frame loop's latest booking of this routine
    // A new entry, its memory taken from the routines' free lists.
    static std::shared_ptr<RoutineEntry> make();
    ~RoutineEntry();
    // Runs the body up to its first suspension.
    void begin();
    // Resumes the routine if what it waits for has come in this phase.
    void step(RoutinePhase phase);
    void destroyFrames();
    // What the routine waits for now (its innermost awaited routine's wait), or null when it can
    // never go on. Inline for a routine awaiting no other, the common case.
    const WaitState* pendingWait() const {
        if (finished || !root) return nullptr;
        const auto& p = root.promise();
        if (p.wait.kind != WaitKind::Child) return p.done ? nullptr : &p.wait;
        return nestedPendingWait();
    }

private:
    const WaitState* nestedPendingWait() const;
};

// Weak handle on a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    bool running() const {
        auto e = entry_.lock();
        return e && !e->finished && !e->stopRequested;
    }
    std::shared_ptr<RoutineEntry> entry() const { return entry_.lock(); }
    void reset() { entry_.reset(); }

private:
    std::weak_ptr<RoutineEntry> entry_;
};

}  // namespace eng
