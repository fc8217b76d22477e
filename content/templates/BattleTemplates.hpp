#pragma once
// The battle's object templates, drawn by code: a board cell, an obstacle, an energy-ball pick-up
// and the battle actor "MonsterSprite" with every part it names.
#include <memory>

#include "engine/core/object.hpp"

namespace BattleTemplates {
// A cell is 1.5 x 1.2 world units: ten columns and six rows fit the default camera of a
// 1136 x 640 screen with room for the panels.
inline constexpr float GRID_W = 1.5f, GRID_H = 1.2f;
std::unique_ptr<eng::GameObject> buildGrid();
std::unique_ptr<eng::GameObject> buildObstacle();
std::unique_ptr<eng::GameObject> buildConsumable();
std::unique_ptr<eng::GameObject> buildMonsterSprite();
// Registers the battle's effect templates again (a test that took one away puts them back).
void registerEffectTemplates();
// The actor's blood spray (inactive): red drops flung out once, ending their object.
eng::GameObject* addBloodSpray(eng::GameObject& parent, bool bLarge);
}  // namespace BattleTemplates
