#pragma once
// The values a skill works with, read the same way by every operation of the skill performer, and
// the copy a later hit keeps of the skill as it was cast.
#include <memory>

#include "engine/math/math.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Skill.hpp"

namespace skill_performer {

// The skill as cast: a later hit reads its values (and its owner's board) from this copy, whatever
// becomes of the record meanwhile.
inline std::shared_ptr<const Skill> cast(const Skill& s) { return std::make_shared<Skill>(s); }

inline int E(const Skill& s) { return s.getActualEffect(); }
inline int E2(const Skill& s) { return s.getActualEffect2(); }
inline float F(const Skill& s) { return s.getActualEffectFactor(); }
inline float F2(const Skill& s) { return s.getActualEffectFactor2(); }
inline int R(const Skill& s) { return s.getActualRounds(); }
inline int roundInt(float v) { return eng::roundHalfEvenInt(double(v)); }
inline bool canTake(Effect::Type type, const MonsterSprite* ms) { return Effect::isAbleToAffectTarget(type, ms); }

}  // namespace skill_performer
