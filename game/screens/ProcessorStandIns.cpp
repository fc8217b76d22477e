/*
 * Keeps the opponent from show until finish, which hides the duel and hands that character the
 * result.
 */
#include "game/screens/ProcessorStandIns.hpp"

#include "game/world/Character.hpp"

// ---------------------------------------------------------------- card duel

void CardGameProcessor::visitRefs(const eng::RefVisitor& v) { v(targetChar); }

void CardGameProcessor::show(Character* aTargetChar) {
    targetChar = aTargetChar;
    open();
}

void CardGameProcessor::finish(Const::CardGameResult result) {
    // A repeated finish stops here, so one show reports one result.
    if (!isShowing()) return;
    gameObject().setActive(false);
    if (Character* c = targetChar.get()) c->didFinishCardGame(result);
}
