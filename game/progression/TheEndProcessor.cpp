#include "game/progression/TheEndProcessor.hpp"

#include "game/core/EnumSupport.hpp"
#include "game/util/MyUtils.hpp"

void TheEndProcessor::show(Const::WorldEndCond aCond, OnFinishDelegate callback) {
    cond = aCond;
    onFinishCB = std::move(callback);
    MyUtils::log("[TheEndProcessor] the epilogue of " + enum_support::nameOrNumber(aCond) + " plays.");
    gameObject().setActive(true);
    stopAllRoutines();
    startRoutine(play());
}

eng::Routine TheEndProcessor::play() {
    co_await eng::Wait{PLAY_DURATION};
    gameObject().setActive(false);
    if (OnFinishDelegate cb = onFinishCB) cb();
}
