#pragma once
// The frame clocks: integer microseconds, so that 50 frames of 0.02 s are exactly one second.
#include <cmath>
#include <cstdint>

#include "engine/math/math.hpp"

namespace eng {

namespace detail {
// The clocks' state, read by the inline getters below: they are asked many times a frame.
struct Clock {
    int64_t timeUs = 0, realUs = 0, deltaUs = 0, unscaledDeltaUs = 0;
    int64_t fixedDtUs = 20000, fixedAccumUs = 0;
    int64_t frame = 0, fixedSteps = 0;
    int fixedThisFrame = 0, maxFixedPerFrame = 5;
    double scale = 1;
    bool inFixed = false;
    bool fixedWanted = true;
};
inline constinit Clock clock;
}  // namespace detail

struct Time {
    // Seconds of this frame (the fixed step inside onFixedStep), scaled by the time scale.
    static double deltaTime() {
        const auto& c = detail::clock;
        return c.inFixed ? double(c.fixedDtUs) / 1e6 : double(c.deltaUs) / 1e6;
    }
    static double unscaledDeltaTime() { return double(detail::clock.unscaledDeltaUs) / 1e6; }
    static double fixedDeltaTime() { return double(detail::clock.fixedDtUs) / 1e6; }
    static double timeScale() { return detail::clock.scale; }
    static void setTimeScale(double scale);
    // Scaled seconds since the start; real seconds since the start.
    static double time() { return double(detail::clock.timeUs) / 1e6; }
    static double realtime() { return double(detail::clock.realUs) / 1e6; }
    static int64_t timeUs() { return detail::clock.timeUs; }
    static int64_t realtimeUs() { return detail::clock.realUs; }
    static int64_t frameCount() { return detail::clock.frame; }
    static int64_t fixedStepCount() { return detail::clock.fixedSteps; }
    static bool inFixedStep() { return detail::clock.inFixed; }

    static int64_t toUs(double seconds) {
        // To nearest, halves to the even neighbour, without the library call for the times a game
        // has (below 2^52 µs, where the fraction left by truncation is exact); anything else goes
        // the long way.
        const double us = seconds * 1e6;
        if (!(std::fabs(us) < 4503599627370496.0)) return static_cast<int64_t>(roundHalfEven(us));
        auto whole = static_cast<int64_t>(us);
        const double frac = us - static_cast<double>(whole);
        if (frac > 0.5 || (frac == 0.5 && (whole & 1))) ++whole;
        else if (frac < -0.5 || (frac == -0.5 && (whole & 1))) --whole;
        return whole;
    }

    // Engine side; the per-frame steps are inline, as every frame takes them.
    static void reset();
    // Returns the scaled delta in µs.
    static int64_t beginFrame(int64_t unscaledDeltaUs) {
        auto& c = detail::clock;
        c.frame++;
        c.unscaledDeltaUs = unscaledDeltaUs;
        c.realUs += unscaledDeltaUs;
        c.deltaUs = c.scale == 1.0 ? unscaledDeltaUs : static_cast<int64_t>(roundHalfEven(double(unscaledDeltaUs) * c.scale));
        c.timeUs += c.deltaUs;
        if (c.fixedWanted) c.fixedAccumUs += c.deltaUs;
        c.fixedThisFrame = 0;
        return c.deltaUs;
    }
    // One pending fixed step, if any.
    static bool takeFixedStep() {
        auto& c = detail::clock;
        if (c.fixedAccumUs < c.fixedDtUs || c.fixedThisFrame >= c.maxFixedPerFrame) {
            // Never let a long stall pile up steps for later frames.
            if (c.fixedThisFrame >= c.maxFixedPerFrame) c.fixedAccumUs %= c.fixedDtUs;
            c.inFixed = false;
            return false;
        }
        c.fixedAccumUs -= c.fixedDtUs;
        c.fixedThisFrame++;
        c.fixedSteps++;
        c.inFixed = true;
        return true;
    }
    static void endFixedSteps() { detail::clock.inFixed = false; }
    static void setFixedDeltaTime(double seconds);
    static void setMaxFixedStepsPerFrame(int n);
    // Fast-forward: whether frames feed the fixed-step clock (off while nothing uses fixed steps),
    // and the scaled time until its next step.
    static void setFixedStepsWanted(bool on) { detail::clock.fixedWanted = on; }
    static int64_t untilNextFixedStepUs() {
        const auto& c = detail::clock;
        return c.fixedAccumUs >= c.fixedDtUs ? 0 : c.fixedDtUs - c.fixedAccumUs;
    }
};

}  // namespace eng
