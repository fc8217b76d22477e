#include "game/combat/MagicPerformer.hpp"
#include "game/combat/SkillPerformer.hpp"
#include "game/combat/TalentPerformer.hpp"

SkillPerformer* SkillPerformer::Instance = nullptr;
MagicPerformer* MagicPerformer::Instance = nullptr;
TalentPerformer* TalentPerformer::Instance = nullptr;
