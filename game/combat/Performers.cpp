/*
 * Defines the shared Instance pointers of the magic and talent performers, null at first.
 */
#include "game/combat/MagicPerformer.hpp"
#include "game/combat/TalentPerformer.hpp"

MagicPerformer* MagicPerformer::Instance = nullptr;
TalentPerformer* TalentPerformer::Instance = nullptr;
