#pragma once
// Stand-in for the HUD list of timed world events until it is built: what the game scene base
// calls of it. The progression screens replace this file under the same names.
#include "engine/core/object.hpp"

class BaseScene;

class EventPanel : public eng::ComponentT<EventPanel> {
public:
    eng::Ref<BaseScene> scene;
    int ticks = 0;
    void updateDisplay() {}
    void tick() { ++ticks; }
};
