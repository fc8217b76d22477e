#pragma once
// MagicPerformer: carries out every spell in battle. `Magic::perform` spends the MP and calls the
// operation of the spell's type, which plays the spell's presentation, schedules its damage,
// healing or status effect and answers the seconds the presentation needs. It also turns a
// spell's power into the points of one cast, and owns the delayed magical hit, the fireball
// (a talent sends it too) and the chain of lightning.
//
// Everything that lands later holds its caster and target through weak handles and a copy of the
// spell, so a monster that leaves the field meanwhile simply takes nothing (and a gone caster
// lands nothing).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/time/routine.hpp"
#include "game/combat/MonsterSpriteRef.hpp"
#include "game/model/Effect.hpp"
#include "game/model/ModelTypes.hpp"

namespace eng {
class LightningBolt;
}
class BattleScene;
class Magic;
class MonsterSprite;

class MagicPerformer : public eng::ComponentT<MagicPerformer> {
public:
    static constexpr float DEFAULT_DURATION = 0.5f;
    static constexpr float HIT_POS_OFFSET = 0.2f;
    static constexpr bool SHOW_DEBUG_LOG = false;

    // The one live performer of the battle, or none.
    static MagicPerformer* Instance;

    eng::Ref<eng::LightningBolt> lightningBolt;
    eng::Ref<BattleScene> scene;
    eng::Ref<eng::Transform> effectLayer;

    MagicPerformer() = default;
    MagicPerformer(const MagicPerformer& o) : ComponentT(o), lightningBolt(o.lightningBolt) {}
    ~MagicPerformer() override;

    void onCreate() override;
    void onStart() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // ---- one operation per spell type; a null target means the caster's target. Each answers the
    // seconds its presentation needs.
    virtual float performFireball(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performToxicCloud(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performIcicle(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performChainLightning(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performArrowRain(MonsterSprite* caster, Magic* magic);
    virtual float performDevourSoul(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performCurse(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performWeaken(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performSlow(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performConfusion(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performParalyze(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performChaos(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performHeal(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performRejuvenation(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performMassHeal(MonsterSprite* caster, Magic* magic);
    virtual float performDispel(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performStoneSkin(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performHaste(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performAttackUp(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performMagicProtection(MonsterSprite* caster, Magic* magic, MonsterSprite* target);
    virtual float performMagicShield(MonsterSprite* caster, Magic* magic, MonsterSprite* target);

    // The points of one cast: the spell's power (its range power when it has one) times a random
    // factor in 0.8..1.2 (1 for the spells whose points are a percent chance) times the caster's
    // power factor for the spell's kind, rounded, at least 1.
    static int decideEffectPts(const Magic* magic, MonsterSprite* caster);
    // Rolls the points now and answers them; after delay seconds the target takes them as magical
    // damage from the caster, then the callback runs. Nothing lands when either has gone.
    int hurtMonsterWithDelay(float delay, MonsterSprite* caster, const Magic* magic, MonsterSprite* target,
                             std::function<void()> callback = {});
    bool _checkRoutine(MonsterSprite* caster, const Magic* magic, MonsterSprite* target, bool bSkipCheckTarget);
    static MonsterSprite* getCasterTargetMs(MonsterSprite* caster);

    // Loads the particle template and puts it under the effect layer at pos (sorting order 30,000
    // with bSetSortingOrder, mirrored with bRevertDir), then hands it to the callback; the sound,
    // when given, plays at once. Answers duration.
    float playParticleEffect(const std::string& peName, eng::Vec2 pos, float duration, const std::string& soundName,
                             bool bSetSortingOrder, bool bRevertDir,
                             std::function<void(eng::GameObject*)> callback = {});
    // A fireball from the caster to the target; answers its flight time. The scatter of its end
    // point is drawn at the call, so the flight time never depends on the picture arriving.
    float playFireballAnim(MonsterSprite* caster, MonsterSprite* target);
    // The older fireball picture, turned along its flight and ending in a flash; no spell uses it.
    float playFireballAnim_org(MonsterSprite* caster, MonsterSprite* target);
    void playLightningAnim(eng::Vec2 fromPos, eng::Vec2 toPos);
    eng::Routine processChainLightning(MonsterSprite* caster, const Magic* magic, float jumpDelay,
                                       MonsterSprite* target);

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);

private:
    // The fireball's start, end and flight time, drawn at the call.
    struct Flight {
        eng::Vec2 start, end;
        float duration = 0;
    };
    static Flight fireballFlight(MonsterSprite* caster, MonsterSprite* target);
    // After 0.6 s, when the target is alive and can take it: the effect with the points (x 10 for
    // rates) rolled then, and its presentation.
    float delayedStatusSpell(MonsterSprite* caster, Magic* magic, MonsterSprite* target, Effect::Type effectType, bool bRate,
                             bool bPositive, bool bEffectSound, std::function<void(MonsterSprite*)> show);
    void launchCloud(eng::GameObject* cloud, MonsterSpriteRef caster, std::shared_ptr<const Magic> magic,
                     MonsterSpriteRef target);
};
