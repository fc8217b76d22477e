// The rage meter of the player's side: raised by hurts, actions and the rage pick-up, emptied by a
// talent's release. A rise applies only below full and is not capped, so a pick-up at 99 leaves
// 149 and nothing more is added until a talent empties the meter.
#include "game/battle/BattleScene.hpp"

void BattleScene::incrRagePts(int pts) {
    if (ragePts >= MAX_RAGE_PTS) return;
    ragePts += pts;
    updateRagePanel();
}

void BattleScene::resetRagePts() {
    ragePts = 0;
    restoreRagePanel();
}
