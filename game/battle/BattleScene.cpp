#include "game/battle/BattleScene.hpp"

BattleScene* BattleScene::Instance = nullptr;
