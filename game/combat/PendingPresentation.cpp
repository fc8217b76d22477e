// Stand-ins for battle presentation still to come that the action routine and the confusion check
// call: each logs that it is not there yet and keeps its contract (what it changes in the battle
// and the seconds its caller waits), so that the battle plays on meanwhile.
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/model/Monster.hpp"

float BattleScene::playSpecialAnimation(MonsterSprite* ms) {
    if (!ms || !ms->dataobj || !ms->dataobj->talent) return 0.03f;
    log("playSpecialAnimation: not available yet");
    // The panel empties the meter as it opens, before the talent itself runs.
    resetRagePts();
    return 1.5f;
}

void MonsterSprite::playCastMagicAnim(bool /*bPlaySFX*/) { notBuiltYet("playCastMagicAnim"); }

float MonsterSprite::playConfusionEffect(bool /*bPlaySFX*/) {
    notBuiltYet("playConfusionEffect");
    return 0.7f;
}
