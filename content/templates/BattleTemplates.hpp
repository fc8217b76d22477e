#pragma once
// The battle's object templates, drawn by code: a board cell, an obstacle, an energy-ball pick-up
// and the battle actor "MonsterSprite" with every part it names.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/render/shape_art.hpp"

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

// A particle effect in the battle's drawn style: particles in a shape drawn by code, coloured from
// `from` to `to` at their birth. A run that does not loop ends its object after its last particle;
// a looping one plays until it is stopped or taken away.
struct ParticleLook {
    const char* name;
    eng::Shape shape;
    eng::Color from, to;
    float duration;
    bool loop;
    int burst;
    float rate;
    float life;
    float speed;
    float dir;
    float spread;
    float size;
    float endSize = 1;
    float radius = 0;
    eng::Vec2 gravity{0, 0};
    float lift = 0;                      // height above the object the particles are born at
    const ParticleLook* child = nullptr;  // a child system played and stopped with this one
};
std::unique_ptr<eng::GameObject> buildParticleEffect(const ParticleLook& look);
}  // namespace BattleTemplates
