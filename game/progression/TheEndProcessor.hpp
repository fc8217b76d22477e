#pragma once
// Stand-in for the ending's epilogue player until the ending work brings it: shown with the end
// chosen, it stays up for a moment, hides and calls back, as the real one does once its lines are
// read. The ending work replaces this file under the same name.
#include <functional>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/core/Const.hpp"

class TheEndProcessor : public eng::ComponentT<TheEndProcessor> {
public:
    using OnFinishDelegate = std::function<void()>;
    // How long the stand-in's epilogue stays up.
    static constexpr float PLAY_DURATION = 1.0f;
    Const::WorldEndCond cond = Const::WorldEndCond::Unknown;
    OnFinishDelegate onFinishCB;

    // Plays the epilogue of aCond, then hides and calls back.
    void show(Const::WorldEndCond aCond, OnFinishDelegate callback);

private:
    eng::Routine play();
};
