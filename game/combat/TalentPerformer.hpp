#pragma once
// TalentPerformer: carries out every talent in battle. `Talent::perform` calls the operation of
// the talent's type, which answers the seconds the action waits; the talent plays a cast and a
// scene-wide effect, then strikes in waves driven by timed routines on this performer, freezes the
// battle at its hits, or brings new monsters onto the field.
//
// Talent values: N the talent's count, T = effect / 100, E and E2 the level-scaled effects, F =
// E / 100, R the rounds. A talent released by a pick-up has level 0 and so a level factor of
// 0.875.
//
// The routines and delayed calls hold their monsters through weak handles and a copy of the
// talent: a monster gone from the field is passed over, a caster that died still finishes its
// talent, and each wave walks its own copy of the list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/combat/MonsterSpriteRef.hpp"
#include "game/model/Effect.hpp"
#include "game/model/ModelTypes.hpp"

namespace eng {
class LightningBolt;
class ParticleSystem;
}  // namespace eng
class BattleScene;
class MonsterSprite;
class Talent;

class TalentPerformer : public eng::ComponentT<TalentPerformer> {
public:
    static constexpr bool DISABLE_FREEZE_TIME = false;
    static constexpr float DEFAULT_DURATION = 0.5f;
    static constexpr float HIT_POS_OFFSET = 0.2f;
    static constexpr bool SHOW_DEBUG_LOG = false;

    // The one live performer of the battle, or none.
    static TalentPerformer* Instance;

    eng::Ref<eng::LightningBolt> lightningBolt;
    eng::Ref<BattleScene> scene;
    eng::Ref<eng::Transform> effectLayer;

    TalentPerformer() = default;
    TalentPerformer(const TalentPerformer& o) : ComponentT(o), lightningBolt(o.lightningBolt) {}
    ~TalentPerformer() override;

    void onCreate() override;
    void onStart() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // ---- one operation per talent type; each answers the seconds the action waits. The two
    // strikes take a target (none: the caster's).
    virtual float performFireBreathing(MonsterSprite* caster, Talent* talent);
    virtual float performSonicWave(MonsterSprite* caster, Talent* talent);
    virtual float performWarStomp(MonsterSprite* caster, Talent* talent);
    virtual float performFrenzyAttack(MonsterSprite* caster, Talent* talent, MonsterSprite* target);
    virtual float performHeavyStrike(MonsterSprite* caster, Talent* talent, MonsterSprite* target);
    virtual float performTornado(MonsterSprite* caster, Talent* talent);
    virtual float performLightningStorm(MonsterSprite* caster, Talent* talent);
    virtual float performFireMissile(MonsterSprite* caster, Talent* talent);
    virtual float performGuardian(MonsterSprite* caster, Talent* talent);
    virtual float performNatureForce(MonsterSprite* caster, Talent* talent);
    virtual float performBansheeHowl(MonsterSprite* caster, Talent* talent);
    virtual float performUndeadLegion(MonsterSprite* caster, Talent* talent);
    virtual float performShadowWarrior(MonsterSprite* caster, Talent* talent);
    virtual float performHevenContract(MonsterSprite* caster, Talent* talent);
    virtual float performSatanAgreement(MonsterSprite* caster, Talent* talent);
    virtual float performKryldeCurse(MonsterSprite* caster, Talent* talent);
    virtual float performMagicImplosion(MonsterSprite* caster, Talent* talent);
    virtual float performWhirlwind(MonsterSprite* caster, Talent* talent);
    virtual float performMoonBlade(MonsterSprite* caster, Talent* talent);
    virtual float performFuriousStare(MonsterSprite* caster, Talent* talent);

    static MonsterSprite* getCasterTargetMs(MonsterSprite* caster);
    bool _checkRoutine(MonsterSprite* caster, const Talent* talent, MonsterSprite* target, bool bSkipCheckTarget);
    // max(1, round(g x round(0.6 x INT x effect / 100))), g in 0.8..1.2 (1 without bRandomize).
    static int decideEffectPtsByInte(const Talent* talent, bool bRandomize = true);
    // A whole number in [E, E2], at least 1 (E, with a warning, when E2 < E).
    static int decideEffectPtsByRange(const Talent* talent);
    // max(1, round(g x D(T))).
    static int decideEffectPtsByPhyDamage(MonsterSprite* caster, const Talent* talent);
    void freezeTime(float interval);
    void focusCamera(MonsterSprite* caster, MonsterSprite* target);
    void playLightningAnim(eng::Vec2 fromPos, eng::Vec2 toPos);
    static void delayProcess(float delay, std::function<void()> callback);

    // ---- the timed routines; the performer runs them on itself.
    eng::Routine _processHurtEnemies(MonsterSprite* caster, const Talent* talent, float initDelay, float interval,
                                     bool bMagicDmg, std::string soundName);
    eng::Routine _processFrenzyAttack(MonsterSprite* caster, const Talent* talent, MonsterSprite* target,
                                      float initDelay, float interval);
    eng::Routine _processHeavyStrike(MonsterSprite* caster, const Talent* talent, MonsterSprite* target);
    eng::Routine _processWarStomp(MonsterSprite* caster, const Talent* talent);
    eng::Routine _processFireMissile(MonsterSprite* caster, const Talent* talent);
    eng::Routine _processLightningStorm(MonsterSprite* caster, const Talent* talent, eng::GameObject* cloud);
    eng::Routine _processNatureForce(MonsterSprite* caster, const Talent* talent, eng::GameObject* leaves);
    eng::Routine _processMoonBlade(MonsterSprite* caster, const Talent* talent);
    // A row of ten shock waves 0.7 apart running from the caster; each listed monster the row
    // reaches takes one hit. No talent sends it.
    eng::Routine _processShockWave(MonsterSprite* caster, const Talent* talent, std::vector<MonsterSprite*> list);

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    // Loads the talent's particle template and, when it has arrived, names it, gives it the
    // sorting order and hands it on; a missing one cancels the talent (the loader warns).
    void loadParticle(const std::string& name, std::function<void(eng::GameObject*)> then);
    // The breath and the roar: the effect in front of the caster under its effect layer, mirrored
    // when it faces left; then `then`, the talent's sound and the hurt waves.
    void breatheInFront(MonsterSprite* caster, const Talent* talent, const std::string& name, float initDelay,
                        float interval, eng::Vec2 pos, eng::Vec2 scale,
                        std::function<void(MonsterSprite*, const std::shared_ptr<const Talent>&)> then);
    // The cast on the caster; after delay, `land` with the caster (none once it is gone) and a copy
    // of the talent.
    void castThenLand(MonsterSprite* caster, const Talent* talent, float delay,
                      std::function<void(MonsterSprite*, const std::shared_ptr<const Talent>&)> land);
    // The status effect on every reached monster, the first one with its sound.
    static void affectEach(const std::vector<MonsterSpriteRef>& list, Effect::Type effectType, int rounds,
                           const std::function<int(MonsterSprite*)>& value, MonsterSprite* source,
                           const std::function<void(MonsterSprite*)>& show = {});
};
