// The maze scene's answer to the world-end choice, in the plain form that keeps its contract until
// the maze scene is built: the choice is stored in the saved state. The scene's own ending (its
// characters, the ending sequence and the save) comes with it.
#include "game/core/GameData.hpp"
#include "game/world/WorldScenes.hpp"

void MazeScene::processTheEndCond(Const::WorldEndCond aCond) {
    log("[processTheEndCond] cond: " + enum_support::nameOrNumber(aCond));
    if (GameData* gd = GameData::Instance) gd->worldCond = aCond;
}
