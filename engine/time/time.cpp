#include "engine/time/time.hpp"

#include "engine/math/math.hpp"

#include <cmath>

namespace eng {
namespace {
struct Clock {
    int64_t timeUs = 0, realUs = 0, deltaUs = 0, unscaledDeltaUs = 0;
    int64_t fixedDtUs = 20000, fixedAccumUs = 0;
    int64_t frame = 0, fixedSteps = 0;
    int fixedThisFrame = 0, maxFixedPerFrame = 5;
    double scale = 1;
    bool inFixed = false;
    bool fixedWanted = true;
};
Clock& clk() {
    static Clock c;
    return c;
}
}  // namespace

int64_t Time::toUs(double seconds) {
    // To nearest, halves to the even neighbour, without the library call for the times a game has
    // (below 2^52 µs, where the fraction left by truncation is exact); anything else goes the long way.
    const double us = seconds * 1e6;
    if (!(std::fabs(us) < 4503599627370496.0)) return static_cast<int64_t>(roundHalfEven(us));
    auto whole = static_cast<int64_t>(us);
    const double frac = us - static_cast<double>(whole);
    if (frac > 0.5 || (frac == 0.5 && (whole & 1))) ++whole;
    else if (frac < -0.5 || (frac == -0.5 && (whole & 1))) --whole;
    return whole;
}

double Time::deltaTime() {
    auto& c = clk();
    return c.inFixed ? c.fixedDtUs / 1e6 : c.deltaUs / 1e6;
}
double Time::unscaledDeltaTime() { return clk().unscaledDeltaUs / 1e6; }
double Time::fixedDeltaTime() { return clk().fixedDtUs / 1e6; }
double Time::timeScale() { return clk().scale; }
void Time::setTimeScale(double scale) { clk().scale = scale < 0 ? 0 : scale; }
double Time::time() { return clk().timeUs / 1e6; }
double Time::realtime() { return clk().realUs / 1e6; }
int64_t Time::timeUs() { return clk().timeUs; }
int64_t Time::realtimeUs() { return clk().realUs; }
int64_t Time::frameCount() { return clk().frame; }
int64_t Time::fixedStepCount() { return clk().fixedSteps; }
bool Time::inFixedStep() { return clk().inFixed; }

void Time::reset() { clk() = Clock{}; }

int64_t Time::beginFrame(int64_t unscaledDeltaUs) {
    auto& c = clk();
    c.frame++;
    c.unscaledDeltaUs = unscaledDeltaUs;
    c.realUs += unscaledDeltaUs;
    c.deltaUs = c.scale == 1.0 ? unscaledDeltaUs : static_cast<int64_t>(roundHalfEven(double(unscaledDeltaUs) * c.scale));
    c.timeUs += c.deltaUs;
    if (c.fixedWanted) c.fixedAccumUs += c.deltaUs;
    c.fixedThisFrame = 0;
    return c.deltaUs;
}

bool Time::takeFixedStep() {
    auto& c = clk();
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

void Time::endFixedSteps() { clk().inFixed = false; }
void Time::setFixedDeltaTime(double seconds) { clk().fixedDtUs = toUs(seconds); }
void Time::setMaxFixedStepsPerFrame(int n) { clk().maxFixedPerFrame = n; }
void Time::setFixedStepsWanted(bool on) { clk().fixedWanted = on; }
int64_t Time::untilNextFixedStepUs() {
    auto& c = clk();
    return c.fixedAccumUs >= c.fixedDtUs ? 0 : c.fixedDtUs - c.fixedAccumUs;
}

}  // namespace eng
