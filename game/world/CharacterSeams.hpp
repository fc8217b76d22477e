#pragma once
// What a quest calls on the character that owns it: its guid (the identity in the saved state's
// npcDic and a quest's ownerGuid), getName and questDidChangeState. There is one character class
// in the game, the world's (a second stand-in of the same name would be two classes under one
// name in one program); the world work replaces it under that name.
#include "game/world/Player.hpp"
