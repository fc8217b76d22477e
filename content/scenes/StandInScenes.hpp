#pragma once
// Stand-ins for scenes whose own work comes later, registered under their real names so that the
// start-up, the scene changes and the round trip through a battle can be walked now:
//  - "MainScene", the title: the game's name and a play button that goes home;
//  - "HomeScene", a map scene with a player and a stand point, so that it records its state;
//  - "City1Scene" .. "City5Scene", towns with their gates, their door home and a few townsfolk.
// The world maps "Map1Scene" .. "Map5Scene" are built the same way from their map files.
#include "game/scene/BaseScene.hpp"

class StandInTitleScene : public eng::ComponentT<StandInTitleScene, BaseScene> {};
