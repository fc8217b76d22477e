#pragma once
// Stand-in for the magic executor of the battle scene until it exists: one operation per magic type,
// each answering the seconds its presentation needs (0 here). `Magic::perform` passes no target (the
// executor takes the caster's). The real executor replaces this file under the same names.
class MonsterSprite;
class Magic;

class MagicPerformer {
public:
    // The one live executor of the battle, or none.
    static MagicPerformer* Instance;

    MagicPerformer() { if (!Instance) Instance = this; }
    MagicPerformer(const MagicPerformer&) = delete;
    MagicPerformer& operator=(const MagicPerformer&) = delete;
    virtual ~MagicPerformer() { if (Instance == this) Instance = nullptr; }

    virtual float performFireball(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performToxicCloud(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performIcicle(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performChainLightning(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performDevourSoul(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performCurse(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performWeaken(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performSlow(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performConfusion(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performParalyze(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performChaos(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performHeal(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performRejuvenation(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performDispel(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performStoneSkin(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performHaste(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performAttackUp(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performMagicProtection(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performMagicShield(MonsterSprite*, Magic*, MonsterSprite* /*target*/) { return 0; }
    virtual float performArrowRain(MonsterSprite*, Magic*) { return 0; }
    virtual float performMassHeal(MonsterSprite*, Magic*) { return 0; }
};
