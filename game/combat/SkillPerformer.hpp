#pragma once
// Stand-in for the skill executor of the battle scene until it exists: one operation per skill type
// with an executor, each answering the seconds the battle waits (0 here). `Skill::perform` is the
// only caller. The real executor replaces this file under the same names.
#include "game/model/Effect.hpp"

class MonsterSprite;
class Skill;

class SkillPerformer {
public:
    // The one live executor of the battle, or none.
    static SkillPerformer* Instance;

    SkillPerformer() { if (!Instance) Instance = this; }
    SkillPerformer(const SkillPerformer&) = delete;
    SkillPerformer& operator=(const SkillPerformer&) = delete;
    virtual ~SkillPerformer() { if (Instance == this) Instance = nullptr; }

    virtual float performGrab(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performBite(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performLeech(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performTailAttack(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performClawAttack(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performCharge(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performDevour(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performCurseStrike(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performWeakenStrike(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performSlowStrike(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performChaosStrike(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performFearSkill(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performElementalAttack(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performElementalEnhance(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performTear(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performConstrict(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performGuard(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performSpoutVenom(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performMultiAttack(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performSilence(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performAngelBless(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performCounterStrike(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performWeb(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performJumpAttack(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performSweep(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performPuncture(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performEatCorpse(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performDeathStrike(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performResurrect(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performAssimilate(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performDemonDrag(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performInfect(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performAbsorbEnergy(MonsterSprite*, Skill*, MonsterSprite* /*target*/) { return 0; }
    virtual float performInvisible(MonsterSprite*, Skill*) { return 0; }
    virtual float performIllusion(MonsterSprite*, Skill*) { return 0; }
    virtual float performWarCry(MonsterSprite*, Skill*) { return 0; }
    virtual float performRebirth(MonsterSprite*, Skill*) { return 0; }
    virtual float performCallCompanion(MonsterSprite*, Skill*) { return 0; }
    virtual float performStomp(MonsterSprite*, Skill*) { return 0; }
    virtual float performBerserk(MonsterSprite*, Skill*) { return 0; }
    virtual float performAnger(MonsterSprite*, Skill*) { return 0; }
    virtual float performBloodlust(MonsterSprite*, Skill*) { return 0; }
    virtual float performResist(MonsterSprite*, Skill*) { return 0; }
    virtual float performRoar(MonsterSprite*, Skill*) { return 0; }
    virtual float performTaunt(MonsterSprite*, Skill*) { return 0; }
    virtual float performHurrican(MonsterSprite*, Skill*) { return 0; }
    virtual float performFrighten(MonsterSprite*, Skill*) { return 0; }
    virtual float performSummonUndead(MonsterSprite*, Skill*) { return 0; }
    virtual float performBodyMending(MonsterSprite*, Skill*) { return 0; }
    // The four auras share one executor with the status effect of the same name.
    virtual float performAuraEffect(MonsterSprite*, Skill*, Effect::Type) { return 0; }
};
