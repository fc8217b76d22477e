#pragma once
// The world scenes' controllers for the scene base: the world maps, the home, the mazes, the
// villages and the cities. Each has its static Instance, set while that scene runs, which the scene
// base asks when it records its state.
#include "game/scene/BaseScene.hpp"
#include "game/world/MapScene.hpp"
#include "game/world/HomeScene.hpp"
#include "game/world/MazeScene.hpp"
#include "game/world/VillageScene.hpp"
#include "game/town/CityScene.hpp"
