#pragma once
// Every kind of placed map object in one include: the props and triggers, and the chests with the
// random-object interface.
#include "game/world/Chest.hpp"
#include "game/world/MapProps.hpp"
