#pragma once
// What the monster record needs from the game core before it exists in this code base: two values
// of the saved state, one rule formula and the battle's earned-experience record; and the
// localised-text lookup and the random draws, which forward to the utility library. Each hook stands for one operation with that operation's
// contract; until the real ones exist the hooks hold neutral stand-ins, and tests replace them.
// `MonsterServices::reset` (run by eng::Statics) restores the stand-ins.
#include <functional>
#include <string>
#include <vector>

#include "game/model/ModelTypes.hpp"

namespace MonsterServices {

struct Hooks {
    // MyUtils::getString: the localised text of a full term ("Monster/" + key) with the numbered
    // parameters filled from args; a key that is not found comes back unchanged.
    std::function<std::string(const std::string& term, const std::vector<std::string>& args)> getString;
    // GameData::Instance->playerZodiacSign; Unknown when there is no saved state (stand-in).
    std::function<Const::ZodiacSign()> playerZodiacSign;
    // GameManager::getReputationFactor: min(1 + reputation / 99,999, 2) from the saved state.
    std::function<float()> getReputationFactor;
    // TempData::increaseMonsterEarnedExpRecord(monster, exp): adds exp to the monster's entry of
    // TempData.earnedExpDic, which keeps the record alive until it is cleared.
    std::function<void(const MonsterPtr& monster, int exp)> increaseMonsterEarnedExpRecord;
};

Hooks& hooks();
void reset();

std::string getString(const std::string& term, const std::vector<std::string>& args = {});

// MyUtils::randomIntWithin and MyUtils::randomWithin (both ends included), MyUtils::chance.
int randomIntWithin(int lo, int hi);
float randomRealWithin(float lo, float hi);
bool chance(int percent);


// MyUtils::logPurple / MyUtils::logOrange: coloured information lines.
void logPurple(const std::string& text);
void logOrange(const std::string& text);

}  // namespace MonsterServices
