/*
 * Sets the shared clock's scale, fixed step and step limit; a negative scale becomes 0, and reset
 * restores every default.
 */
#include "engine/time/time.hpp"

namespace eng {
namespace {
detail::Clock& clk() { return detail::clock; }
}  // namespace

void Time::setTimeScale(double scale) { clk().scale = scale < 0 ? 0 : scale; }

void Time::reset() { clk() = detail::Clock{}; }

void Time::setFixedDeltaTime(double seconds) { clk().fixedDtUs = toUs(seconds); }
void Time::setMaxFixedStepsPerFrame(int n) { clk().maxFixedPerFrame = n; }

}  // namespace eng
