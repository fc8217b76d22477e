/*
 * Carries out the talents of monsters: damage over waves, boons and curses, and the creation of
 * allies. A perform method checks its arguments, starts the visible part and returns a duration in
 * seconds, while a coroutine or delayed callback does the rest later. Because monsters can vanish
 * during a wait, the delayed part works with a held talent and weak monster references that it
 * resolves again before use. Talents with a particle effect go through loadParticle first, and
 * their later steps run from its callback. The performer is reached through one shared instance
 * and uses the scene and effect layer attached at start.
 */
#include "game/combat/TalentPerformer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/lightning_bolt.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/tween.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MagicPerformer.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/combat/PerformerSupport.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Item.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsResources.hpp"

// Set through claim when the component is created and cleared by the destructor, so it can be null
// before the first and after the last performer.
TalentPerformer* TalentPerformer::Instance = nullptr;

namespace {

using E = Effect::Type;
using Held = std::shared_ptr<const Talent>;
using Refs = std::vector<MonsterSpriteRef>;

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Levels, hit points and damage
// below all use this one rule.
int roundEven(double v) { return static_cast<int>(eng::roundHalfEven(v)); }

// Keeps the order and the duplicates of the list. The weak form is needed wherever the list
// outlives a hit or a wait, since a raw pointer could outlive its monster.
Refs refsOf(const std::vector<MonsterSprite*>& list) {
    Refs out;
    for (MonsterSprite* ms : list) out.emplace_back(ms);
    return out;
}

// The monsters the talent reaches, taken now.
Refs reached(const Held& talent) { return talent ? refsOf(talent->getTargetMonsters()) : Refs{}; }

// The number of waves, hits or copies. A missing talent or a negative count gives 0, so the loops
// built on it simply do not run.
int count(const Held& t) { return t ? std::max(0, t->performCount) : 0; }

// D(f): the caster's physical damage roll; none once the caster is gone.
bool physicalHit(MonsterSprite* caster, MonsterSprite* target, float factor) {
    // The result says that a hit was dealt, not that it did damage. Callers use it to skip the
    // follow-up, and the null test lets them pass resolved references straight in.
    if (!caster || !target) return false;
    target->hurt(caster->decideActualDamage(factor, target), 0, caster);
    return true;
}

eng::Vec2 posOf(const MonsterSprite* ms) { return ms->getCenterPosition(); }

// The object itself is preferred over its children, and among the children the first one found is
// taken. The result is null if there is no system at all, so callers must test it.
eng::ParticleSystem* particlesOf(eng::GameObject* go) {
    if (!go) return nullptr;
    if (auto* ps = go->get<eng::ParticleSystem>()) return ps;
    std::vector<eng::ParticleSystem*> found;
    go->collectInChildren<eng::ParticleSystem>(found, true);
    return found.empty() ? nullptr : found.front();
}

constexpr eng::Color SPRAY_PURPLE = eng::Color::fromBytes(180, 0, 255, 100);

}  // namespace

// ---------------------------------------------------------------- lifecycle

TalentPerformer::~TalentPerformer() {
    // The comparison keeps a performer that is not the registered one from clearing the pointer of
    // the one that is.
    if (Instance == this) Instance = nullptr;
}

void TalentPerformer::onCreate() { performer::claim(Instance, this); }

void TalentPerformer::visitRefs(const eng::RefVisitor& v) { v(lightningBolt); }

// The scene is null until this has run. The methods below test it before each use and carry on
// without the scene's part if it is missing.
void TalentPerformer::onStart() { performer::attach(scene, effectLayer); }

void TalentPerformer::log(std::string_view text) { MyUtils::log(text); }
void TalentPerformer::logWarning(std::string_view text) { MyUtils::logWarning(text); }
void TalentPerformer::logError(std::string_view text) { MyUtils::logError(text); }

// ---------------------------------------------------------------- shared rules

MonsterSprite* TalentPerformer::getCasterTargetMs(MonsterSprite* caster) {
    // The cast gives null when the caster's target is not a monster, which _checkRoutine then
    // reports as a missing target.
    if (!caster) return nullptr;
    return dynamic_cast<MonsterSprite*>(caster->targetObj.get());
}

// The common gate of the perform methods, which must run before they touch the caster or the
// talent. Talents without a target pass true for the last argument; the two strikes pass false and
// so need one. A refusal is logged, and the caller chooses the duration to return.
bool TalentPerformer::_checkRoutine(MonsterSprite* caster, const Talent* talent, MonsterSprite* target,
                                    bool bSkipCheckTarget) {
    if (!caster || !talent) {
        logWarning("caster or magic is null! caster: " + (caster ? caster->ToString() : std::string("null")) +
                   ", magic: " + (talent ? talent->ToString() : std::string("null")));
        return false;
    }
    if (!bSkipCheckTarget && !target) {
        logWarning("there is no target!");
        return false;
    }
    return true;
}

// The magic damage of a talent, with a random factor unless the caller turns it off. It never
// falls below 1: 30 points with a factor of 0.75 give 22.5 and so 22, while 0 points still give 1.
int TalentPerformer::decideEffectPtsByInte(const Talent* talent, bool bRandomize) {
    if (!talent) return 1;
    const float g = bRandomize ? GameManager::getRandomFactor() : 1.0f;
    return std::max(1, roundEven(g * static_cast<float>(talent->getActualEffectPtsByInte())));
}

// A fresh roll on every call, so a caller that asks once per monster gives each monster its own
// number. A reversed pair is logged and the roll is still made.
int TalentPerformer::decideEffectPtsByRange(const Talent* talent) {
    if (!talent) return 1;
    const int lo = talent->getActualEffect(), hi = talent->getActualEffect2();
    if (hi < lo) logWarning("max value is smaller than min value.");
    return std::max(1, MyUtils::randomIntWithin(lo, hi));
}

// The caster's damage is decided without a target and then spread by a random factor. As with the
// other two, the result is at least 1, also for a missing caster or talent.
int TalentPerformer::decideEffectPtsByPhyDamage(MonsterSprite* caster, const Talent* talent) {
    if (!caster || !talent) return 1;
    const float g = GameManager::getRandomFactor();
    return std::max(1, roundEven(g * static_cast<float>(caster->decideActualDamage(talent->getEffectFactor(), nullptr))));
}

// The one place where freezing can be switched off. The routines wait for their interval
// themselves, so their timing does not rest on this call.
void TalentPerformer::freezeTime(float interval) {
    if (DISABLE_FREEZE_TIME) return;
    if (BattleScene* bs = scene.get()) bs->freezeTime(interval);
}

// Centres the view halfway between the two horizontally but at the caster's height, one unit
// higher for an epic target. With the caster at (2, 1) and an epic target at (4, 3) the centre is
// (3, 2). The strike routines undo this with restoreCamera when they end.
void TalentPerformer::focusCamera(MonsterSprite* caster, MonsterSprite* target) {
    BattleScene* bs = scene.get();
    if (!bs || !caster || !target) return;
    const eng::Vec2 a = posOf(caster), b = posOf(target);
    const eng::Vec2 centre{(a.x + b.x) / 2, a.y + (target->isEpic() ? 1.0f : 0.0f)};
    bs->resizeCamera(3, centre, 0, 0.3f);
}

// Only the picture depends on the bolt; without one the storm still does its damage.
void TalentPerformer::playLightningAnim(eng::Vec2 fromPos, eng::Vec2 toPos) {
    if (eng::LightningBolt* bolt = lightningBolt.get()) bolt->trigger(fromPos, toPos);
}

void TalentPerformer::delayProcess(float delay, std::function<void()> callback) {
    MyUtils::delayProcess(delay, std::move(callback));
}

// Loads a particle template, puts a copy on the effect layer and hands it to the callback. The
// callback runs only if the template exists and this performer is still alive, so whatever a
// talent places inside it, damage included, depends on both. Positioning the new object and
// removing it later are up to the callback.
void TalentPerformer::loadParticle(const std::string& name, std::function<void(eng::GameObject*)> then) {
    eng::Ref<TalentPerformer> self(this);
    MyUtils::loadTemplateFromParticleEffects(name, [self, name, then = std::move(then)](const eng::GameObject* proto) {
        TalentPerformer* tp = self.get();
        if (!tp) return;
        if (!proto) {
            logWarning("the particle template is missing: " + name);
            return;
        }
        eng::GameObject* go = eng::instantiate(*proto, tp->effectLayer.get(), false);
        go->setName(name);
        MyUtils::setSortingOrder(go, 30000, true);
        then(go);
    });
}

// For talents whose whole result falls at one moment. The caster must already be checked, since
// its animation starts here. The landing step receives the caster as it is after the delay,
// possibly null, and has to cope with that; the talent it gets is held for it.
void TalentPerformer::castThenLand(MonsterSprite* caster, const Talent* talent, float delay,
                                   std::function<void(MonsterSprite*, const Held&)> land) {
    caster->playCastMagicAnim(true);
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    delayProcess(delay, [casterRef, held, land = std::move(land)] { land(casterRef.get(), held); });
}

// Applies one effect to the monsters still alive, asking for the value separately for each. The
// flag passed last is true for the first living monster and not for index 0: if the first of three
// is gone, the second gets true and the third false. The optional look is shown whatever
// affectEffect returns.
void TalentPerformer::affectEach(const Refs& list, Effect::Type effectType, int rounds,
                                 const std::function<int(MonsterSprite*)>& value, MonsterSprite* source,
                                 const std::function<void(MonsterSprite*)>& show) {
    bool first = true;
    for (const MonsterSpriteRef& r : list) {
        MonsterSprite* ms = r.get();
        if (!ms) continue;
        ms->affectEffect(effectType, rounds, value(ms), 0, 0, source, first);
        if (show) show(ms);
        first = false;
    }
}

// ---------------------------------------------------------------- routines

eng::Routine TalentPerformer::_processHurtEnemies(MonsterSprite* caster, const Talent* talent, float initDelay,
                                                  float interval, bool bMagicDmg, std::string soundName) {
    // Both handles must be made before the first wait, because the raw arguments may be stale once
    // the coroutine resumes. The other routines open the same way for the same reason.
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    co_await eng::Wait{initDelay};
    // Taken once, after the initial delay. All waves strike this same group, so a monster that
    // comes into reach later is not hit.
    const Refs list = reached(held);
    const float t = held ? held->getEffectFactor() : 0;
    for (int w = 0; w < count(held); ++w) {
        MonsterSprite* c = casterRef.get();
        // Each wave walks its own copy: a hit may destroy a tomb and change what the list holds.
        const Refs wave = list;
        for (const MonsterSpriteRef& r : wave) {
            MonsterSprite* ms = r.get();
            if (!ms || !c) continue;
            // Rolled again for each monster in each wave. The same number goes in as physical or
            // as magic damage, depending on the flag.
            const int d = c->decideActualDamage(t, ms);
            if (bMagicDmg) ms->hurt(0, d, c);
            else ms->hurt(d, 0, c);
        }
        if (soundName.empty()) SoundManager::playAttack();
        else SoundManager::play(soundName);
        // Frozen and waited for the same interval. If the caster has died, the remaining waves do
        // no damage but keep their sound and their pace, so the total time stays as announced.
        freezeTime(interval);
        co_await eng::Wait{interval};
    }
    co_await eng::NextFrame{};
}

eng::Routine TalentPerformer::_processFrenzyAttack(MonsterSprite* caster, const Talent* talent, MonsterSprite* target,
                                                   float initDelay, float interval) {
    // Only the blows: performFrenzyAttack has already started the move toward the target, and the
    // initial delay lets that move finish first.
    MonsterSpriteRef casterRef(caster), targetRef(target);
    Held held = performer::hold(talent, caster);
    co_await eng::Wait{initDelay};
    const float t = held ? held->getEffectFactor() : 0;
    for (int i = 0; i < count(held); ++i) {
        MonsterSprite* ms = targetRef.get();
        MonsterSprite* c = casterRef.get();
        // A hit on a target that is gone or down is skipped without waiting.
        if (!ms || !c || !ms->isAttackable()) continue;
        physicalHit(c, ms, t);
        ms->playClawAttackEffect(false);
        ms->playBloodSprayAnim(true);
        SoundManager::playAttack();
        freezeTime(interval);
        co_await eng::Wait{interval};
    }
    // Reached however the loop ended, so the camera and the caster return even if no blow was
    // struck. When the target falls early, the remaining rounds pass at once and the return starts
    // sooner.
    if (BattleScene* bs = scene.get()) bs->restoreCamera(0.3f);
    if (MonsterSprite* c = casterRef.get()) c->moveBack();
}

eng::Routine TalentPerformer::_processHeavyStrike(MonsterSprite* caster, const Talent* talent, MonsterSprite* target) {
    // The second half of the strike, started once the caster has finished backing off.
    MonsterSpriteRef casterRef(caster), targetRef(target);
    Held held = performer::hold(talent, caster);
    BattleScene* bs = scene.get();
    // The target may have fallen while the caster backed off. The camera and the caster must then
    // still be put back, because nothing else does it on this path.
    if (!caster || !target || !target->isAttackable()) {
        if (bs) bs->restoreCamera(0.3f);
        if (caster) caster->moveBack();
        co_return;
    }
    eng::Ref<TalentPerformer> self(this);
    // The rush itself takes 0.1 s; arriving only sets the camera and the freeze. The blow is timed
    // by the wait below and not by the arrival.
    caster->moveTo(
        target,
        [self, casterRef, targetRef] {
            TalentPerformer* tp = self.get();
            if (!tp) return;
            tp->focusCamera(casterRef.get(), targetRef.get());
            tp->freezeTime(0.3f);
        },
        0.1f, eng::Ease::Linear);
    co_await eng::Wait{0.5};
    // Resolved again after the wait. If either monster is gone the blow and the stun are left out,
    // but the return below still happens.
    MonsterSprite* c = casterRef.get();
    MonsterSprite* ms = targetRef.get();
    if (c && ms && held) {
        physicalHit(c, ms, held->getEffectFactor());
        ms->shake(10, {}, 0.2f);
        ms->playBloodSprayAnim(true);
        // Stunned for the talent's rounds, with the second effect value times ten: 25 is passed as
        // 250.
        ms->affectEffect(E::Stunned, held->rounds, held->getActualEffect2() * 10, 0, 0, c, true);
        SoundManager::play("attack/attack_impact_sound");
    }
    co_await eng::Wait{0.2};
    if (BattleScene* b = scene.get()) b->restoreCamera(0.3f);
    if (MonsterSprite* cc = casterRef.get()) cc->moveBack();
}

eng::Routine TalentPerformer::_processWarStomp(MonsterSprite* caster, const Talent* talent) {
    // The jump takes 1 s, the blast shows at 0.9 s, just before the landing, and the hits fall at
    // 1.1 s.
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    if (caster) {
        caster->jumpTo(posOf(caster), 50, 1.0f, {}, true);
        SoundManager::play("jump_sound");
    }
    co_await eng::Wait{0.9};
    if (MonsterSprite* c = casterRef.get()) c->playBlast(0.5f, true);
    co_await eng::Wait{0.2};
    freezeTime(0.3f);
    MonsterSprite* c = casterRef.get();
    // Taken after the landing, so it counts who is in reach then and not who was there at the
    // cast.
    const Refs list = reached(held);
    bool first = true;
    for (const MonsterSpriteRef& r : list) {
        MonsterSprite* ms = r.get();
        // If the caster is gone no hit is dealt, and then neither the bounce nor the paralysis
        // follows. The talent needs no test inside the loop, because without one the list is
        // empty.
        if (!ms || !physicalHit(c, ms, held->getEffectFactor())) continue;
        ms->jumpTo(posOf(ms), 0.5f, 0.2f, {}, true);
        ms->affectEffect(E::Paralyzed, held->rounds, 0, 0, 0, c, first);
        first = false;
    }
    if (held) held->playSoundEffect();
    SoundManager::playAttack();
}

eng::Routine TalentPerformer::_processFireMissile(MonsterSprite* caster, const Talent* talent) {
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    // Fixed at the cast for all the missiles. The early return also keeps the random index below
    // from being drawn on an empty list.
    const Refs list = reached(held);
    if (list.empty()) co_return;
    const int n = count(held);
    for (int i = 0; i < n; ++i) {
        // Any of them, again and again, also one already down: its tomb takes the fire.
        const MonsterSpriteRef r = list[size_t(MyUtils::randomInt(int(list.size())))];
        MonsterSprite* c = casterRef.get();
        MonsterSprite* ms = r.get();
        if (c && ms) {
            MagicPerformer* mp = MagicPerformer::Instance;
            // The flight time comes from the animation, so the damage falls when the fireball
            // arrives. Without a magic performer it is 0 and the damage follows at once.
            const float flight = mp ? mp->playFireballAnim(c, ms) : 0;
            delayProcess(flight, [casterRef, r, held] {
                MonsterSprite* cc = casterRef.get();
                MonsterSprite* t = r.get();
                // The points are rolled on impact, separately for each missile, and a missile
                // whose caster or target has vanished in flight does nothing.
                if (cc && t) t->hurt(0, decideEffectPtsByInte(held.get()), cc);
            });
        }
        // No wait after the last missile: four of them start at 0, 0.2, 0.4 and 0.6 s.
        if (i + 1 < n) co_await eng::Wait{0.2};
    }
}

eng::Routine TalentPerformer::_processLightningStorm(MonsterSprite* caster, const Talent* talent,
                                                     eng::GameObject* cloud) {
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    eng::Ref<eng::GameObject> cloudRef(cloud);
    co_await eng::Wait{1.0};
    // One group for the whole storm, chosen after the first second.
    const Refs list = reached(held);
    const int n = count(held);
    bool paralysisSounded = false;
    for (int w = 0; w < n; ++w) {
        // The storm goes on when its caster has fallen: the bolts come from the cloud.
        MonsterSprite* c = casterRef.get();
        const eng::GameObject* cl = cloudRef.get();
        const Refs wave = list;
        for (const MonsterSpriteRef& r : wave) {
            MonsterSprite* ms = r.get();
            if (!ms) continue;
            // If the cloud has already been removed, the bolt falls from five units above the
            // monster instead.
            const eng::Vec2 from = cl ? eng::Vec2{cl->transform().position().x, cl->transform().position().y}
                                      : posOf(ms) + eng::Vec2{0, 5};
            playLightningAnim(from, posOf(ms));
            ms->hurt(0, decideEffectPtsByInte(held.get()), c);
            // The chance is rolled first, so the effect is only tried on success. The sound flag
            // lasts over all waves and is set only when a paralysis was really taken, so it sounds
            // at most once per storm.
            if (MyUtils::chance(held->getActualEffect2()) &&
                ms->affectEffect(E::Paralyzed, held->rounds, 0, 0, 0, c, !paralysisSounded))
                paralysisSounded = true;
        }
        SoundManager::play("magic/lightning_sound");
        SoundManager::playAttack();
        freezeTime(0.2f);
        // Halfway through, the cloud stops giving off particles while the bolts go on: with five
        // waves this is the third. The object itself is removed later by performLightningStorm.
        if (w == n / 2)
            if (eng::ParticleSystem* ps = particlesOf(cloudRef.get())) ps->stop();
        co_await eng::Wait{0.2};
    }
}

// Heals a share of each monster's own maximum, rolled separately: a roll of 15 on 200 maximum
// points gives 30. The effect lands two seconds after the leaves appear.
eng::Routine TalentPerformer::_processNatureForce(MonsterSprite* caster, const Talent* talent, eng::GameObject* leaves) {
    Held held = performer::hold(talent, caster);
    eng::Ref<eng::GameObject> leavesRef(leaves);
    MonsterSpriteRef casterRef(caster);
    co_await eng::Wait{2.0};
    affectEach(
        reached(held), E::Revive, held->rounds,
        [held](MonsterSprite* ms) {
            return roundEven(double(decideEffectPtsByRange(held.get())) / 100.0 * double(ms->getMaxHp()));
        },
        casterRef.get());
    bool first = true;
    // A second pass is needed for the look, because playReviveEffect wants to know which monster
    // is first and the look callback of affectEach is not told.
    for (const MonsterSpriteRef& r : reached(held))
        if (MonsterSprite* ms = r.get()) {
            ms->playReviveEffect(1.0f, first);
            first = false;
        }
    // The leaves stop falling four seconds after they began; what is still in the air can drift
    // down until performNatureForce removes the object.
    co_await eng::Wait{2.0};
    if (eng::ParticleSystem* ps = particlesOf(leavesRef.get())) ps->stop();
}

eng::Routine TalentPerformer::_processMoonBlade(MonsterSprite* caster, const Talent* talent) {
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    // The front line as it stands at the cast, in increasing column order.
    const Refs list = reached(held);
    co_await eng::Wait{0.05};
    for (const MonsterSpriteRef& r : list) {
        MonsterSprite* ms = r.get();
        MonsterSprite* c = casterRef.get();
        // A monster that is gone or down is not struck, but its wait below is still spent, so the
        // blows keep their steady rhythm along the line.
        if (ms && c && ms->isAttackable()) {
            physicalHit(c, ms, held->getEffectFactor());
            ms->jumpTo(posOf(ms), 0.5f, 0.2f, {}, true);
            SoundManager::playAttack();
            freezeTime(0.15f);
        }
        co_await eng::Wait{0.15};
    }
}

// A front that starts at the caster and runs ten steps of 0.7 units the way the caster faces, 7
// units in half a second. A monster is hit when the front reaches or passes it.
eng::Routine TalentPerformer::_processShockWave(MonsterSprite* caster, const Talent* talent,
                                                std::vector<MonsterSprite*> list) {
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    Refs waiting = refsOf(list);
    // At most the first three of the list are hit, so the order in which the caller passes them
    // matters.
    if (waiting.size() > 3) waiting.resize(3);
    if (!caster) co_return;
    const eng::Vec2 origin = posOf(caster);
    const float dir = caster->bRevertDir ? -1.0f : 1.0f;
    for (int i = 1; i <= 10; ++i) {
        const float x = origin.x + dir * 0.7f * float(i);
        for (MonsterSpriteRef& r : waiting) {
            MonsterSprite* ms = r.get();
            // Positive while the monster is still ahead of the front, in either direction. Facing
            // left from x = 0, a monster at -1.5 is still ahead at step 2 (front at -1.4) and is
            // struck at step 3 (front at -2.1).
            if (!ms || (posOf(ms).x - x) * dir > 0) continue;
            physicalHit(casterRef.get(), ms, held->getEffectFactor());
            // Clearing the reference strikes the monster off the list; otherwise every later step
            // would hit it again.
            r.reset();
        }
        co_await eng::Wait{0.05};
    }
}

// ---------------------------------------------------------------- the talents

void TalentPerformer::breatheInFront(MonsterSprite* caster, const Talent* talent, const std::string& name,
                                     float initDelay, float interval, eng::Vec2 pos, eng::Vec2 scale,
                                     std::function<void(MonsterSprite*, const Held&)> then) {
    // Shared opening of the breath and the sonic wave: the particles are placed in front of the
    // caster, the talent's extra step runs, and the damage waves start. All of it waits for the
    // template to load.
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    eng::Ref<TalentPerformer> self(this);
    loadParticle(name, [self, casterRef, held, initDelay, interval, pos, scale, then](eng::GameObject* effect) {
        TalentPerformer* tp = self.get();
        MonsterSprite* c = casterRef.get();
        if (!tp || !c) {
            // The particle object already exists at this point, so it has to be removed when there
            // is no caster left to carry it.
            eng::destroy(effect);
            return;
        }
        // Moved from the performer's layer to the caster's own, so that the position below is
        // relative to the caster.
        effect->transform().setParent(c->effectLayer.get(), false);
        eng::Transform& t = effect->transform();
        // Facing left it is mirrored: in the plane, that is the turn about the vertical axis.
        const float dir = c->bRevertDir ? -1.0f : 1.0f;
        // An offset of 0.9 becomes -0.9 when facing left, and the horizontal scale changes sign
        // with it. The vertical values stay as they are.
        t.localPosition = {dir * pos.x, pos.y, 0};
        t.localScale = {dir * scale.x, scale.y, 1};
        // Runs before the waves start, so what it applies at once is in place when the first
        // damage is decided.
        if (then) then(c, held);
        held->playSoundEffect();
        // The routine makes its own handles from these pointers, so passing the held talent's raw
        // pointer is enough. The false makes the damage physical.
        tp->startRoutine(tp->_processHurtEnemies(c, held.get(), initDelay, interval, false, {}));
    });
}

float TalentPerformer::performFireBreathing(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 0;
    const float initDelay = 0.4f, interval = 0.2f;
    breatheInFront(caster, talent, "pe_fire_breathing", initDelay, interval, {0.9f, 0.57f}, {1, 1},
                   [](MonsterSprite* c, const Held& held) {
                       // The breath weakens the caster itself, whoever it reaches.
                       c->affectEffect(E::Armor_Down, held->rounds, held->getActualEffect2() * 10, 0, 0, nullptr, true);
                       // Both penalties use the second effect value times ten and the same rounds.
                       // No monster is given as their source.
                       c->affectEffect(E::Speed_Down, held->rounds, held->getActualEffect2() * 10, 0, 0, nullptr, true);
                   });
    // The routine waits once per wave, the last one included: three waves give 0.4 + 3 × 0.2 = 1
    // s.
    return initDelay + interval * float(std::max(0, talent->performCount));
}

float TalentPerformer::performSonicWave(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 0;
    const float initDelay = 0.2f, interval = 0.2f;
    breatheInFront(caster, talent, "pe_sonic_wave", initDelay, interval, {2.2f, 0.9f}, {1, 5},
                   [](MonsterSprite* c, const Held& held) {
                       MonsterSpriteRef casterRef(c);
                       // The same 0.2 s as the initial delay, so the armour loss comes at about
                       // the time of the first wave. The monsters are looked up separately for it.
                       delayProcess(0.2f, [casterRef, held] {
                           affectEach(reached(held), E::Armor_Down, held->rounds,
                                      [held](MonsterSprite*) { return held->getActualEffect2() * 10; },
                                      casterRef.get());
                       });
                   });
    return initDelay + interval * float(std::max(0, talent->performCount));
}

float TalentPerformer::performWarStomp(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 0;
    startRoutine(_processWarStomp(caster, talent));
    // Just beyond the 1.1 s at which the routine deals its hits.
    return 1.2f;
}

float TalentPerformer::performFrenzyAttack(MonsterSprite* caster, Talent* talent, MonsterSprite* target) {
    constexpr float FAILED = 0.03f, MOVE = 0.2f, INTERVAL = 0.2f;
    // The fallback has to come before the check, which would otherwise refuse a cast that relies
    // on the caster's current target.
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, talent, target, false)) return FAILED;
    // Both are known to be non-null here. A target out of close reach costs only the short failure
    // time, and neither a move nor a camera change has been started yet.
    if (!caster->isNearbyAttackable(target)) {
        logWarning("there is no target monster!");
        return FAILED;
    }
    eng::Ref<TalentPerformer> self(this);
    MonsterSpriteRef casterRef(caster), targetRef(target);
    caster->moveTo(
        target,
        [self, casterRef, targetRef] {
            if (TalentPerformer* tp = self.get()) tp->focusCamera(casterRef.get(), targetRef.get());
        },
        MOVE, eng::Ease::Linear);
    // The first blow falls at 0.6 s: the move takes 0.2 s and the other 0.4 s leave the camera
    // time to settle.
    startRoutine(_processFrenzyAttack(caster, talent, target, MOVE + 0.4f, INTERVAL));
    // Approach and return count 0.6 s each: five blows give 5 × 0.2 + 2 × 0.6 = 2.2 s.
    return INTERVAL * float(std::max(0, talent->performCount)) + 2 * (MOVE + 0.4f);
}

float TalentPerformer::performHeavyStrike(MonsterSprite* caster, Talent* talent, MonsterSprite* target) {
    constexpr float FAILED = 0.03f, BACK_OFF = 1.0f;
    if (!target) target = getCasterTargetMs(caster);
    if (!_checkRoutine(caster, talent, target, false)) return FAILED;
    if (!caster->isNearbyAttackable(target)) {
        logWarning("there is no target monster!");
        return FAILED;
    }
    // Always toward the left of the screen, whichever way the caster faces.
    const eng::Vec2 back = posOf(caster) + eng::Vec2{-0.5f, 0};
    eng::Ref<TalentPerformer> self(this);
    MonsterSpriteRef casterRef(caster), targetRef(target);
    Held held = performer::hold(talent, caster);
    // The strike is chained to the end of this move, so the rush always starts from the backed-off
    // position. The target is carried as a weak reference because a full second passes first.
    caster->moveTo(
        back,
        [self, casterRef, targetRef, held] {
            TalentPerformer* tp = self.get();
            if (!tp) return;
            tp->startRoutine(tp->_processHeavyStrike(casterRef.get(), held.get(), targetRef.get()));
        },
        BACK_OFF, eng::Ease::Linear, true);
    // One second to back off, then 0.7 s in the routine until the return begins, which leaves 0.3
    // s for the way back.
    return 2 * BACK_OFF;
}

float TalentPerformer::performTornado(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 0;
    caster->playCastMagicAnim(true);
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    eng::Ref<TalentPerformer> self(this);
    // Taken at the cast, so the tornado stays on this spot if the caster moves while the template
    // loads.
    const eng::Vec2 at = posOf(caster) + eng::Vec2{0, -1};
    loadParticle("pe_tornado", [self, casterRef, held, at](eng::GameObject* tornado) {
        TalentPerformer* tp = self.get();
        if (!tp) return;
        tornado->transform().localPosition = eng::Vec3(at);
        if (BattleScene* bs = tp->scene.get()) bs->playHurricanEffect();
        held->playSoundEffect();
        // Counted from when the particles appear, not from the cast. The targets are looked up
        // only then.
        delayProcess(3.0f, [self, casterRef, held] {
            TalentPerformer* p = self.get();
            MonsterSprite* c = casterRef.get();
            BattleScene* bs = p ? p->scene.get() : nullptr;
            if (!c || !bs) return;
            // Duplicates are removed so that a monster listed more than once is hit and pushed
            // only once. Weak references are used because a hit or a push can change the board
            // during the loop.
            for (const MonsterSpriteRef& r : refsOf(performer::distinct(bs->getAttackableHostileTargetsWithin(c, held->range, nullptr))))
                if (MonsterSprite* ms = r.get(); ms && physicalHit(c, ms, held->getActualEffectFactor()))
                    ms->moveToEmptyPosition(3);
        });
    });
    return 3.5f;
}

float TalentPerformer::performLightningStorm(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 0;
    caster->playCastMagicAnim(true);
    // Five waves give 4 s. The routine strikes its five between 1 and 2 s, so the cloud outlives
    // its last bolt by a good margin.
    const float wait = 3.0f + 0.2f * float(std::max(0, talent->performCount));
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    eng::Ref<TalentPerformer> self(this);
    const float x = posOf(caster).x;
    loadParticle("pe_storm_cloud", [self, casterRef, held, x, wait](eng::GameObject* cloud) {
        TalentPerformer* tp = self.get();
        if (!tp) return;
        eng::Transform& t = cloud->transform();
        // Only the horizontal position follows the caster; height and depth stay as the template
        // has them.
        t.localPosition = {x, t.localPosition.y, t.localPosition.z};
        // Weak, because the cloud may already be gone when its time is up.
        eng::Ref<eng::GameObject> cloudRef(cloud);
        delayProcess(wait, [cloudRef] {
            if (eng::GameObject* c = cloudRef.get()) eng::destroy(c);
        });
        SoundManager::play("storm_cloud_sound");
        tp->startRoutine(tp->_processLightningStorm(casterRef.get(), held.get(), cloud));
    });
    return wait;
}

float TalentPerformer::performFireMissile(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 0;
    caster->playCastMagicAnim(true);
    startRoutine(_processFireMissile(caster, talent));
    // The launches only: four missiles give 0.8 s, with the last one starting at 0.6 s. Their
    // flight is not added.
    return 0.2f * float(std::max(0, talent->performCount));
}

float TalentPerformer::performGuardian(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 1.2f;
    caster->playCastMagicAnim(true);
    if (BattleScene* bs = scene.get()) bs->showBehindLight(!caster->bEnemy);
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    delayProcess(0.3f, [held] { held->playSoundEffect(); });
    delayProcess(1.2f, [casterRef, held] {
        // Looked up once, so the three boons go to the same monsters.
        const Refs list = reached(held);
        // Called anew for each monster and each boon, so attack, armour and speed can rise by
        // different amounts. A roll of 12 is passed as 120.
        const auto pts = [held](MonsterSprite*) { return decideEffectPtsByRange(held.get()) * 10; };
        affectEach(list, E::Attack_Up, held->rounds, pts, casterRef.get(),
                   [](MonsterSprite* ms) { ms->playAttackUpEffect(); });
        affectEach(list, E::Armor_Up, held->rounds, pts, casterRef.get(),
                   [](MonsterSprite* ms) { ms->playArmorUpEffect(); });
        affectEach(list, E::Speed_Up, held->rounds, pts, casterRef.get(),
                   [](MonsterSprite* ms) { ms->playSpeedUpEffect(); });
    });
    return 1.2f;
}

float TalentPerformer::performNatureForce(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 2;
    caster->playCastMagicAnim(true);
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    eng::Ref<TalentPerformer> self(this);
    loadParticle("pe_falling_leaves", [self, casterRef, held](eng::GameObject* leaves) {
        TalentPerformer* tp = self.get();
        if (!tp) return;
        eng::Ref<eng::GameObject> leavesRef(leaves);
        // Long after the routine has stopped the particles, so the last leaves are not cut off.
        delayProcess(10.0f, [leavesRef] {
            if (eng::GameObject* l = leavesRef.get()) eng::destroy(l);
        });
        held->playSoundEffect();
        tp->startRoutine(tp->_processNatureForce(casterRef.get(), held.get(), leaves));
    });
    return 2;
}

float TalentPerformer::performBansheeHowl(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 1;
    castThenLand(caster, talent, 0.05f, [](MonsterSprite* source, const Held& held) {
        const Refs list = reached(held);
        // The chance is rolled for each living monster. The flag passed to affectEffect follows
        // the place in the list, unlike in affectEach, and the chaos look appears only if the
        // effect was taken.
        for (size_t i = 0; i < list.size(); ++i) {
            MonsterSprite* ms = list[i].get();
            if (!ms || !MyUtils::chance(held->getActualEffect())) continue;
            if (ms->affectEffect(E::Chaos, held->rounds, 0, 0, 0, source, i == 0)) ms->playChaosEffect(false);
        }
    });
    // Written after castThenLand but seen before its result, since the landing step waits 0.05 s.
    caster->playSprayAuraAnimation(SPRAY_PURPLE);
    talent->playSoundEffect();
    return 1;
}

float TalentPerformer::performUndeadLegion(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 3.5f;
    caster->playCastMagicAnim(true);
    BattleScene* bs = scene.get();
    // Cell numbers are kept instead of grid pointers, and the callback fetches the grids again
    // after the wait.
    std::vector<int> cells;
    if (bs)
        for (MyGrid* g : bs->getEmptyGridsWithin(caster, 3)) cells.push_back(g->index());
    // The loop below takes the cells from the front, so shuffling them is what makes the places
    // random.
    performer::shuffle(cells);
    if (bs) bs->playDarkSunEffect(posOf(caster));
    SoundManager::play("magic_conjure_loop_sound");
    MonsterSpriteRef casterRef(caster);
    eng::Ref<TalentPerformer> self(this);
    const int n = std::max(0, talent->performCount);
    // Count and level are fixed at the cast, so the callback needs no held talent. A factor of
    // 0.75 at level 10 gives 7.5 and so 8; a caster without data counts as level 1.
    const int level = roundEven(talent->getActualEffectFactor() * float(caster->dataobj ? caster->dataobj->level : 1));
    delayProcess(3.0f, [self, casterRef, cells, n, level] {
        TalentPerformer* tp = self.get();
        MonsterSprite* c = casterRef.get();
        BattleScene* b = tp ? tp->scene.get() : nullptr;
        if (!c || !b) return;
        const std::vector<MonsterType> undead = Monster::getUndeadTypes();
        bool sounded = false;
        // Ends at the count or at the last cell, whichever comes first, so few free cells mean
        // fewer undead.
        for (int i = 0; i < n && i < int(cells.size()) && !undead.empty(); ++i) {
            MyGrid* g = b->getGrid(cells[size_t(i)]);
            // A cell filled during the three seconds is skipped and not replaced: three wanted and
            // one cell taken leaves two.
            if (!g || g->isOccupied()) continue;
            const MonsterType type = undead[size_t(MyUtils::randomInt(int(undead.size())))];
            if (MonsterSprite* ms = b->createFriend(c, type, level, cells[size_t(i)])) {
                ms->playRiseFromGroundAnimation(1.0f);
                // Played for the first one that really appears, not for a failed attempt.
                if (!sounded) SoundManager::play("undead_sound");
                sounded = true;
            }
        }
    });
    return 3.5f;
}

float TalentPerformer::performShadowWarrior(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 3.5f;
    caster->playCastMagicAnim(true);
    BattleScene* bs = scene.get();
    if (bs) bs->playAbsorbEnergyEffect(posOf(caster));
    SoundManager::play("magic_conjure_loop_sound");
    std::vector<int> cells;
    if (bs)
        for (MyGrid* g : bs->getEmptyGridsWithin(caster, 2)) cells.push_back(g->index());
    performer::shuffle(cells);
    MonsterSpriteRef casterRef(caster);
    Held held = performer::hold(talent, caster);
    eng::Ref<TalentPerformer> self(this);
    // Timed between the conjuring loop and the arrival of the copies at 3 s.
    delayProcess(1.8f, [held] { held->playSoundEffect(); });
    delayProcess(3.0f, [self, casterRef, held, cells] {
        TalentPerformer* tp = self.get();
        MonsterSprite* c = casterRef.get();
        BattleScene* b = tp ? tp->scene.get() : nullptr;
        // The caster's data is read only now, so the copies take its state at the moment they
        // appear and not at the cast.
        if (!c || !b || !c->dataobj) return;
        const Monster& src = *c->dataobj;
        for (int i = 0; i < count(held) && i < int(cells.size()); ++i) {
            MyGrid* g = b->getGrid(cells[size_t(i)]);
            if (!g || g->isOccupied()) continue;
            MonsterSprite* ms = b->createFriend(c, src.type, src.level, cells[size_t(i)]);
            if (!ms || !ms->dataobj) continue;
            Monster& m = *ms->dataobj;
            // createFriend only fixes type and level, so the caster's own attributes are written
            // over those of the new monster. This comes before assignLevel, which then works on
            // the copied attributes.
            m.pCon = src.pCon;
            m.pStr = src.pStr;
            m.pDex = src.pDex;
            m.pInte = src.pInte;
            m.pLuk = src.pLuk;
            m.assignLevel(src.level);
            // A share of the caster's maximum, replacing what the creation and assignLevel left
            // there: a factor of 0.5 on 205 gives 102.5 and so 102. The copy starts at full
            // health.
            m.maxHp = m.hp = roundEven(held->getActualEffectFactor() * float(c->getMaxHp()));
            // The lists are emptied before being filled, so the copy ends up with the caster's
            // equipment, skills and spells and not with a mix. Items are copied because two
            // monsters must not share one object.
            m.clearItems();
            for (const auto& [slot, item] : src.itemDic)
                if (item) m.addItem(slot, item->copy());
            m.clearSkills();
            for (const SkillPtr& s : src.skills) {
                if (!s) continue;
                SkillPtr copy = s->copy();
                // Both links must point to the new monster; a copied skill or spell that kept the
                // caster's would act from the caster's place.
                copy->owner = &m;
                copy->ownerSprite = ms;
                m.skills.push_back(copy);
            }
            m.clearMagics();
            for (const MagicPtr& mg : src.magics) {
                if (!mg) continue;
                MagicPtr copy = mg->copy();
                copy->owner = &m;
                copy->ownerSprite = ms;
                m.magics.push_back(copy);
            }
            // The standing place has to be read before the sprite is put on top of the caster,
            // because the jump below brings it back there. It starts invisible and fades in as it
            // leaps out.
            const eng::Vec2 stand = posOf(ms);
            ms->setOpacity(0);
            ms->fadeIn(1.0f, {});
            ms->setPosition(posOf(c));
            ms->jumpTo(stand, 1, 0.2f, {}, true);
        }
    });
    return 3.5f;
}

float TalentPerformer::performHevenContract(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 3;
    if (BattleScene* bs = scene.get()) bs->playWanderingSpiritsEffect();
    talent->playSoundEffect();
    castThenLand(caster, talent, 3.0f, [](MonsterSprite* source, const Held& held) {
        for (const MonsterSpriteRef& r : reached(held))
            if (MonsterSprite* ms = r.get()) {
                // No roll is made here: every living monster reached gets the effect, its value
                // times ten. The wings are shown in any case.
                ms->affectEffect(E::Resurrectable, held->rounds, held->getActualEffect() * 10, 0, 0, source, false);
                ms->playAngelWingsEffect();
            }
    });
    return 3;
}

float TalentPerformer::performSatanAgreement(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 3;
    if (BattleScene* bs = scene.get()) bs->playFleeingSoulsEffect(posOf(caster));
    talent->playSoundEffect();
    // The chance is fixed at the cast; each reached monster rolls its own.
    const int chance = talent->getActualEffect();
    castThenLand(caster, talent, 3.0f, [chance](MonsterSprite* source, const Held& held) {
        const Refs list = reached(held);
        for (size_t i = 0; i < list.size(); ++i) {
            MonsterSprite* ms = list[i].get();
            if (!ms || !MyUtils::chance(chance)) continue;
            // The mark is shown only on a monster that took the effect.
            if (ms->affectEffect(E::Death_Mark, held->rounds, 0, 0, 0, source, i == 0))
                ms->playParticleEffect("pe_death_mark", {0, 0}, 1.5f, {}, true, true);
        }
    });
    return 3;
}

float TalentPerformer::performKryldeCurse(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 1;
    castThenLand(caster, talent, 0.05f, [](MonsterSprite* source, const Held& held) {
        // One lookup for all three curses, so they fall on the same monsters. The values are
        // rolled for each monster and each curse, as in performGuardian.
        const Refs list = reached(held);
        const auto pts = [held](MonsterSprite*) { return decideEffectPtsByRange(held.get()) * 10; };
        affectEach(list, E::Attack_Down, held->rounds, pts, source, [](MonsterSprite* ms) { ms->playAttackDownEffect(); });
        affectEach(list, E::Armor_Down, held->rounds, pts, source, [](MonsterSprite* ms) { ms->playArmorDownEffect(); });
        affectEach(list, E::Speed_Down, held->rounds, pts, source, [](MonsterSprite* ms) { ms->playSpeedDownEffect(); });
    });
    caster->playSprayAuraAnimation(SPRAY_PURPLE);
    talent->playSoundEffect();
    return 1;
}

float TalentPerformer::performMagicImplosion(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 2.2f;
    if (BattleScene* bs = scene.get()) bs->playMagicImplosionEffect(posOf(caster));
    talent->playSoundEffect();
    castThenLand(caster, talent, 2.0f, [](MonsterSprite* source, const Held& held) {
        // Unlike the lightning storm, the implosion needs its caster: if it falls within the two
        // seconds, nobody is hurt.
        if (!source) return;
        for (const MonsterSpriteRef& r : reached(held))
            if (MonsterSprite* ms = r.get()) ms->hurt(0, decideEffectPtsByInte(held.get()), source);
    });
    return 2.2f;
}

float TalentPerformer::performWhirlwind(MonsterSprite* caster, Talent* talent) {
    const float initDelay = 0.3f, interval = 0.15f;
    if (!_checkRoutine(caster, talent, nullptr, true)) return 0;
    caster->playSwordWhirlEffect();
    Held held = performer::hold(talent, caster);
    held->playSoundEffect();
    // The bleeding is applied at once, before the first slash, and its strength is the damage the
    // caster would do to that monster with the talent's second factor.
    for (const MonsterSpriteRef& r : reached(held))
        if (MonsterSprite* ms = r.get())
            ms->affectEffect(E::Bleeding, held->rounds, caster->decideActualDamage(held->getEffectFactor2(), ms), 0, 0,
                             caster, false);
    // The slashes look up their own targets after 0.3 s, so the group may differ from the one that
    // is bleeding.
    startRoutine(_processHurtEnemies(caster, talent, initDelay, interval, false, "attack/attack_slash_sound"));
    // Three slashes give 0.3 + 0.45 + 0.5 = 1.25 s, the last half second being added after the
    // final wave.
    return initDelay + interval * float(count(held)) + 0.5f;
}

float TalentPerformer::performMoonBlade(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 0;
    caster->playCastMagicAnim(true);
    const eng::Vec2 at = posOf(caster);
    // The wave always runs to the right of the screen.
    if (BattleScene* bs = scene.get()) bs->playSwordWaveEffect(at, at + eng::Vec2{20, 0});
    talent->playSoundEffect();
    startRoutine(_processMoonBlade(caster, talent));
    // A count of four gives 0.65 s, at the routine's 0.15 s per monster after its opening 0.05 s.
    return 0.05f + 0.15f * float(std::max(0, talent->performCount));
}

float TalentPerformer::performFuriousStare(MonsterSprite* caster, Talent* talent) {
    if (!_checkRoutine(caster, talent, nullptr, true)) return 2.5f;
    caster->playFuriousStareEffect();
    talent->playSoundEffect();
    castThenLand(caster, talent, 2.0f, [](MonsterSprite* source, const Held& held) {
        const Refs list = reached(held);
        // Hate carries no strength, so its value is 0, while the distraction uses the talent's
        // value times ten. Both go to the same list, and each call counts its own first monster.
        affectEach(list, E::Hate, held->rounds, [](MonsterSprite*) { return 0; }, source);
        affectEach(list, E::Distracted, held->rounds, [held](MonsterSprite*) { return held->getActualEffect() * 10; },
                   source);
    });
    return 2.5f;
}
