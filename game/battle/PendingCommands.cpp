// Stand-ins for the player's command side of the battle scene that is still to come: the message
// line and the drawing of the rage gauge. The meter itself lives in BattleSceneRage.cpp; these
// only show it, so they do nothing until the real ones replace this file.
#include "game/battle/BattleScene.hpp"

void BattleScene::updateActionMessage(MonsterSprite* /*ms*/, bool /*bProcessAction*/) {}
void BattleScene::initRagePanel() {}
void BattleScene::updateRagePanel() {}
void BattleScene::restoreRagePanel() {}
void BattleScene::highlightRagePanel() {}
