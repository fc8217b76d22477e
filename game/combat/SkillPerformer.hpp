#pragma once
// SkillPerformer: plays out every skill type in battle. It sits on the battle scene's controller,
// one live instance per battle; `Skill::perform` spends the cost, calls the operation of the
// skill's type and hands back what it answers: the seconds the battle waits for the skill's
// presentation. Part of the effect lands at once, part later (a melee strike's hit, a projectile's
// arrival, a spray's or a stomp's blast); every later part keeps its caster and target as weak
// handles and does nothing once either is gone, and keeps a copy of the skill as it was cast.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/model/Effect.hpp"
#include "game/model/ModelTypes.hpp"

class BattleScene;
class MonsterSprite;
class Skill;

class SkillPerformer : public eng::ComponentT<SkillPerformer> {
public:
    // The one live performer of the battle, or none.
    static SkillPerformer* Instance;

    static constexpr float DEFAULT_DURATION = 0.5f;
    static constexpr float HIT_POS_OFFSET = 0.2f;
    static constexpr bool SHOW_DEBUG_LOG = false;
    // Counter strikes set off inside counter strikes stop at this depth: two strikers whose
    // counter costs nothing would otherwise answer each other for ever.
    static constexpr int MAX_COUNTER_STRIKE_DEPTH = 16;

    eng::Ref<BattleScene> scene;
    eng::Ref<eng::Transform> effectLayer;
    // The lightning bolt assigned in the scene; no skill uses it.
    eng::Ref<eng::GameObject> lightningBolt;

    SkillPerformer() = default;
    SkillPerformer(const SkillPerformer& o);
    ~SkillPerformer() override;

    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // ---- shared rules
    static MonsterSprite* getCasterTargetMs(MonsterSprite* caster);
    bool _checkRoutine(MonsterSprite* caster, Skill* skill, MonsterSprite* target) const;
    // The melee strike: the caster steps to the target in 0.2 s, the hit runs and it steps back.
    // The move is linear whatever ease is given. False (with a warning) without a target.
    bool runDefaultAnimation(MonsterSprite* caster, MonsterSprite* target, std::function<void()> callback,
                             eng::Ease ease = eng::Ease::Linear);
    float affectTargetEffect(MonsterSprite* caster, Skill* skill, MonsterSprite* target, Effect::Type type);
    // The two projectiles: the callback runs after the flight, unless caster or target is gone.
    float playSpoutVenomAnim(MonsterSprite* caster, MonsterSprite* target, std::function<void()> callback);
    float playWebAnim(MonsterSprite* caster, MonsterSprite* target, std::function<void()> callback);
    // The flight of one projectile template ("Particle Effects"); the venom's hit effect or the web
    // on arrival, then the callback. A template that cannot load lands nothing.
    float playProjectile(const char* templateName, bool bVenom, MonsterSprite* caster, MonsterSprite* target,
                         std::function<void()> callback);

    // ---- single-target skills
    virtual float performGrab(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performBite(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performLeech(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performTailAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performClawAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performCharge(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performDevour(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performCurseStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performWeakenStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performSlowStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performChaosStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performFearSkill(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performElementalAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performElementalEnhance(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performTear(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performConstrict(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performGuard(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performSpoutVenom(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performMultiAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performSilence(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performAngelBless(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performCounterStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performWeb(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performJumpAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performSweep(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performPuncture(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performEatCorpse(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performDeathStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performResurrect(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performAssimilate(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performDemonDrag(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performInfect(MonsterSprite* caster, Skill* skill, MonsterSprite* target);
    virtual float performAbsorbEnergy(MonsterSprite* caster, Skill* skill, MonsterSprite* target);

    // ---- self, area and summoning skills
    virtual float performInvisible(MonsterSprite* caster, Skill* skill);
    virtual float performIllusion(MonsterSprite* caster, Skill* skill);
    virtual float performWarCry(MonsterSprite* caster, Skill* skill);
    virtual float performRebirth(MonsterSprite* caster, Skill* skill);
    virtual float performCallCompanion(MonsterSprite* caster, Skill* skill);
    virtual float performStomp(MonsterSprite* caster, Skill* skill);
    virtual float performBerserk(MonsterSprite* caster, Skill* skill);
    virtual float performAnger(MonsterSprite* caster, Skill* skill);
    virtual float performBloodlust(MonsterSprite* caster, Skill* skill);
    virtual float performResist(MonsterSprite* caster, Skill* skill);
    virtual float performRoar(MonsterSprite* caster, Skill* skill);
    virtual float performTaunt(MonsterSprite* caster, Skill* skill);
    virtual float performHurrican(MonsterSprite* caster, Skill* skill);
    virtual float performFrighten(MonsterSprite* caster, Skill* skill);
    virtual float performSummonUndead(MonsterSprite* caster, Skill* skill);
    virtual float performBodyMending(MonsterSprite* caster, Skill* skill);
    // The four auras share one operation with the status effect of the same name.
    virtual float performAuraEffect(MonsterSprite* caster, Skill* skill, Effect::Type type);

    static void log(std::string_view str);
    static void logWarning(std::string_view str);
    static void logError(std::string_view str);

    // What a spray (War_Cry, Roar, Taunt, Frighten) does to the monsters it reaches, which are
    // taken 0.05 s after the cast.
    using SprayEffect = std::function<void(MonsterSprite* caster, const Skill& skill,
                                           const std::vector<MonsterSprite*>& reached)>;

private:
    float performSpray(MonsterSprite* caster, Skill* skill, eng::Color color, SprayEffect effect);
    float performSelfEffect(MonsterSprite* caster, Skill* skill, Effect::Type type,
                            const std::function<void(MonsterSprite*)>& presentation);
};
