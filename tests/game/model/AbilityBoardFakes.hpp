/*
 * Stands in for the battle scene and the three performers, so that ability code can run without a
 * real fight. A test fills the fake's lists, the ability code reaches the fake through the
 * Instance its constructor sets, and the test then reads the recorded calls, marks and waits.
 * Nothing here works out distance or damage: lists come back as they were filled, apart from the
 * side filter on tombs. A fake therefore has to be built before the code under test runs.
 */
#pragma once
// A battle scene and executors made of plain lists, for the ability tests.
#include <string>
#include <vector>

#include "game/battle/BattleQueries.hpp"
#include "game/battle/MyGrid.hpp"
#include "game/combat/MagicPerformer.hpp"
#include "game/combat/SkillPerformer.hpp"
#include "game/combat/TalentPerformer.hpp"
#include "tests/game/model/AbilityTestSupport.hpp"

namespace ability_test {

class FakeBattle : public BattleQueries {
public:
    FakeBattle() { Instance = this; }
    std::vector<MonsterSpriteRef> tmpMarkedMonsterList;
    std::vector<MyGrid*> within;                  // answer of getGridsWithin
    std::vector<MyGrid*> nearby;                  // answer of getNearbyGrids
    std::vector<MonsterSprite*> tombsNear;        // tombs next to the owner, any side
    std::vector<MonsterSprite*> tombsInRange;     // tombs within the range, any side
    // Handed back whole, with no filter by range or side, so a test must put in just the monsters
    // it wants found.
    std::vector<MonsterSprite*> friendsInRange, friendsNear, hostilesInRange, hostilesNear;
    // Grid and tomb queries are logged here with their numbers, in call order; the friend and
    // hostile queries leave no entry.
    std::vector<std::string> asked;

    // Side 0 keeps everyone, 1 keeps those without bEnemy and 2 those with it; any other number
    // gives an empty list. The order of the input is kept.
    static std::vector<MonsterSprite*> bySide(const std::vector<MonsterSprite*>& all, int side) {
        std::vector<MonsterSprite*> out;
        for (MonsterSprite* m : all)
            if (side == 0 || (side == 1 && !m->bEnemy) || (side == 2 && m->bEnemy)) out.push_back(m);
        return out;
    }
    // The range is logged but does not narrow the answer, so a test checks the asked range through
    // the log.
    std::vector<MyGrid*> getGridsWithin(MonsterSprite*, int range) override {
        asked.push_back("getGridsWithin " + std::to_string(range));
        return within;
    }
    std::vector<MyGrid*> getNearbyGrids(MonsterSprite*) override {
        asked.push_back("getNearbyGrids");
        return nearby;
    }
    std::vector<MonsterSprite*> getNearbyTombs(MonsterSprite*, int side) override {
        asked.push_back("getNearbyTombs " + std::to_string(side));
        return bySide(tombsNear, side);
    }
    // Range comes before side in the log: range 3 and side 1 give "getTombsWithin 3 1".
    std::vector<MonsterSprite*> getTombsWithin(MonsterSprite*, int range, int side) override {
        asked.push_back("getTombsWithin " + std::to_string(range) + " " + std::to_string(side));
        return bySide(tombsInRange, side);
    }
    std::vector<MonsterSprite*> getAttackableHostileTargetsWithin(MonsterSprite*, int, MonsterSprite*) override {
        return hostilesInRange;
    }
    std::vector<MonsterSprite*> getNearbyAttackableHostileTargets(MonsterSprite*, MonsterSprite*) override {
        return hostilesNear;
    }
    std::vector<MonsterSprite*> getFriendsWithin(MonsterSprite*, int, MonsterSprite*) override { return friendsInRange; }
    std::vector<MonsterSprite*> getNearbyFriends(MonsterSprite*, MonsterSprite*) override { return friendsNear; }
    void markAffectedMonsters(const std::vector<MonsterSprite*>& list) override {
        // Marks of an earlier call are dropped first, so the list shows the latest call alone; an
        // empty list clears it.
        tmpMarkedMonsterList.clear();
        for (MonsterSprite* ms : list) {
            // Entries are used without a null check, so the list must hold live sprites.
            ms->blink();
            tmpMarkedMonsterList.emplace_back(ms);
        }
    }
};

// Records which executor ran, with which target, and answers a fixed wait.
class RecordingSkillPerformer : public SkillPerformer {
public:
    RecordingSkillPerformer() { Instance = this; }
    std::vector<std::string> calls;
    MonsterSprite* lastTarget = nullptr;
    float wait = 0.5f;
    // Shared by the overrides below: logs the name, keeps the target and returns the wait, so a
    // test can follow one call from choice of executor to returned time.
    float hit(const char* name, MonsterSprite* target) {
        calls.push_back(name);
        lastTarget = target;
        return wait;
    }
    float performBite(MonsterSprite*, Skill*, MonsterSprite* t) override { return hit("performBite", t); }
    float performFearSkill(MonsterSprite*, Skill*, MonsterSprite* t) override { return hit("performFearSkill", t); }
    float performTailAttack(MonsterSprite*, Skill*, MonsterSprite* t) override { return hit("performTailAttack", t); }
    float performCurseStrike(MonsterSprite*, Skill*, MonsterSprite* t) override { return hit("performCurseStrike", t); }
    float performAbsorbEnergy(MonsterSprite*, Skill*, MonsterSprite* t) override { return hit("performAbsorbEnergy", t); }
    // Skills without a target pass null, which also wipes the target left by an earlier call.
    float performWarCry(MonsterSprite*, Skill*) override { return hit("performWarCry", nullptr); }
    float performBodyMending(MonsterSprite*, Skill*) override { return hit("performBodyMending", nullptr); }
    float performAuraEffect(MonsterSprite*, Skill*, Effect::Type t) override {
        // The aura type is folded into the logged name, since all auras come through this one
        // executor; a type not listed here shows as "aura other".
        return hit(t == Effect::Type::Dodge_Aura      ? "aura Dodge_Aura"
                   : t == Effect::Type::Speed_Aura    ? "aura Speed_Aura"
                   : t == Effect::Type::Mighty_Aura   ? "aura Mighty_Aura"
                   : t == Effect::Type::Assassin_Aura ? "aura Assassin_Aura"
                                                      : "aura other",
                   nullptr);
    }
};

// Each stands in for the battle's performer while it lives.
class RecordingMagicPerformer : public MagicPerformer {
public:
    // The old Instance is saved before the body replaces it. Nested recorders must be destroyed in
    // reverse order of building, or the wrong one is put back.
    RecordingMagicPerformer() : previous(Instance) { Instance = this; }
    ~RecordingMagicPerformer() override { Instance = previous; }
    MagicPerformer* previous;
    std::vector<std::string> calls;
    // Differs from the 0.5 of the skill recorder and the 0.9 of the talent recorder, so a returned
    // time also tells which of them answered.
    float wait = 0.75f;
    float performFireball(MonsterSprite*, Magic*, MonsterSprite*) override { calls.push_back("performFireball"); return wait; }
    float performChainLightning(MonsterSprite*, Magic*, MonsterSprite*) override {
        calls.push_back("performChainLightning");
        return wait;
    }
    float performHeal(MonsterSprite*, Magic*, MonsterSprite*) override { calls.push_back("performHeal"); return wait; }
    float performArrowRain(MonsterSprite*, Magic*) override { calls.push_back("performArrowRain"); return wait; }
};

// Saves and restores a different Instance from the magic recorder, so one of each can live at the
// same time.
class RecordingTalentPerformer : public TalentPerformer {
public:
    RecordingTalentPerformer() : previous(Instance) { Instance = this; }
    ~RecordingTalentPerformer() override { Instance = previous; }
    TalentPerformer* previous;
    std::vector<std::string> calls;
    float wait = 0.9f;
    float performFireBreathing(MonsterSprite*, Talent*) override { calls.push_back("performFireBreathing"); return wait; }
    float performUndeadLegion(MonsterSprite*, Talent*) override { calls.push_back("performUndeadLegion"); return wait; }
    float performHeavyStrike(MonsterSprite*, Talent*, MonsterSprite*) override {
        calls.push_back("performHeavyStrike");
        return wait;
    }
};

}  // namespace ability_test
