#pragma once
// The frame clocks: integer microseconds, so that 50 frames of 0.02 s are exactly one second.
#include <cstdint>

namespace eng {

struct Time {
    // Seconds of this frame (the fixed step inside onFixedStep), scaled by the time scale.
    static double deltaTime();
    static double unscaledDeltaTime();
    static double fixedDeltaTime();
    static double timeScale();
    static void setTimeScale(double scale);
    // Scaled seconds since the start; real seconds since the start.
    static double time();
    static double realtime();
    static int64_t timeUs();
    static int64_t realtimeUs();
    static int64_t frameCount();
    static int64_t fixedStepCount();
    static bool inFixedStep();

    static int64_t toUs(double seconds);

    // Engine side.
    static void reset();
    static int64_t beginFrame(int64_t unscaledDeltaUs);  // returns the scaled delta in µs
    static bool takeFixedStep();                        // one pending fixed step, if any
    static void endFixedSteps();
    static void setFixedDeltaTime(double seconds);
    static void setMaxFixedStepsPerFrame(int n);
    // Fast-forward: whether frames feed the fixed-step clock (off while nothing uses fixed steps),
    // and the scaled time until its next step.
    static void setFixedStepsWanted(bool on);
    static int64_t untilNextFixedStepUs();
};

}  // namespace eng
