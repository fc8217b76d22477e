#pragma once
// The static tables live on the game manager now.
#include "game/core/GameManager.hpp"
