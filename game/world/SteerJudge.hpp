#pragma once
// Whether a walk steered towards a target got anywhere. Bodies move on physics steps only, so a
// frame without one says nothing: the walk is judged once per step, and the first judged step
// after a new target (the skip flag) is never tested. Characters and vehicles steer alike.
#include <cstdint>

#include "engine/time/time.hpp"

struct SteerJudge {
    int64_t lastStep = -1;
    // True when this frame's walk of delta, judged, fell short of minDelta (blocked).
    bool blocked(bool& bSkipCheckDeltaDistance, float delta, float minDelta) {
        const int64_t step = eng::Time::fixedStepCount();
        if (step == lastStep) return false;
        lastStep = step;
        if (bSkipCheckDeltaDistance) {
            bSkipCheckDeltaDistance = false;
            return false;
        }
        return delta < minDelta;
    }
};
