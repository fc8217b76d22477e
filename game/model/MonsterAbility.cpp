/*
 * Loads the prototype values abilities share, scales effects by level and works out whom an
 * ability reaches in battle. Targeting runs in stages: battleOwner requires an owner actor and a
 * live battle, getTargetGrids turns range into cells, getTargetMonsters filters the occupants by
 * target rule, and showAffectedMonsters hands the result to the battle for marking. Targeting
 * reads the loaded values without changing them, so prototype data has to be in place first.
 */
#include "game/model/MonsterAbility.hpp"

#include "game/combat/MonsterSprite.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/math/math.hpp"
#include "game/battle/BattleQueries.hpp"
#include "game/battle/MyGrid.hpp"

namespace ability_format {

std::string f0(double v) { return std::to_string(roundInt(v)); }

// For example, 0.25 becomes 2.5 tenths and prints as 0.2, while 0.35 becomes 3.5 tenths and prints
// as 0.4.
std::string f1(double v) {
    // One decimal, the last digit rounded half to even on the tenths.
    double tenths = eng::roundHalfEven(v * 10.0);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
    return buf;
}

}  // namespace ability_format

bool MonsterAbility::loadPrototypeData(const eng::Json* json) {
    if (json == nullptr || json->isNull()) {
        logWarning("there is no json data.");
        return false;
    }
    // Fields are assigned one by one, so a failure part way leaves the earlier ones already
    // replaced.
    return runGuardedParse([&] {
        cost = json->required("cost").asInt();
        effect = json->required("effect").asInt();
        effect2 = json->required("effect2").asInt();
        rounds = json->required("rounds").asInt();
        targetNumber = json->required("target").asInt();
        range = json->required("range").asInt();
        bPercentage = json->required("percentage").asBool();
        iconName = json->required("icon").asString().value_or("");
    });
}

MonsterAbility::PrototypeValues MonsterAbility::prototypeValues() const {
    return {cost, effect, effect2, rounds, targetNumber, range, bPercentage, iconName};
}

void MonsterAbility::setPrototypeValues(const PrototypeValues& v) {
    cost = v.cost;
    effect = v.effect;
    effect2 = v.effect2;
    rounds = v.rounds;
    targetNumber = v.targetNumber;
    range = v.range;
    bPercentage = v.bPercentage;
    iconName = v.iconName;
}

void MonsterAbility::reset() { performCount = 0; }

// Linear in level: level 1 gives 1.0 and level 5 gives 1.5. An unlearned ability at level 0 still
// yields 0.875, not zero.
float MonsterAbility::getLevelFactor() const {
    return 1.0f + static_cast<float>(level - 1) * EFFECT_CHANGE_PER_LEVEL;
}

// Rounding is half to even: effect 20 at level 2 is 22.5, which becomes 22.
int MonsterAbility::getActualEffect() const {
    return ability_format::roundInt(getLevelFactor() * static_cast<float>(effect));
}

int MonsterAbility::getActualEffect2() const {
    return ability_format::roundInt(getLevelFactor() * static_cast<float>(effect2));
}

// Callers dereference BattleQueries::Instance right after a non-null result, so both checks must
// stay here.
MonsterSprite* MonsterAbility::battleOwner() const {
    MonsterSprite* ms = ownerSprite.get();
    if (!ms || !BattleQueries::Instance) {
        logWarning("ownerSprite is null!");
        return nullptr;
    }
    return ms;
}

// No value means there is no battle to ask; an empty list means the ability reaches no cell, as
// with range 0 against enemies.
std::optional<std::vector<MyGrid*>> MonsterAbility::getTargetGrids() const {
    MonsterSprite* ms = battleOwner();
    if (!ms) return std::nullopt;
    std::vector<MyGrid*> grids;
    if (range > 1)
        grids = BattleQueries::Instance->getGridsWithin(ms, range);
    else if (range == 1)
        grids = BattleQueries::Instance->getNearbyGrids(ms);
    // The owner's cell is added separately, so a friendly ability with range 0 still reaches its
    // owner.
    if (isAbleToWorkOnSelf()) {
        if (MyGrid* own = ms->getCurrGrid()) grids.push_back(own);
    }
    return grids;
}

std::vector<MonsterSprite*> MonsterAbility::getTargetMonsters() const {
    std::vector<MonsterSprite*> out;
    MonsterSprite* self = ownerSprite.get();
    if (!self) {
        logWarning("ownerSprite is null!");
        return out;
    }
    // Self-targeting abilities get an empty list, not one holding the owner.
    if (isTargetSelf()) return out;
    auto grids = getTargetGrids();
    if (!grids) return out;
    for (MyGrid* g : *grids) {
        if (!g) continue;
        MonsterSprite* ms = g->getOccupiedMonster();
        if (!ms || std::find(out.begin(), out.end(), ms) != out.end()) continue;
        bool keep = false;
        // The dead check comes first and overrides the sign of targetNumber, so such an ability
        // picks any dead occupant, friend or enemy.
        if (isTargetDead())
            keep = ms->isDead();
        else if (isTargetFriend())
            keep = ms->isAlive() && (ms == self || self->isFriend(ms));
        else
            keep = self->isHostile(ms) && ms->isAttackable();
        if (keep) out.push_back(ms);
    }
    return out;
}

void MonsterAbility::showAffectedMonsters() const {
    if (!battleOwner()) return;
    BattleQueries::Instance->markAffectedMonsters(getTargetMonsters());
}

eng::Json MonsterAbility::typeLevelJSON(int typeNumber) const {
    eng::Json o = eng::Json::object();
    o.set("type", typeNumber);
    o.set("level", level);
    return o;
}
