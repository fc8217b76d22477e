/*
 * Drives suspended coroutines: keeps their frames and entries in recycled blocks, records what
 * each one waits for and resumes it once that has come. A co_await passes through await_transform,
 * which fills the promise's WaitState; step() later follows the child links from the root to the
 * innermost routine, tests its wait with ready() and resumes it. An awaited routine belongs to the
 * ChildAwaiter in its parent's frame, so destroying the root frees the whole chain.
 */
#include "engine/time/routine.hpp"

#include "engine/platform/log.hpp"
#include "engine/time/time.hpp"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

namespace {
// Freed frames are kept by size, in steps of 64 bytes up to 2 KiB, and handed out again; a frame
// is always freed with the size it was made with. Under the address sanitizer every frame is its
// own allocation, so that a use after the end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;
struct FreeFrame {
    FreeFrame* next;
};
// One set of lists per thread, so no lock is needed; a block joins the list of the thread that
// frees it.
thread_local FreeFrame* freeFrames[kFrameClasses] = {};

// Rounds up: 100 bytes give class 2, a 128-byte block.
std::size_t frameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }

void* poolAllocate(std::size_t size) {
    const std::size_t c = frameClass(size);
    if (!kPoolFrames || c >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* f = freeFrames[c]) {
        freeFrames[c] = f->next;
        return f;
    }
    // The whole class size is taken, as a later frame of another size in the class may reuse the
    // block.
    return ::operator new(c * kFrameStep);
}

void poolFree(void* block, std::size_t size) noexcept {
    const std::size_t c = frameClass(size);
    if (!kPoolFrames || c >= kFrameClasses) {
        ::operator delete(block, size);
        return;
    }
    auto* f = static_cast<FreeFrame*>(block);
    f->next = freeFrames[c];
    freeFrames[c] = f;
}

// The same lists hold the routines' entries with their shared counts.
template <class T>
struct EntryAllocator {
    using value_type = T;
    EntryAllocator() = default;
    template <class U>
    EntryAllocator(const EntryAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(poolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { poolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const EntryAllocator<U>&) const noexcept {
        return true;
    }
};
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return poolAllocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { poolFree(frame, size); }

std::shared_ptr<RoutineEntry> RoutineEntry::make() { return std::allocate_shared<RoutineEntry>(EntryAllocator<RoutineEntry>()); }

// The exception goes no further: the coroutine moves on to its final suspend, and an awaiting
// parent resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
    done = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine ended by an unknown exception");
    }
}

Routine::SimpleAwaiter Routine::promise_type::await_transform(WaitUntil&& w) {
    suspendOn(WaitKind::Until);
    // Stored after suspendOn, which clears any earlier condition.
    wait.pred = std::move(w.pred);
    return {};
}
Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return ChildAwaiter(Handle::from_promise(*this), r.release());
}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) {
        if (parent && parent.promise().child == child) parent.promise().child = {};
        child.destroy();
    }
}

bool Routine::ChildAwaiter::await_ready() {
    if (!child) return true;
    // The child runs at once to its first wait; if it ends without one, the parent goes on
    // unsuspended.
    child.resume();
    return child.promise().done;
}

void Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    auto& p = parent.promise();
    p.wait.kind = WaitKind::Child;
    p.child = child;
}

RoutineEntry::~RoutineEntry() { destroyFrames(); }

void RoutineEntry::destroyFrames() {
    if (root) {
        root.destroy();  // nested children die with the awaiters that own them
        root = {};
    }
    finished = true;
}

const WaitState* RoutineEntry::nestedPendingWait() const {
    Routine::Handle h = root;
    while (h.promise().wait.kind == WaitKind::Child && h.promise().child) h = h.promise().child;
    if (h.promise().done || h.promise().wait.kind == WaitKind::Child) return nullptr;
    return &h.promise().wait;
}

void RoutineEntry::begin() {
    running = true;
    root.resume();
    running = false;
    // A stop asked for while the body ran takes effect here, since a coroutine may only be
    // destroyed while suspended.
    if (root.promise().done || stopRequested) destroyFrames();
}

namespace {
bool ready(const WaitState& w, RoutinePhase phase) {
    const int64_t frame = Time::frameCount();
    switch (w.kind) {
        case WaitKind::None: return phase == RoutinePhase::Frame;
        case WaitKind::Frame: return phase == RoutinePhase::Frame && frame > w.frame;
        case WaitKind::Scaled: return phase == RoutinePhase::Frame && frame > w.frame && Time::timeUs() >= w.wakeUs;
        case WaitKind::Realtime:
            return phase == RoutinePhase::Frame && frame > w.frame && Time::realtimeUs() >= w.wakeUs;
        // Counts steps, not frames: a wait begun at count 7 ends at count 8, even within the same
        // frame.
        case WaitKind::Fixed: return phase == RoutinePhase::Fixed && Time::fixedStepCount() > w.fixedStep;
        case WaitKind::EndOfFrame: return phase == RoutinePhase::EndOfFrame;
        // The condition is tested last, so it is not called in the frame the wait began; an empty
        // one counts as met.
        case WaitKind::Until: return phase == RoutinePhase::Frame && frame > w.frame && (!w.pred || w.pred());
        case WaitKind::Child: return false;
    }
    return false;
}
}  // namespace

void RoutineEntry::step(RoutinePhase phase) {
    if (finished || !root) return;
    // Resume the innermost awaited routine when its wait is over; each parent whose child has just
    // finished goes on in the same pass.
    Routine::Handle h = root;
    while (h.promise().wait.kind == WaitKind::Child && h.promise().child) h = h.promise().child;
    if (h.promise().done || !ready(h.promise().wait, phase)) return;
    h.promise().wait.kind = WaitKind::None;
    if (h.promise().wait.pred) h.promise().wait.pred = nullptr;  // what a met condition captured goes now, not at the next wait
    running = true;
    h.resume();
    for (;;) {
        if (stopRequested || root.promise().done) break;
        if (!h.promise().done) break;
        // A child holds no link to its parent, so the search starts at the root. With the root
        // awaiting a middle routine that awaits an inner one, the inner one's end resumes the
        // middle, whose end then resumes the root.
        Routine::Handle parent = root;
        while (parent.promise().child && parent.promise().child != h) parent = parent.promise().child;
        if (parent.promise().child != h) break;
        // Cleared before the resume, because the parent may await a new child in it and set both
        // again. The resume can also destroy the old child's frame, so h must not be used until it
        // is reassigned.
        parent.promise().child = {};
        parent.promise().wait.kind = WaitKind::None;
        parent.resume();
        h = parent;
    }
    running = false;
    if (stopRequested || root.promise().done) destroyFrames();
}

}  // namespace eng
