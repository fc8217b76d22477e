#pragma once
// Points the rules' scene hooks at the running game scene: each hook calls the current BaseScene
// (GameManager::getCurrScene) when there is one and keeps the stand-in it replaces for when there
// is none.
#include "game/scene/BaseSceneSeams.hpp"

namespace BaseSceneSeams {

void wireToRunningScene(Hooks& h);

}  // namespace BaseSceneSeams
