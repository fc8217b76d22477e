#pragma once
// What the monster record asks of the rest of the game through replaceable hooks: the localised
// text of a term, the reputation factor and the battle's earned-experience record. Each hook keeps
// the contract of the operation it forwards to; by default it calls that operation, and tests
// replace it to watch or fix what the record asks for. `MonsterServices::reset` (run by
// eng::Statics) puts the forwarding defaults back. The random draws and the coloured log lines
// below always forward to the utility library.
#include <functional>
#include <string>
#include <vector>

#include "game/model/ModelTypes.hpp"

namespace MonsterServices {

struct Hooks {
    // MyUtils::getString: the localised text of a full term ("Monster/" + key) with the numbered
    // parameters filled from args; a key that is not found comes back unchanged.
    std::function<std::string(const std::string& term, const std::vector<std::string>& args)> getString;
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
