#pragma once
// Stand-in for the talent executor of the battle scene until it exists: one operation per talent
// type, each answering the seconds the action waits (0 here). The real executor replaces this file
// under the same names.
class MonsterSprite;
class Talent;

class TalentPerformer {
public:
    // The one live executor of the battle, or none.
    static TalentPerformer* Instance;

    TalentPerformer() { if (!Instance) Instance = this; }
    TalentPerformer(const TalentPerformer&) = delete;
    TalentPerformer& operator=(const TalentPerformer&) = delete;
    virtual ~TalentPerformer() { if (Instance == this) Instance = nullptr; }

    // Starts the timed War_Stomp routine (`_processWarStomp`) on this executor.
    virtual void startWarStomp(MonsterSprite*, Talent*) {}
    virtual float performFireBreathing(MonsterSprite*, Talent*) { return 0; }
    virtual float performSonicWave(MonsterSprite*, Talent*) { return 0; }
    virtual float performFrenzyAttack(MonsterSprite*, Talent*, MonsterSprite* /*target*/) { return 0; }
    virtual float performHeavyStrike(MonsterSprite*, Talent*, MonsterSprite* /*target*/) { return 0; }
    virtual float performTornado(MonsterSprite*, Talent*) { return 0; }
    virtual float performLightningStorm(MonsterSprite*, Talent*) { return 0; }
    virtual float performFireMissile(MonsterSprite*, Talent*) { return 0; }
    virtual float performGuardian(MonsterSprite*, Talent*) { return 0; }
    virtual float performNatureForce(MonsterSprite*, Talent*) { return 0; }
    virtual float performBansheeHowl(MonsterSprite*, Talent*) { return 0; }
    virtual float performUndeadLegion(MonsterSprite*, Talent*) { return 0; }
    virtual float performShadowWarrior(MonsterSprite*, Talent*) { return 0; }
    virtual float performHevenContract(MonsterSprite*, Talent*) { return 0; }
    virtual float performSatanAgreement(MonsterSprite*, Talent*) { return 0; }
    virtual float performKryldeCurse(MonsterSprite*, Talent*) { return 0; }
    virtual float performMagicImplosion(MonsterSprite*, Talent*) { return 0; }
    virtual float performWhirlwind(MonsterSprite*, Talent*) { return 0; }
    virtual float performMoonBlade(MonsterSprite*, Talent*) { return 0; }
    virtual float performFuriousStare(MonsterSprite*, Talent*) { return 0; }
};
