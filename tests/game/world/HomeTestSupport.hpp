#pragma once
// The home as a returning player finds it: the game is under way and its opening chapter was seen,
// so a test that only needs a room with a player is not paused by the chapter and its tutorial
// (and the title's menu continues the game rather than starting the questionnaire).
#include "game/core/GameData.hpp"

inline void homeSeenBefore() {
    if (!GameData::Instance) GameData::reset();
    GameData::Instance->setStoryTriggered("Begin");
    GameData::Instance->bNewGame = false;
}
