#pragma once
// The home as a returning player finds it: the opening chapter was seen, so a test that only needs
// a room with a player is not paused by the chapter and its tutorial.
#include "game/core/GameData.hpp"

inline void homeSeenBefore() {
    if (!GameData::Instance) GameData::reset();
    GameData::Instance->setStoryTriggered("Begin");
}
