#pragma once
// The values a skill works with, read the same way by every operation of the skill performer.
#include <memory>

#include "engine/math/math.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Skill.hpp"

namespace skill_performer {

inline int E(const Skill& s) { return s.getActualEffect(); }
inline int E2(const Skill& s) { return s.getActualEffect2(); }
inline float F(const Skill& s) { return s.getActualEffectFactor(); }
inline float F2(const Skill& s) { return s.getActualEffectFactor2(); }
inline int R(const Skill& s) { return s.getActualRounds(); }
inline int roundInt(float v) { return eng::roundHalfEvenInt(double(v)); }
inline bool canTake(Effect::Type type, const MonsterSprite* ms) { return Effect::isAbleToAffectTarget(type, ms); }

}  // namespace skill_performer
