/*
 * Carries out the spells of a battle: a perform method settles the target, checks the cast, starts
 * the visuals and returns a duration, while the damage, healing or effect often lands later in a
 * delayed step. Single-target spells fall back to the caster's own target when none is given. The
 * strength of a spell comes from decideEffectPts, rolled at the cast or at the landing depending
 * on the spell. Delayed steps keep refs to the monsters and test them again when they run, since a
 * monster can be gone by then.
 */
#include "game/combat/MagicPerformer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/log.hpp"
#include "engine/render/lightning_bolt.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tween.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/combat/PerformerSupport.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsGeometry.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsResources.hpp"

MagicPerformer* MagicPerformer::Instance = nullptr;

namespace {

using E = Effect::Type;

// Halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14.
int roundEven(double v) { return static_cast<int>(eng::roundHalfEven(v)); }

// Delayed steps that still read the spell capture this shared pointer instead of the raw Magic
// pointer they were called with.
std::shared_ptr<const Magic> hold(const Magic* magic, MonsterSprite* caster) { return performer::hold(magic, caster); }

// The target's position raised by half its drawn height: where a spell meets it.
eng::Vec2 hitPoint(const MonsterSprite* target) {
    const eng::Vec2 p = target->getCenterPosition();
    return {p.x, p.y + target->getSpriteActualSize().y / 2};
}

// Each axis has its own draw, so the result lies in a square of side 2 * off around the point, not
// in a circle.
eng::Vec2 scatter(eng::Vec2 p, float off) {
    const float x = MyUtils::randomWithin(-off, off);
    const float y = MyUtils::randomWithin(-off, off);
    return {p.x + x, p.y + y};
}

// The null test comes first, so callers may pass the result of a ref directly. Delayed steps ask
// this again at the landing, because the target may have died since the cast.
bool aliveAndAble(const MonsterSprite* target, E type) {
    return target && target->isAlive() && Effect::isAbleToAffectTarget(type, target);
}

// The chosen target first, then the others in a random order.
std::vector<MonsterSprite*> chosenFirst(std::vector<MonsterSprite*> candidates, MonsterSprite* target) {
    // Taking the target out first keeps it from appearing twice. It is put in front even if the
    // candidates did not contain it, so the result has at least one entry: {A, B, T} with target T
    // becomes T followed by A and B in some order.
    std::erase(candidates, target);
    performer::shuffle(candidates);
    candidates.insert(candidates.begin(), target);
    return candidates;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

MagicPerformer::~MagicPerformer() {
    // Instance is cleared only by the object it points to, so the end of another performer does
    // not unset the one in use.
    if (Instance == this) Instance = nullptr;
}

void MagicPerformer::onCreate() { performer::claim(Instance, this); }

void MagicPerformer::visitRefs(const eng::RefVisitor& v) { v(lightningBolt); }

void MagicPerformer::onStart() { performer::attach(scene, effectLayer); }

void MagicPerformer::log(std::string_view text) { MyUtils::log(text); }
void MagicPerformer::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void MagicPerformer::logError(std::string_view text) { MyUtils::logError(text); }

// ---------------------------------------------------------------- shared rules

int MagicPerformer::decideEffectPts(const Magic* magic, MonsterSprite* caster) {
    // Without a spell the result is the same 1 that is the lower limit below.
    if (!magic) return 1;
    const int power = magic->bHaveEffectRange ? magic->getActualEffectByRange() : magic->getActualEffectPts();
    // A spell based on chance keeps the factor 1, so its points are not varied here; callers such
    // as performParalyze hand them to MyUtils::chance, which makes the roll.
    const float randomFactor = magic->isBasedOnChance() ? 1.0f : GameManager::getRandomFactor();
    const float powerFactor = caster ? caster->getExtraMagicPowerFactor(*magic) : 1.0f;
    // Two number-to-text conversions per cast: the line is put together only when shown.
    if (eng::Log::infoEnabled())
        log("[decideEffectPts] caster: " + (caster ? caster->getName() : std::string("null")) +
            ", magic: " + Magic::typeName(magic->type) + ", powerFactor: " + std::to_string(powerFactor) +
            ", randomFactor: " + std::to_string(randomFactor) + ", power: " + std::to_string(power));
    // Rounded once, after all factors are multiplied, and never below 1. Power 10 with a random
    // factor of 1.25 and a power factor of 1 gives 12.5 and so 12; power 1 with a random factor of
    // 0.5 would round to 0 and is raised to 1.
    return std::max(1, roundEven(randomFactor * static_cast<float>(power) * powerFactor));
}

int MagicPerformer::hurtMonsterWithDelay(float delay, MonsterSprite* caster, const Magic* magic,
                                         MonsterSprite* target, std::function<void()> callback) {
    // The points are settled now and returned, so a caller can use the same number before the hit
    // lands, as launchCloud does for the poison. The spell is not read again later, which is why a
    // raw pointer is enough here.
    const int pts = decideEffectPts(magic, caster);
    MonsterSpriteRef casterRef(caster), targetRef(target);
    MyUtils::delayProcess(delay, [casterRef, targetRef, pts, callback = std::move(callback)] {
        MonsterSprite* c = casterRef.get();
        MonsterSprite* t = targetRef.get();
        // Both monsters must still be there; otherwise neither the hurt nor the callback runs.
        if (!c || !t) return;
        t->hurt(0, pts, c);
        if (callback) callback();
    });
    return pts;
}

bool MagicPerformer::_checkRoutine(MonsterSprite* caster, const Magic* magic, MonsterSprite* target,
                                   bool bSkipCheckTarget) {
    // Caster and spell are required for every cast that comes through here, also for those without
    // a target, since the callers use both right after a true result.
    if (!caster || !magic) {
        logWarning("caster or magic is null! caster: " + (caster ? caster->ToString() : std::string("null")) +
                   ", magic: " + (magic ? magic->ToString() : std::string("null")));
        return false;
    }
    if (!bSkipCheckTarget && !target) {
        logWarning("there is no target!");
        return false;
    }
    // bSkipCheckTarget skips only the null test above. This question is still asked for spells
    // without a target, and then with a null target.
    if (!magic->isAbleToAffectTarget(target)) {
        logWarning("the magic cannot affect target! " + Magic::typeName(magic->type));
        return false;
    }
    return true;
}

MonsterSprite* MagicPerformer::getCasterTargetMs(MonsterSprite* caster) {
    if (!caster) return nullptr;
    // The cast gives null when the caster's target is not a monster, and _checkRoutine then
    // refuses the cast just as it does for no target.
    return dynamic_cast<MonsterSprite*>(caster->targetObj.get());
}

// ---------------------------------------------------------------- presentation helpers

float MagicPerformer::playParticleEffect(const std::string& peName, eng::Vec2 pos, float duration,
                                         const std::string& soundName, bool bSetSortingOrder, bool bRevertDir,
                                         std::function<void(eng::GameObject*)> callback) {
    // An empty name means sound only. With a name, the object is made when the template arrives,
    // so the callback is the only way to reach it, and it does not run if the load fails or the
    // performer is gone.
    if (!peName.empty()) {
        eng::Ref<MagicPerformer> self(this);
        MyUtils::loadTemplateFromParticleEffects(
            peName, [self, peName, pos, bSetSortingOrder, bRevertDir, callback](const eng::GameObject* proto) {
                MagicPerformer* mp = self.get();
                if (!mp) return;
                if (!proto) {
                    logWarning("cannot load the particle effect: " + peName);
                    return;
                }
                eng::GameObject* go = eng::instantiate(*proto, mp->effectLayer.get());
                go->setName(peName);
                if (bSetSortingOrder) MyUtils::setSortingOrder(go, 30000, true);
                eng::Transform& t = go->transform();
                // Only x and y are replaced; the depth stays the one the template came with.
                t.localPosition = {pos.x, pos.y, t.localPosition.z};
                if (bRevertDir) MyUtils::revertDirection(go);
                if (callback) callback(go);
            });
    }
    // The sound does not wait for the template. The duration is handed back unchanged and is not
    // applied to the object, so ending the effect is up to the callback or the template.
    if (!soundName.empty()) SoundManager::play(soundName);
    return duration;
}

MagicPerformer::Flight MagicPerformer::fireballFlight(MonsterSprite* caster, MonsterSprite* target) {
    Flight f;
    f.start = caster->getCenterPosition();
    // The scattered end point is drawn once and kept in the Flight, so the ball and the explosion
    // meet at the same place.
    f.end = scatter(hitPoint(target), HIT_POS_OFFSET);
    // The time grows with the distance: 7 units take 0.5 and 14 units take 1.0.
    f.duration = 0.5f * (f.end - f.start).length() / 7.0f;
    return f;
}

float MagicPerformer::playFireballAnim(MonsterSprite* caster, MonsterSprite* target) {
    if (!caster || !target) return 0;
    // One flight serves both the animation and the return value, which performFireball uses as the
    // delay of the damage. A second call would draw another end point and so another duration.
    const Flight f = fireballFlight(caster, target);
    eng::Ref<BattleScene> sceneRef = scene;
    // The flight and the scene ref are captured by value because the callback may run after this
    // method has returned.
    playParticleEffect("pe_fireball", f.start, f.duration, {}, true, false, [f, sceneRef](eng::GameObject* ball) {
        eng::Ref<eng::GameObject> ballRef(ball);
        eng::tw::move(ball->transform(), eng::Vec3(f.end), f.duration)
            .ease(eng::Ease::Linear)
            .onComplete([f, sceneRef, ballRef] {
                if (BattleScene* bs = sceneRef.get()) bs->playExplosionEffect(f.end, true);
                SoundManager::play("explosion_sound");
                if (eng::GameObject* b = ballRef.get()) Fade::OutAndDestroy(b, 0.1f);
            });
    });
    return f.duration;
}

// Another form of the fireball, with the same flight: it loads its own ball, turns it along the
// path and, at the end, replaces it with a flash. It plays no sound and does not use the scene's
// explosion.
float MagicPerformer::playFireballAnim_org(MonsterSprite* caster, MonsterSprite* target) {
    if (!caster || !target) return 0;
    const Flight f = fireballFlight(caster, target);
    eng::Ref<MagicPerformer> self(this);
    MyUtils::loadTemplateAsync(
        "fireball",
        [self, f](const eng::GameObject* proto) {
            MagicPerformer* mp = self.get();
            if (!mp || !proto) return;
            eng::GameObject* ball = eng::instantiate(*proto, mp->effectLayer.get());
            ball->setName("Fireball");
            MyUtils::setSortingOrder(ball, 30000, true);
            eng::Transform& t = ball->transform();
            t.localPosition = eng::Vec3(f.start);
            // The angle is taken from start to end once; it holds for the whole flight because the
            // path is straight.
            t.localRotationZ = MyUtils::getAngle(f.start, f.end);
            eng::Ref<eng::GameObject> ballRef(ball);
            eng::tw::move(t, eng::Vec3(f.end), f.duration).ease(eng::Ease::Linear).onComplete([self, ballRef, f] {
                // The ball is removed before the flash is requested, so it does not hang at the
                // end point while the flash template loads.
                if (eng::GameObject* b = ballRef.get()) eng::destroy(b);
                MyUtils::loadTemplateFromCartoonFlash("FlashFX3_0", [self, f](const eng::GameObject* flash) {
                    MagicPerformer* p = self.get();
                    if (!p || !flash) return;
                    eng::GameObject* go = eng::instantiate(*flash, p->effectLayer.get());
                    go->transform().localPosition = eng::Vec3(f.end);
                    MyUtils::setSortingOrder(go, 30000);
                });
            });
        },
        "Anim");
    return f.duration;
}

void MagicPerformer::playLightningAnim(eng::Vec2 fromPos, eng::Vec2 toPos) {
    if (eng::LightningBolt* bolt = lightningBolt.get()) bolt->trigger(fromPos, toPos);
}

// ---------------------------------------------------------------- destructive spells

float MagicPerformer::performFireball(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return DEFAULT_DURATION;
    // The animation goes first because its duration sets when the damage lands; with 0.5 of
    // flight, the target is hurt 0.5 after the cast.
    const float duration = playFireballAnim(caster, target);
    magic->playSoundEffect();
    hurtMonsterWithDelay(duration, caster, magic, target);
    return duration;
}

float MagicPerformer::performToxicCloud(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    constexpr float T0 = 0.8f;
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return T0;
    magic->playSoundEffect();
    eng::Ref<MagicPerformer> self(this);
    MonsterSpriteRef casterRef(caster), targetRef(target);
    // The cloud is launched only once its template is there, so the spell and both monsters have
    // to be kept past the end of this method.
    std::shared_ptr<const Magic> held = hold(magic, caster);
    MyUtils::loadTemplateAsync(
        "toxic_cloud",
        [self, casterRef, targetRef, held](const eng::GameObject* proto) {
            MagicPerformer* mp = self.get();
            if (!mp || !proto) return;
            eng::GameObject* cloud = eng::instantiate(*proto, mp->effectLayer.get());
            cloud->setName("Toxic Cloud");
            MyUtils::setSortingOrder(cloud, 30000, true);
            mp->launchCloud(cloud, casterRef, held, targetRef);
        },
        "Anim");
    // A fixed time, whatever the distance; launchCloud works out the real flight time by itself.
    return T0;
}

void MagicPerformer::launchCloud(eng::GameObject* cloud, MonsterSpriteRef casterRef, std::shared_ptr<const Magic> magic,
                                 MonsterSpriteRef targetRef) {
    MonsterSprite* caster = casterRef.get();
    MonsterSprite* target = targetRef.get();
    if (!caster || !target) {
        // A monster can vanish while the template loads. The cloud has no tween or fade yet that
        // would take it away, so it is destroyed here.
        eng::destroy(cloud);
        return;
    }
    const eng::Vec2 start = caster->getCenterPosition();
    const eng::Vec2 tp = target->getCenterPosition();
    // Measured before the scale tween starts, so the shift follows the cloud's initial width. With
    // a width of 2, a caster at x = 1 and a target at x = 5, the cloud aims at 5 - 0.2 = 4.8,
    // before the random offset.
    const float width = MyUtils::getSpriteActualSize(cloud, true).x;
    // The cloud stops a little short of the target, on the caster's side.
    const float shift = tp.x > start.x ? -0.1f * width : 0.1f * width;
    const float ox = MyUtils::randomWithin(-0.2f, 0.2f);
    const float oy = MyUtils::randomWithin(-0.2f, 0.2f);
    const eng::Vec2 end{tp.x + shift + ox, tp.y + target->getSpriteActualSize().y / 2 + oy};
    // A distance of 10 takes 0.8, the same time that performToxicCloud returns.
    const float flight = 0.8f * (end - start).length() / 10.0f;

    eng::Transform& t = cloud->transform();
    t.localPosition = eng::Vec3(start);
    eng::tw::move(t, eng::Vec3(end), flight).ease(eng::Ease::Linear);
    eng::tw::scale(t, 1.7f * t.localScale.y, flight).ease(eng::Ease::Linear);
    // This slow fade lasts 0.7 longer than the flight; when the hit lands, the callback below
    // starts the quick fade that also destroys the cloud.
    Fade::Out(cloud, flight + 0.7f);

    eng::Ref<eng::GameObject> cloudRef(cloud);
    // The hit is rolled now; the poison of the same points is in place before it lands.
    const int pts = hurtMonsterWithDelay(flight, caster, magic.get(), target, [cloudRef, targetRef] {
        SoundManager::play("effect/poisoned_sound");
        if (eng::GameObject* c = cloudRef.get()) Fade::OutAndDestroy(c, 0.1f);
        if (MonsterSprite* hit = targetRef.get()) hit->playPoisonedEffect();
    });
    // Uses the points returned for the hit, so damage and poison have the same strength. A dead
    // target or one the effect cannot touch still gets the hit scheduled, but no poison.
    if (aliveAndAble(target, E::Poisoned)) target->affectEffect(E::Poisoned, magic->rounds, pts, 0, 0, caster, false);
}

float MagicPerformer::performIcicle(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    constexpr float D = 0.3f;
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return D;
    BattleScene* bs = scene.get();
    // Without a scene the candidates are empty, and the spell still strikes the chosen target.
    std::vector<MonsterSprite*> list =
        chosenFirst(bs ? performer::distinct(bs->getAttackableHostileTargetsWithin(caster, magic->range, nullptr))
                       : std::vector<MonsterSprite*>{},
                    target);
    // Cuts the list without ever lengthening it: 3 monsters with a target number of 5 stay 3, and
    // a target number of 0 or less still leaves the chosen one, which is in front.
    list.resize(std::min(list.size(), size_t(std::max(1, magic->targetNumber))));
    std::vector<MonsterSpriteRef> hit;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->playIcicleEffect(D, i == 0);
        hit.emplace_back(list[i]);
    }
    eng::Ref<MagicPerformer> self(this);
    MonsterSpriteRef casterRef(caster);
    std::shared_ptr<const Magic> held = hold(magic, caster);
    // Two waits of D follow each other, one here and one in hurtMonsterWithDelay, so the damage
    // comes about 0.6 after the cast. The points are rolled in the second step, separately for
    // each target.
    MyUtils::delayProcess(D, [self, casterRef, held, hit] {
        MagicPerformer* mp = self.get();
        if (!mp) return;
        for (const MonsterSpriteRef& r : hit)
            if (MonsterSprite* t = r.get()) mp->hurtMonsterWithDelay(D, casterRef.get(), held.get(), t);
    });
    return D;
}

float MagicPerformer::performChainLightning(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    if (!target) target = getCasterTargetMs(caster);
    // All three pointers are tested here because the lines below and the routine read them without
    // a further check.
    if (!caster || !magic || !target) {
        logWarning("there is no target!");
        return 0.1f;
    }
    // In floating point: a target number of 0 makes one hit and never waits.
    const float jumpDelay = 0.1f / static_cast<float>(magic->targetNumber);
    // With 4 targets the delay is 0.025, and the three waits between the four hits add up to
    // 0.075, within the 0.1 returned.
    startRoutine(processChainLightning(caster, magic, jumpDelay, target));
    return 0.1f;
}

// Everything needed from the raw caster and spell pointers is read before the first co_await.
// After that the loop works with copied numbers and with refs, as either monster may be gone when
// the routine resumes. Keep new reads of the spell above the loop.
eng::Routine MagicPerformer::processChainLightning(MonsterSprite* caster, const Magic* magic, float jumpDelay,
                                                   MonsterSprite* target) {
    const int max = magic->targetNumber;
    BattleScene* bs = scene.get();
    std::vector<MonsterSpriteRef> chain;
    for (MonsterSprite* ms :
         chosenFirst(bs ? performer::distinct(bs->getAttackableHostileTargetsWithin(caster, magic->range, nullptr))
                        : std::vector<MonsterSprite*>{},
                     target))
        chain.emplace_back(ms);
    // One roll serves the whole chain, so the hits differ only by the jump factor.
    const int pts = decideEffectPts(magic, caster);
    const double jumpFactor = static_cast<double>(magic->effect2) / 100.0;
    SoundManager::play("magic/lightning_sound");
    MonsterSpriteRef casterRef(caster);
    eng::Vec2 from = caster->getCenterPosition();
    for (size_t k = 0; k < chain.size(); ++k) {
        // Asked again on each jump: once the caster is gone the chain ends, since the hurt is
        // dealt in its name.
        MonsterSprite* c = casterRef.get();
        if (!c) co_return;
        // A monster gone from the field is passed over; the bolt goes on from where it stood.
        if (MonsterSprite* t = chain[k].get()) {
            const eng::Vec2 to = t->getCenterPosition();
            playLightningAnim(from, to);
            // Each place in the chain multiplies the points once more by effect2 percent. With 50
            // points and an effect2 of 80 the hits are 50, 40 and 32; the first is always full, as
            // any factor to the power 0 is 1.
            t->hurt(0, roundEven(std::pow(jumpFactor, double(k)) * pts), c);
            from = to;
        }
        // Counts places in the chain, not hits, so a monster passed over uses up one of them. The
        // test stands before the wait so that the last jump is not followed by an idle delay.
        if (int(k) + 1 >= max) co_return;
        co_await eng::Wait{jumpDelay};
    }
}

float MagicPerformer::performArrowRain(MonsterSprite* caster, Magic* magic) {
    constexpr float D = 0.3f;
    // No single target is chosen: the spell strikes every attackable hostile monster the scene
    // finds in range, so the null test for the target is skipped.
    if (!_checkRoutine(caster, magic, nullptr, true)) return D;
    BattleScene* bs = scene.get();
    const std::vector<MonsterSprite*> list =
        bs ? performer::distinct(bs->getAttackableHostileTargetsWithin(caster, magic->range, nullptr)) : std::vector<MonsterSprite*>{};
    for (MonsterSprite* t : list) {
        const bool playerSide = !t->bEnemy;
        const eng::Vec2 c = t->getCenterPosition();
        eng::GameObject* arrow = eng::create("Arrow", effectLayer.get());
        auto& sr = arrow->add<eng::SpriteRenderer>();
        sr.sprite = MyUtils::getSpriteFromSheet("effect_arrow");
        sr.sortingOrder = 30000;
        eng::Transform& tr = arrow->transform();
        tr.localScale = {0.7f, 0.7f, 1};
        tr.localRotationZ = playerSide ? 135.0f : -135.0f;
        // Arrows come down from above at a slant, from the right onto the player's side and from
        // the left onto the enemy's. For an enemy at (2, 1) the arrow starts at (-5, 8).
        tr.localPosition = eng::Vec3(c + eng::Vec2{playerSide ? 7.0f : -7.0f, 7.0f});
        eng::tw::move(tr, eng::Vec3(scatter(c, HIT_POS_OFFSET)), D).ease(eng::Ease::Linear);
        eng::Ref<eng::GameObject> arrowRef(arrow);
        // The delay equals the arrow's flight time, so damage and arrival fall together. The
        // points are rolled anew for each target.
        hurtMonsterWithDelay(D, caster, magic, t, [arrowRef] {
            if (eng::GameObject* a = arrowRef.get()) Fade::OutAndDestroy(a, 0.1f);
        });
    }
    // Outside the loop, so a volley sounds once, and also when nobody was in range.
    magic->playSoundEffect();
    return D;
}

float MagicPerformer::performDevourSoul(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    constexpr float D = 1.0f;
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return D;
    // The points are not damage here: they are settled at the cast and feed the chance roll that
    // decides, after D, whether the target dies.
    const int pts = decideEffectPts(magic, caster);
    target->playDevourSoulEffect(D, true);
    MonsterSpriteRef casterRef(caster), targetRef(target);
    MyUtils::delayProcess(D, [casterRef, targetRef, pts] {
        MonsterSprite* c = casterRef.get();
        MonsterSprite* t = targetRef.get();
        if (!c || !t || !t->dataobj) return;
        if (!MyUtils::chance(pts)) return;
        // Death comes from setting the hit points to 0 and running the death check with the
        // caster, without going through hurt. Both lines belong together, as the first alone only
        // changes the number.
        t->dataobj->hp = 0;
        t->checkDeadRoutine(c);
    });
    return D;
}

// ---------------------------------------------------------------- status spells

float MagicPerformer::delayedStatusSpell(MonsterSprite* caster, Magic* magic, MonsterSprite* target,
                                         Effect::Type effectType, bool bRate, bool bPositive, bool bEffectSound,
                                         std::function<void(MonsterSprite*)> show) {
    // Shared course of the spells below that raise or lower a value or confuse: the animation
    // starts at once, the effect follows after 0.6, and 1.0 is returned, so the effect is in place
    // before that time is over.
    constexpr float D = 1.0f;
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return D;
    if (bPositive) target->playPositiveMagicAnim(true);
    else if (effectType == E::Confusion) target->playConfusionMagicAnim(true);
    else target->playNegativeMagicAnim(true);
    MonsterSpriteRef casterRef(caster), targetRef(target);
    std::shared_ptr<const Magic> held = hold(magic, caster);
    MyUtils::delayProcess(0.6f, [casterRef, targetRef, held, effectType, bRate, bEffectSound, show] {
        MonsterSprite* c = casterRef.get();
        MonsterSprite* t = targetRef.get();
        // The target is judged at the landing, not at the cast, so one that died or can no longer
        // be affected in between gets neither the effect nor its look.
        if (!c || !t || !aliveAndAble(t, effectType)) return;
        // Rolled only now, so the caster's power factor at the moment of landing counts.
        const int pts = decideEffectPts(held.get(), c);
        // With bRate the points are stored tenfold, so 15 becomes 150.
        t->affectEffect(effectType, held->rounds, bRate ? pts * 10 : pts, 0, 0, c, bEffectSound);
        if (show) show(t);
    });
    return D;
}

float MagicPerformer::performCurse(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    return delayedStatusSpell(caster, magic, target, E::Attack_Down, true, false, true,
                              [](MonsterSprite* t) { t->playAttackDownEffect(); });
}

float MagicPerformer::performWeaken(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    return delayedStatusSpell(caster, magic, target, E::Armor_Down, true, false, true,
                              [](MonsterSprite* t) { t->playWeakenEffect(false); });
}

float MagicPerformer::performSlow(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    return delayedStatusSpell(caster, magic, target, E::Speed_Down, true, false, true,
                              [](MonsterSprite* t) { t->playSpeedDownEffect(); });
}

// Unlike the other spells that share this course, it passes false for bEffectSound.
float MagicPerformer::performConfusion(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    return delayedStatusSpell(caster, magic, target, E::Confusion, true, false, false,
                              [](MonsterSprite* t) { t->playConfusionEffect(true); });
}

// From here on bPositive is true, which picks the positive animation; the effect itself is applied
// in the same way as for the harmful spells.
float MagicPerformer::performStoneSkin(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    return delayedStatusSpell(caster, magic, target, E::Armor_Up, true, true, true,
                              [](MonsterSprite* t) { t->playArmorUpEffect(); });
}

float MagicPerformer::performHaste(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    return delayedStatusSpell(caster, magic, target, E::Speed_Up, true, true, true,
                              [](MonsterSprite* t) { t->playSpeedUpEffect(); });
}

float MagicPerformer::performAttackUp(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    return delayedStatusSpell(caster, magic, target, E::Attack_Up, true, true, true,
                              [](MonsterSprite* t) { t->playAttackUpEffect(); });
}

float MagicPerformer::performParalyze(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    constexpr float D = 1.0f;
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return D;
    target->playParalyzeMagicAnim(true);
    // The roll is made at the cast; the paralysis comes with the spell's flash.
    if (!MyUtils::chance(decideEffectPts(magic, caster))) return D;
    MonsterSpriteRef casterRef(caster), targetRef(target);
    // The number of rounds is all the delayed step needs from the spell, so it is copied and the
    // spell is not held.
    const int rounds = magic->rounds;
    MyUtils::delayProcess(0.7f, [casterRef, targetRef, rounds] {
        MonsterSprite* c = casterRef.get();
        MonsterSprite* t = targetRef.get();
        if (!c || !aliveAndAble(t, E::Paralyzed)) return;
        t->affectEffect(E::Paralyzed, rounds, 0, 0, 0, c, true);
    });
    return D;
}

float MagicPerformer::performChaos(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return 0;
    const int pts = decideEffectPts(magic, caster);
    // Applied at once, without a delay. The state of the target is tested before the roll, so no
    // roll is spent on a target that cannot be affected.
    if (aliveAndAble(target, E::Chaos) && MyUtils::chance(pts))
        target->affectEffect(E::Chaos, magic->rounds, 0, 0, 0, caster, true);
    // The animation plays whether or not the effect took hold, and its own length is returned
    // instead of a constant.
    return target->playChaosEffect(true);
}

float MagicPerformer::performDispel(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return DEFAULT_DURATION;
    const int n = decideEffectPts(magic, caster);
    std::vector<std::shared_ptr<Effect>> picked;
    // Effects are first picked and only then removed, because removing them inside this loop could
    // disturb the list being walked. Each harmful effect has its own roll against the same points,
    // so a cast may take off several or none.
    for (const std::shared_ptr<Effect>& e : std::vector<std::shared_ptr<Effect>>(target->effectList))
        if (e && !e->isPositive() && MyUtils::chance(n)) picked.push_back(e);
    // Each effect taken off also ends, so a devoured monster comes back and its look goes away.
    for (const std::shared_ptr<Effect>& e : picked) {
        // The shared pointer in picked keeps the effect alive after it leaves the monster's list,
        // so it can still be ended on the next line.
        target->removeEffect(e);
        e->unaffect();
    }
    target->playDispelEffect(true);
    return DEFAULT_DURATION;
}

float MagicPerformer::performMagicProtection(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return DEFAULT_DURATION;
    // Stored tenfold like the rates in delayedStatusSpell, while performMagicShield stores its
    // points as they are. In both, the look is shown even if the effect could not be applied.
    if (aliveAndAble(target, E::Magic_Protection))
        target->affectEffect(E::Magic_Protection, magic->rounds, decideEffectPts(magic, caster) * 10, 0, 0, caster,
                             true);
    target->playMagicProtectionEffect(DEFAULT_DURATION, true);
    return DEFAULT_DURATION;
}

float MagicPerformer::performMagicShield(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return DEFAULT_DURATION;
    if (aliveAndAble(target, E::Magic_Shield))
        target->affectEffect(E::Magic_Shield, magic->rounds, decideEffectPts(magic, caster), 0, 0, caster, false);
    target->playMagicShieldEffect(true);
    return DEFAULT_DURATION;
}

// ---------------------------------------------------------------- healing

float MagicPerformer::performHeal(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    constexpr float D = 0.4f;
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return D;
    target->playHealEffect(true);
    MonsterSpriteRef casterRef(caster), targetRef(target);
    std::shared_ptr<const Magic> held = hold(magic, caster);
    // The healing is rolled when it lands, which is why the spell is held. It is dropped if the
    // caster or the target is gone by then.
    MyUtils::delayProcess(D, [casterRef, targetRef, held] {
        MonsterSprite* c = casterRef.get();
        MonsterSprite* t = targetRef.get();
        if (!c || !t) return;
        t->increaseHp(decideEffectPts(held.get(), c));
    });
    return D;
}

float MagicPerformer::performRejuvenation(MonsterSprite* caster, Magic* magic, MonsterSprite* target) {
    constexpr float D = 0.5f;
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, magic, target, false)) return D;
    // One roll feeds both parts: the Revive effect, applied now for the spell's rounds, and the
    // healing after D. The delayed step needs only this number, so the spell is not held.
    const int pts = decideEffectPts(magic, caster);
    if (aliveAndAble(target, E::Revive)) target->affectEffect(E::Revive, magic->rounds, pts, 0, 0, caster, true);
    target->playRejuventationEffect(true);
    MonsterSpriteRef casterRef(caster), targetRef(target);
    MyUtils::delayProcess(D, [casterRef, targetRef, pts] {
        MonsterSprite* c = casterRef.get();
        MonsterSprite* t = targetRef.get();
        if (c && t) t->increaseHp(pts);
    });
    return D;
}

float MagicPerformer::performMassHeal(MonsterSprite* caster, Magic* magic) {
    constexpr float D = 0.4f;
    if (!_checkRoutine(caster, magic, nullptr, true)) return D;
    BattleScene* bs = scene.get();
    std::vector<MonsterSprite*> list =
        bs ? performer::distinct(bs->getFriendsWithin(caster, magic->range, caster)) : std::vector<MonsterSprite*>{};
    // The caster once, at the end, whatever the query answered.
    std::erase(list, caster);
    // With friends {A, caster} or just {A} the list ends as {A, caster}, and a caster with no
    // friends near still heals itself.
    list.push_back(caster);
    std::vector<MonsterSpriteRef> healed;
    for (MonsterSprite* ms : list) {
        ms->playHealEffect(false);
        healed.emplace_back(ms);
    }
    magic->playSoundEffect();
    MonsterSpriteRef casterRef(caster);
    std::shared_ptr<const Magic> held = hold(magic, caster);
    MyUtils::delayProcess(D, [casterRef, healed, held] {
        MonsterSprite* c = casterRef.get();
        if (!c) return;
        // Each monster gets its own roll, so the amounts may differ. If the caster is gone at this
        // point, nobody is healed; a missing friend is only passed over.
        for (const MonsterSpriteRef& r : healed)
            if (MonsterSprite* t = r.get()) t->increaseHp(decideEffectPts(held.get(), c));
    });
    return D;
}
