#include "engine/time/time.hpp"

#include "engine/math/math.hpp"

#include <cmath>

namespace eng {
namespace {
detail::Clock& clk() { return detail::clock; }
}  // namespace

void Time::setTimeScale(double scale) { clk().scale = scale < 0 ? 0 : scale; }

void Time::reset() { clk() = detail::Clock{}; }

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
