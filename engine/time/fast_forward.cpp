#include "engine/time/fast_forward.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {
struct State {
    bool enabled = false;
    std::vector<FastForward::Source> sources;
};
State& st() {
    static State s;
    return s;
}

// Real microseconds after which the scaled clock has moved at least `scaledAhead`.
int64_t realForScaled(int64_t scaledAhead, double scale) {
    if (scale == 1) return scaledAhead;  // the common case, and exact without the rounding check
    auto real = int64_t(std::ceil(double(scaledAhead) / scale));
    // The clock rounds the scaled delta to nearest: make sure that rounding still gets there.
    while (int64_t(roundHalfEven(double(real) * scale)) < scaledAhead) ++real;
    return real;
}
}  // namespace

void FastForward::setEnabled(bool on) {
    st().enabled = on;
    Time::setFixedStepsWanted(!on);
}
bool FastForward::enabled() { return st().enabled; }

void FastForward::addSource(Source source) { st().sources.push_back(source); }

DueSoon FastForward::gather() {
    DueSoon d;
    for (Source s : st().sources) s(d);
    return d;
}

int64_t FastForward::nextFrameUs() {
    DueSoon d = gather();
    const double scale = Time::timeScale();
    // A routine's fixed step is due where the fixed-step clock reaches its next boundary.
    if (d.fixedStepDue) d.atScaled(Time::timeUs() + Time::untilNextFixedStepUs());
    Time::setFixedStepsWanted(d.fixedSteps || d.fixedStepDue);
    if (d.nextFrame) return 0;
    int64_t best = kNothingDue;
    auto consider = [&best](int64_t ahead) {
        ahead = std::max<int64_t>(ahead, 0);
        if (best < 0 || ahead < best) best = ahead;
    };
    if (d.realUs != DueSoon::kNever) consider(d.realUs - Time::realtimeUs());
    if (d.scaledUs != DueSoon::kNever && scale > 0) {
        const int64_t ahead = d.scaledUs - Time::timeUs();
        consider(ahead <= 0 ? 0 : realForScaled(ahead, scale));
    }
    return best;
}

}  // namespace eng
