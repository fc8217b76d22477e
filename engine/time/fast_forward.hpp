#pragma once
// Fast-forward: frames whose length is what the next due work needs instead of a fixed frame time,
// so that a headless battle spends nothing on the seconds in which nobody acts (a freeze, a walk,
// a strike's wait). Each module that keeps timed work says what it has coming: the earliest due
// time on the scaled and on the real clock, next-frame work, and whether anything runs in fixed
// steps. The next frame jumps both clocks to the earliest of them (0 s when something waits for
// the next frame), so nothing due is skipped and nothing is woken early; what a frame visits then
// sees the whole jump as its delta.
//
// While fast-forward is on, fixed steps are taken only when something uses them (a component with
// a fixed-step hook that wants them now, a routine waiting for one); otherwise the fixed-step clock
// stands still. A
// routine waiting for the next fixed step is due at that step's boundary; hooks alone hold no frame
// back and get the steps of a long frame (at most the clock's per-frame limit). Conditions polled every frame (WaitUntil) do not hold frames
// back: they are looked at whenever another frame runs.
#include <cstdint>

namespace eng {

struct DueSoon {
    static constexpr int64_t kNever = INT64_MAX;
    int64_t scaledUs = kNever;  // earliest due time on the scaled clock
    int64_t realUs = kNever;    // earliest due time on the real clock
    bool nextFrame = false;     // something waits for the very next frame
    bool fixedSteps = false;    // something runs in fixed steps (a hook or a waiting routine)
    bool fixedStepDue = false;  // a routine waits for the next fixed step
    bool polled = false;        // something is looked at every frame without a time of its own

    void atScaled(int64_t us) {
        if (us < scaledUs) scaledUs = us;
    }
    void atReal(int64_t us) {
        if (us < realUs) realUs = us;
    }
};

struct FastForward {
    static constexpr int64_t kNothingDue = -1;

    static void setEnabled(bool on);
    static bool enabled();

    // A module's report of what it has coming; sources are kept for the whole process. Plain
    // functions: every fast-forward frame asks each of them.
    using Source = void (*)(DueSoon&);
    static void addSource(Source source);

    // What every source has coming now.
    static DueSoon gather();
    // The real-time length of the next frame: 0 for next-frame work, else the time to the
    // earliest due work; kNothingDue when nothing has a time (only polled conditions or nothing).
    // Also tells the clock whether the next frame takes a fixed step.
    static int64_t nextFrameUs();
};

}  // namespace eng
