// Progress and solving of a quest as far as the saved state's rules need them, until the quest
// state machine is built (it replaces this file): no conversation is played and no scene is told,
// since neither exists yet; guild jobs have no owner, so theirs are never played anyway.
#include "game/progression/Quest.hpp"

void Quest::increaseProgress(int val) {
    progress += val;
    if (isGeneralType() && progress >= targetNumber) solve(false);
}

bool Quest::solve(bool bForce, const std::function<void()>& aCallback) {
    if (!bForce && state != State::Accepted) return false;
    log("[solve] " + ToString());
    state = State::Solved;
    if (aCallback) aCallback();
    return true;
}
