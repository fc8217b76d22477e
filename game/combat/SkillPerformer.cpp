// The skill performer: the rules every skill shares (whom it aims at, the check before it acts, the
// melee strike, the two projectiles) and the single-target skills. The self, area and summoning
// skills are in SkillPerformerArea.cpp.
#include "game/combat/SkillPerformer.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tween_targets.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/combat/PerformerSupport.hpp"
#include "game/combat/SkillPerformerSupport.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtils.hpp"

using skill_performer::canTake;
using skill_performer::E;
using skill_performer::E2;
using skill_performer::F;
using skill_performer::F2;
using skill_performer::R;
using skill_performer::roundInt;
using ET = Effect::Type;

// Filled by claim() when the first performer is created, and emptied again when that same
// performer goes. Code that reads it must expect null before and after.
SkillPerformer* SkillPerformer::Instance = nullptr;

namespace {

// How deep counter strikes are nested right now (they resolve within one call).
int counterStrikeDepth = 0;

// An explicit target wins over the one the caster is aiming at. The result can still be null,
// which is why callers run _checkRoutine on it next.
MonsterSprite* resolveTarget(MonsterSprite* caster, MonsterSprite* target) {
    return target ? target : SkillPerformer::getCasterTargetMs(caster);
}

// A melee skill: resolve, check, strike; the hit runs once the caster has reached its target and
// only while both are still there.
template <class Hit>
float melee(SkillPerformer& sp, MonsterSprite* caster, Skill* skill, MonsterSprite* target, Hit hit,
            float wait = SkillPerformer::DEFAULT_DURATION) {
    // The resolved target replaces the argument before the check, so a skill called without a
    // target passes when its caster is already aiming at a monster.
    target = resolveTarget(caster, target);
    // A refused skill returns the same wait as one that strikes, so the caller cannot tell the two
    // apart from the result.
    if (!sp._checkRoutine(caster, skill, target)) return wait;
    // The hit runs after this function may have returned, so it reads a copy of the skill instead
    // of the caller's pointer. The check above has ruled out a null skill, so *s below is valid.
    auto s = performer::hold(skill, caster);
    MonsterSpriteRef cr(caster), tr(target);
    // The callback captures weak handles and copies, with no reference to a local and no use of
    // the performer, so it does not depend on either still being there on arrival.
    sp.runDefaultAnimation(caster, target, [cr, tr, s, hit] {
        MonsterSprite* c = cr.get();
        MonsterSprite* t = tr.get();
        if (!c || !t) return;
        hit(c, *s, t);
    });
    // A fixed time, not one measured from the movement: a hit that needs longer must be given its
    // own wait, as performEatCorpse does with 0.7.
    return wait;
}

// Expects a target that is not null, since it asks it for its name.
void cannotAffect(const MonsterSprite* t) { SkillPerformer::logWarning("cannot affect target: " + t->getObjectName()); }

// Physical damage d on t from c.
void strike(MonsterSprite* c, MonsterSprite* t, int d) { t->hurt(d, 0, c); }

// A monster without a record counts as having 0 points, so a share taken of them is 0 too.
int apOf(const MonsterSprite* t) { return t->dataobj ? t->dataobj->ap : 0; }

}  // namespace

// ---- the component

SkillPerformer::SkillPerformer(const SkillPerformer& o)
    : ComponentT(o), scene(o.scene), effectLayer(o.effectLayer), lightningBolt(o.lightningBolt) {}

// The comparison matters for a second performer that claim() turned away: its end must not clear
// the pointer to the first one, which is still at work.
SkillPerformer::~SkillPerformer() {
    if (Instance == this) Instance = nullptr;
}

// If another performer already holds the place, this one's whole game object is destroyed, not
// just the component.
void SkillPerformer::onCreate() { performer::claim(Instance, this); }

// Performances read scene and effectLayer later, so both are taken here. Without a battle scene
// the layer keeps the value it had.
void SkillPerformer::onStart() { performer::attach(scene, effectLayer); }

// Clears the pointer as the destructor does. Whichever runs first empties it, and the other then
// finds no match and leaves it alone.
void SkillPerformer::onDestroyed() {
    if (Instance == this) Instance = nullptr;
}

// These are the references that the copy constructor copies as well. A new one added to the class
// has to be entered in both places.
void SkillPerformer::visitRefs(const eng::RefVisitor& v) {
    v(scene);
    v(effectLayer);
    v(lightningBolt);
}

void SkillPerformer::log(std::string_view str) { MyUtils::log(str); }
void SkillPerformer::logWarning(std::string_view str) { MyUtils::logWarning(str); }
void SkillPerformer::logError(std::string_view str) { MyUtils::logError(str); }

// ---- shared rules

MonsterSprite* SkillPerformer::getCasterTargetMs(MonsterSprite* caster) {
    // A null caster gives null instead of failing, so resolveTarget can be called before the
    // caster has been checked.
    if (!caster) return nullptr;
    BattlefieldObject* t = caster->targetObj.get();
    // The caster may be aiming at a battlefield object that is not a monster. The isMonster test
    // gives null for it, and it is what makes the static_cast valid.
    return t && t->isMonster() ? static_cast<MonsterSprite*>(t) : nullptr;
}

// Decides whether a skill may act, and logs the reason when it may not. Caster and skill are
// tested first because the later tests call the skill. A skill for one target needs a target, and
// a skill for the dead refuses a living one. Nothing here refuses a dead target for other skills,
// so each skill tests that itself where it matters.
bool SkillPerformer::_checkRoutine(MonsterSprite* caster, Skill* skill, MonsterSprite* target) const {
    if (!caster || !skill) {
        logWarning("caster or skill is null! caster: " + (caster ? caster->ToString() : std::string("null")) +
                   ", skill: " + (skill ? skill->ToString() : std::string("null")));
        return false;
    }
    if (skill->isTargetOne() && !target) {
        logWarning("there is no target!");
        return false;
    }
    if (skill->isTargetDead() && target && target->isAlive()) {
        logWarning("target is alive!");
        return false;
    }
    return true;
}

// Moves the caster to the target, runs the callback there and sends the caster back. When either
// is missing it returns false and the callback never runs, so nothing the battle depends on may
// wait for it in that case.
bool SkillPerformer::runDefaultAnimation(MonsterSprite* caster, MonsterSprite* target, std::function<void()> callback,
                                         eng::Ease /*ease*/) {
    if (!target || !caster) {
        logWarning("target is null!");
        return false;
    }
    // The move ends later, so the caster is kept as a weak handle and looked up again at that
    // time.
    MonsterSpriteRef cr(caster);
    caster->moveTo(target, [cr, callback = std::move(callback)] {
        if (callback) callback();
        // Looked up after the callback, not before: the hit may have cost the caster its life, for
        // instance through reflected damage, and then there may be nobody left to move back.
        if (MonsterSprite* c = cr.get()) c->moveBack();
    }, 0.2f, eng::Ease::Linear);
    return true;
}

// Puts one effect on the target at once, without movement or damage. It uses the target as given:
// unlike the skills that call resolveTarget, it does not fall back on the monster the caster is
// aiming at. The skill's E is passed times ten, so an E of 15 arrives as 150.
float SkillPerformer::affectTargetEffect(MonsterSprite* caster, Skill* skill, MonsterSprite* target, Effect::Type type) {
    if (!target) {
        logWarning("there is no target!");
        // The wait is the same on success and failure, so callers test target and skill themselves
        // before they play a look.
        return DEFAULT_DURATION;
    }
    if (!skill) return DEFAULT_DURATION;
    target->affectEffect(type, R(*skill), E(*skill) * 10, 0, 0, caster, true);
    return DEFAULT_DURATION;
}

// ---- projectiles

float SkillPerformer::playSpoutVenomAnim(MonsterSprite* caster, MonsterSprite* target, std::function<void()> callback) {
    // The flag chooses what happens on impact: true plays the spout's splash through the scene,
    // false wraps the target in a web.
    return playProjectile("pe_spout", true, caster, target, std::move(callback));
}

float SkillPerformer::playWebAnim(MonsterSprite* caster, MonsterSprite* target, std::function<void()> callback) {
    return playProjectile("pe_shoot_web", false, caster, target, std::move(callback));
}

// Loads the named template, launches a copy of it from the caster's center and runs the callback
// when it reaches the target. The returned wait is the default one and not the flight time, which
// is not known until the template is there.
float SkillPerformer::playProjectile(const char* templateName, bool bVenom, MonsterSprite* caster,
                                     MonsterSprite* target, std::function<void()> callback) {
    if (!caster || !target) {
        logWarning("target is null!");
        return DEFAULT_DURATION;
    }
    // Loading and flight both finish later, so the actors, the layer and the scene are held weakly
    // and looked up again at each stage.
    MonsterSpriteRef cr(caster), tr(target);
    eng::Ref<eng::Transform> layer = effectLayer;
    eng::Ref<BattleScene> bs = scene;
    // The callback gets its own copy of the name, so the caller's character pointer need not
    // outlive this call.
    std::string name = templateName;
    MyUtils::loadTemplateFromParticleEffects(name, [cr, tr, layer, bs, name, bVenom,
                                                    callback = std::move(callback)](const eng::GameObject* proto) {
        MonsterSprite* c = cr.get();
        MonsterSprite* t = tr.get();
        // When the template could not be loaded or an actor has gone, nothing is launched and the
        // callback never runs: a skill that does its damage there then does none.
        if (!c || !t || !proto) return;
        eng::GameObject* o = eng::instantiate(*proto, layer.get());
        o->setName(name);
        o->setActive(true);
        MyUtils::setSortingOrder(o, 30000, true);
        // The sprite may sit on the object itself or on a child. With neither, the width is 0 and
        // the projectile flies to the target's own x, before scatter.
        const eng::SpriteRenderer* sr = o->get<eng::SpriteRenderer>();
        if (!sr) sr = o->getInChildren<eng::SpriteRenderer>();
        // The scale is taken without its sign, because a mirrored sprite has a negative one and
        // would turn the offset round.
        const float width = sr && sr->sprite ? sr->sprite->worldSize().x * std::abs(sr->transform().localScale.x) : 0;

        const eng::Vec2 s = c->getCenterPosition();
        const float dx = 0.3f * width;
        // A caster at exactly the target's x counts as standing on the right.
        const bool fromLeft = s.x < t->getPosition().x;
        eng::Vec2 p = t->getPosition();
        // Stops the projectile short on the caster's side. With a width of 1 the offset is 0.3, so
        // a shot from the left at a target at x 5 aims at 4.7.
        p.x += fromLeft ? -dx : dx;
        // Aims at half the target's height as displayed, measured up from its position.
        p.y += t->getSpriteActualSize().y * t->getDisplayScale() * 0.5f;
        // The scatter is a battle draw: it sets the flight time, so it is made with the display off too.
        p.x += MyUtils::randomWithin(-0.2f, 0.2f);
        p.y += MyUtils::randomWithin(-0.2f, 0.2f);
        // The time grows with the distance, so the speed is constant: 10 units take 0.5 seconds
        // and 4 units take 0.2.
        const float flight = 0.5f * eng::Vec2::distance(s, p) / 10.0f;

        eng::Transform& ot = o->transform();
        // The depth of the template is kept here and in the tween below, so just x and y change in
        // flight.
        ot.setPosition({s.x, s.y, ot.position().z});
        ot.setRotationZ(MyUtils::getAngle(s, p));
        eng::tw::move(ot, {p.x, p.y, ot.position().z}, flight).ease(eng::Ease::Linear);
        eng::Ref<eng::GameObject> proj(o);
        // Waits exactly as long as the tween, so the impact comes when the projectile arrives. The
        // projectile is held weakly since it may be removed before then.
        MyUtils::delayProcess(flight, [cr, tr, bs, proj, p, dx, fromLeft, bVenom, callback] {
            MonsterSprite* cc = cr.get();
            MonsterSprite* tt = tr.get();
            // If either actor has gone during the flight, the projectile is removed without sound
            // or splash, and the callback is skipped.
            if (!cc || !tt) {
                if (eng::GameObject* g = proj.get()) eng::destroy(g);
                return;
            }
            if (bVenom) {
                // Takes the offset back out, so the splash is on the target and not short of it:
                // 4.7 plus 0.3 is 5 again, with the scatter left in.
                if (BattleScene* b = bs.get()) b->playSpoutHitEffect({p.x + (fromLeft ? dx : -dx), p.y});
            } else {
                tt->playWebAnim(1);
            }
            SoundManager::play("spout_hit_sound");
            if (eng::GameObject* g = proj.get()) Fade::OutAndDestroy(g, 0.1f);
            // Runs last, once the impact has been shown. The projectile may still be fading, so a
            // callback must not take it to be gone.
            if (callback) callback();
        });
    });
    return DEFAULT_DURATION;
}

// ---- single-target skills

float SkillPerformer::performGrab(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        strike(c, t, c->decideActualDamage(F(s), nullptr));
        // The points are read after the strike, so the share is of what the target has left by
        // then. With an F2 of 0.5 and 40 points it loses 20.
        if (t->dataobj) t->dataobj->consumeAp(roundInt(F2(s) * float(apOf(t))), false);
        t->playLossApEffect();
        SoundManager::playAttack();
    });
}

float SkillPerformer::performBite(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        // One roll serves twice: it is the damage of the strike and the value of the bleeding.
        const int d = c->decideActualDamage(F(s), nullptr);
        strike(c, t, d);
        // Tested after the strike, because the blow itself may have changed whether the target can
        // still be attacked.
        if (t->isAttackable() && canTake(ET::Bleeding, t)) {
            t->affectEffect(ET::Bleeding, R(s), d, 0, 0, c, true);
            t->playBleedingEffect(0.5f, true);
        } else {
            cannotAffect(t);
        }
        s.playSoundEffect();
    });
}

float SkillPerformer::performLeech(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        // A target that is already bleeding is struck at twice the factor: an F of 0.8 becomes
        // 1.6. The state is read before the strike.
        const float f = t->hasEffect(ET::Bleeding) ? 2 * F(s) : F(s);
        const int d = c->decideActualDamage(f, nullptr);
        strike(c, t, d);
        // The heal equals the damage rolled, not the hit points the target really lost.
        c->increaseHp(d);  // nothing for a caster the reflection has killed
        SoundManager::playAttack();
        t->playLeechEffect(1, true);
    });
}

float SkillPerformer::performTailAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        strike(c, t, c->decideActualDamage(F(s), nullptr));
        // Epic monsters are never pushed away. The test comes before the roll, so no chance is
        // rolled for them.
        if (!t->isEpic() && MyUtils::chance(E2(s))) t->moveToEmptyPosition(2);
        SoundManager::playAttack();
    });
}

float SkillPerformer::performClawAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        // Bleeding adds the second factor instead of doubling the first: with 1.0 and 0.5 the
        // strike uses 1.5.
        const float f = t->hasEffect(ET::Bleeding) ? F(s) + F2(s) : F(s);
        strike(c, t, c->decideActualDamage(f, nullptr));
        t->playClawAttackEffect(true);
    });
}

float SkillPerformer::performCharge(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        strike(c, t, c->decideActualDamage(F(s), nullptr));
        t->shake(6, {}, 0.2f);
        if (t->isAttackable() && canTake(ET::Paralyzed, t)) {
            // A failed roll passes in silence. The warning below is for a target that cannot be
            // paralyzed at all.
            if (MyUtils::chance(E2(s))) t->affectEffect(ET::Paralyzed, R(s), 0, 0, 0, c, true);
        } else {
            cannotAffect(t);
        }
        s.playSoundEffect();
        SoundManager::playAttack();
    });
}

float SkillPerformer::performDevour(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        if (t->isAttackable() && canTake(ET::Devoured, t)) {
            // This share of the target's maximum hit points goes into both effects. With an F of
            // 0.25 and a maximum of 400 it is 100.
            const int v = roundInt(F(s) * float(t->getMaxHp()));
            t->affectEffect(ET::Devoured, R(s), v, 0, 0, c, false);
            // The caster's Revive gets a duration one greater than the target's Devoured, with the
            // same value. Changing one of the two means looking at the other.
            c->affectEffect(ET::Revive, R(s) + 1, v, 0, 0, c, false);
        } else {
            cannotAffect(t);
        }
        s.playSoundEffect();
    });
}

float SkillPerformer::performCurseStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    const float w = affectTargetEffect(caster, skill, target, ET::Attack_Down);
    // affectTargetEffect returns a wait and no sign of success, so its two conditions are repeated
    // here before the target is used.
    if (target && skill) target->playAttackDownEffect();
    return w;
}

float SkillPerformer::performWeakenStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    const float w = affectTargetEffect(caster, skill, target, ET::Armor_Down);
    // Played whenever there was a target and a skill, even if the target refused the effect.
    if (target && skill) target->playWeakenEffect(true);
    return w;
}

float SkillPerformer::performSlowStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    const float w = affectTargetEffect(caster, skill, target, ET::Speed_Down);
    if (target && skill) target->playSpeedDownEffect();
    return w;
}

float SkillPerformer::performChaosStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // The chance comes last, so it is rolled just for a target that can take the effect. A refusal
    // and a failed roll both end without a message.
    if (target->isAttackable() && canTake(ET::Chaos, target) && MyUtils::chance(E(*skill))) {
        target->affectEffect(ET::Chaos, R(*skill), 0, 0, 0, caster, true);
        target->playChaosEffect(true);
    }
    return DEFAULT_DURATION;
}

float SkillPerformer::performFearSkill(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // The strike being resolved looks at its attacker's flag right after the reactions; as an
    // action the flag waits for the target's next strike.
    if (!target->isEpic() && MyUtils::chance(E(*skill))) {
        target->bTmpStopAttack = true;
        target->playFearEffect(0, true);
    }
    return DEFAULT_DURATION;
}

float SkillPerformer::performElementalAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    using El = Const::Element;
    // Without a record the element is -1, which matches no case below: no look is played, the
    // delay stays at 1 second and the damage still follows.
    const El element = caster->dataobj ? caster->dataobj->getMainElement() : El(-1);
    float delay = 1;
    bool known = true;
    switch (element) {
        case El::Earth: target->playRockAttackEffect(); delay = 0.5f; break;
        case El::Water: target->playFrozenEffect(); delay = 1; break;
        case El::Fire: target->playFireColumnEffect(); delay = 1; break;
        case El::Wind: target->playWindAttackEffect(); delay = 0.7f; break;
        default: known = false; break;
    }
    auto s = performer::hold(skill, caster);
    MonsterSpriteRef cr(caster), tr(target);
    // The damage waits for the element's look, from 0.5 seconds for earth to 1 for water and fire.
    // The method has returned long before or after, so the skill is held as a copy.
    MyUtils::delayProcess(delay, [cr, tr, s, element, known] {
        MonsterSprite* c = cr.get();
        MonsterSprite* t = tr.get();
        // Checks isValid on both as well as the handles, because an actor may still exist at this
        // time and yet no longer count.
        if (!c || !t || !c->isValid() || !t->isValid()) return;
        // The attack is weighed as if made of the caster's main element alone. With an unknown
        // element the map stays empty.
        eng::OrderedMap<El, int> pure;
        if (known) pure[element] = 10;
        const float k = MonsterSprite::compareElement(pure, t->getElementDic());
        // The element factor scales the rolled damage, and max keeps it at 1 or more: a factor of
        // 0.5 on 40 gives 20, and a factor of 0 still gives 1.
        const int d = std::max(1, roundInt(k * float(c->decideActualDamage(F(*s), nullptr))));
        t->hurt(d, c);
    });
    return DEFAULT_DURATION;
}

float SkillPerformer::performElementalEnhance(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    using El = Const::Element;
    // Earth is the fallback twice over: for a caster without a record here, and for an element
    // without its own case in the switch below.
    const El element = caster->dataobj ? caster->dataobj->getMainElement() : El::Earth;
    ET type = ET::Enhance_Earth;
    switch (element) {
        case El::Water: type = ET::Enhance_Water; break;
        case El::Fire: type = ET::Enhance_Fire; break;
        case El::Wind: type = ET::Enhance_Wind; break;
        default: break;
    }
    // Asks for a living target, where the harmful skills ask for an attackable one, since this
    // effect is a benefit.
    if (target->isAlive() && canTake(type, target)) {
        // E is passed as it is here, not times ten as in most of the other effects.
        target->affectEffect(type, R(*skill), E(*skill), 0, 0, caster, true);
        target->playEnhanceElementEffect(element, true);
    } else {
        cannotAffect(target);
    }
    return DEFAULT_DURATION;
}

float SkillPerformer::performTear(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        strike(c, t, c->decideActualDamage(F(s), nullptr));
        if (t->isAttackable() && canTake(ET::Vulnerable, t)) {
            t->affectEffect(ET::Vulnerable, R(s), E2(s) * 10, 0, 0, c, true);
            // The target now aims at the caster, so a skill it uses without an explicit target
            // resolves to the caster. This happens just when it could take the effect.
            t->targetObj = eng::Ref<BattlefieldObject>(c);
        }
        t->playArmorDownEffect();
        SoundManager::playAttack();
    });
}

float SkillPerformer::performConstrict(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        // There is no strike in this skill: it takes a share of the target's points and tries to
        // add the hate.
        if (t->dataobj) t->dataobj->consumeAp(roundInt(F2(s) * float(apOf(t))), false);
        t->playLossApEffect();
        // The hate's source is the monster it must attack: the caster.
        if (t->isAttackable() && canTake(ET::Hate, t)) t->affectEffect(ET::Hate, R(s), 0, 0, 0, c, true);
        s.playSoundEffect();
    });
}

float SkillPerformer::performGuard(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // The two effects go to different monsters: the target gets Protecting, with the caster
    // recorded as its source, and the caster itself gets the armor.
    target->affectEffect(ET::Protecting, R(*skill), 0, 0, 0, caster, false);
    caster->affectEffect(ET::Armor_Up, R(*skill), E(*skill) * 10, 0, 0, caster, true);
    target->playProtectingEffect(0.7f);
    caster->playArmorUpEffect();
    skill->playSoundEffect();
    return DEFAULT_DURATION;
}

float SkillPerformer::performSpoutVenom(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // The sound belongs to the launch, so it plays now. The damage and the poison wait for the
    // projectile to land.
    skill->playSoundEffect();
    auto s = performer::hold(skill, caster);
    MonsterSpriteRef cr(caster), tr(target);
    playSpoutVenomAnim(caster, target, [cr, tr, s] {
        MonsterSprite* c = cr.get();
        MonsterSprite* t = tr.get();
        if (!c || !t) return;
        const int d = c->decideActualDamage(F(*s), nullptr);
        strike(c, t, d);
        // The order of the tests counts: the chance is rolled first, then the poison is tried with
        // the strike's own damage as its value, and the look follows just when the poison was
        // accepted.
        if (MyUtils::chance(E2(*s)) && t->affectEffect(ET::Poisoned, R(*s), d, 0, 0, c, true)) t->playPoisonedEffect();
    });
    return DEFAULT_DURATION;
}

float SkillPerformer::performMultiAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    // The scene handle is copied for the hit, so that the callback does not have to reach back
    // into this performer.
    eng::Ref<BattleScene> bs = scene;
    return melee(*this, caster, skill, target, [bs](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        strike(c, t, c->decideActualDamage(F(s), nullptr));
        t->shake(3, {}, 0.2f);
        if (BattleScene* b = bs.get()) {
            // Rolled once, after the main strike, and used for each neighbor alike. If the scene
            // has gone, the target alone is struck.
            const int e = c->decideActualDamage(F2(s), nullptr);
            for (MonsterSprite* m : b->getNearbyFriends(t, nullptr)) {
                if (m->bFake) continue;
                strike(c, m, e);
                m->shake(3, {}, 0.2f);
            }
        }
        s.playSoundEffect();
    });
}

float SkillPerformer::performSilence(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // There is no chance roll: a target that can take the effect is silenced, and otherwise a
    // warning is logged.
    if (target->isAttackable() && canTake(ET::Silent, target)) {
        target->affectEffect(ET::Silent, R(*skill), 0, 0, 0, caster, true);
        target->playSilentEffect();
    } else {
        cannotAffect(target);
    }
    return DEFAULT_DURATION;
}

float SkillPerformer::performAngelBless(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // Given without asking canTake first, so accepting or refusing the effect is left to
    // affectEffect.
    target->affectEffect(ET::Resurrectable, R(*skill), E(*skill) * 10, 0, 0, caster, true);
    target->playAngelWingsEffect();
    return DEFAULT_DURATION;
}

float SkillPerformer::performCounterStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // Two monsters with this skill could go on answering each other's blows inside one call. The
    // limit is tested before the roll, so a skipped counter rolls no chance and strikes nothing.
    if (counterStrikeDepth >= MAX_COUNTER_STRIKE_DEPTH) {
        log("counter strikes nested too deep; this one is skipped.");
        return DEFAULT_DURATION;
    }
    if (caster->isActionable(true, false) && MyUtils::chance(E(*skill))) {
        caster->showFlyingCounter();
        ++counterStrikeDepth;
        // The attack may lead back into this method before it returns. The depth must therefore be
        // raised before it and lowered after it, or the limit would not count the nesting.
        caster->attack(target, F2(*skill), {});
        --counterStrikeDepth;
    }
    return DEFAULT_DURATION;
}

float SkillPerformer::performWeb(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // Lowered directly, never refused.
    if (target->dataobj) target->dataobj->ap -= roundInt(F(*skill) * float(target->dataobj->ap));
    auto s = performer::hold(skill, caster);
    MonsterSpriteRef cr(caster), tr(target);
    playWebAnim(caster, target, [cr, tr, s] {
        MonsterSprite* c = cr.get();
        MonsterSprite* t = tr.get();
        if (!c || !t) return;
        t->affectEffect(ET::Speed_Down, R(*s), E2(*s) * 10, 0, 0, c, true);
    });
    return DEFAULT_DURATION;
}

float SkillPerformer::performJumpAttack(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // The landing point is fixed at take-off, raised by half the target's height: a target that
    // moves during the jump is still attacked, but the caster lands where it stood.
    eng::Vec2 to = caster->getAttackPos(target, 0);
    to.y += target->getSize().y / 2;
    auto s = performer::hold(skill, caster);
    MonsterSpriteRef cr(caster), tr(target);
    caster->jumpTo(to, 3, 0.2f, [cr, tr, s] {
        MonsterSprite* c = cr.get();
        MonsterSprite* t = tr.get();
        if (!c || !t) return;
        // Must come before the attack, so that the raised critical chance is already in place for
        // this very blow.
        c->affectEffect(ET::Critical_Hit_Up, R(*s), E2(*s) * 10, 0, 0, c, true);
        c->attack(t, F(*s), {});
        SoundManager::playAttack();
        c->moveBack();
    });
    return DEFAULT_DURATION;
}

namespace {
// Sweep and Puncture: one roll on every hostile attackable monster on the cells, each once (an
// epic one stands on several), judged at the moment of the hit.
void strikeLine(MonsterSprite* c, const std::vector<MyGrid*>& cells, int d) {
    // The targets are gathered first and struck afterwards, so that a strike that kills or moves a
    // monster cannot change who else is hit.
    std::vector<MonsterSprite*> struck;
    for (MyGrid* g : cells) {
        if (!g) continue;
        // Marks the cell even when it is empty or its monster is spared, so the whole line shows
        // as the range.
        g->markWithinRange();
        MonsterSprite* m = g->getOccupiedMonster();
        if (!m || std::find(struck.begin(), struck.end(), m) != struck.end()) continue;
        if (!c->isHostile(m) || !m->isAttackable()) continue;
        struck.push_back(m);
    }
    for (MonsterSprite* m : struck) {
        strike(c, m, d);
        m->shake(3, {}, 0.2f);
    }
}
// Cells are numbered down one column and then on into the next. If a column had 4 cells, indexes 8
// to 11 would be column 2.
int columnOf(const BattlefieldObject* o) { return o->currPosIndex / BattleBoard::BATTLE_FIELD_ROW; }
}  // namespace

float SkillPerformer::performSweep(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    eng::Ref<BattleScene> bs = scene;
    return melee(*this, caster, skill, target, [bs](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        BattleScene* b = bs.get();
        // Without the scene there are no cells to ask for, so the skill ends here and even the
        // target is not struck.
        if (!b) return;
        const int d = c->decideActualDamage(F(s), nullptr);
        strikeLine(c, b->getSameColGrids(t->getCurrGrid()), d);
        // A caster in the target's own column counts as not from the left, so the effect then
        // starts on the right.
        const bool fromLeft = columnOf(c) < columnOf(t);
        eng::Vec2 p = t->getPosition();
        p.x += fromLeft ? -4.0f : 4.0f;
        b->playSweepEffect(p, !fromLeft);
        SoundManager::play("attack/attack_slash_slow_sound");
    });
}

float SkillPerformer::performPuncture(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    eng::Ref<BattleScene> bs = scene;
    return melee(*this, caster, skill, target, [bs](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        BattleScene* b = bs.get();
        if (!b) return;
        const int d = c->decideActualDamage(F(s), nullptr);
        // Away from the caster; a target in the caster's own column toward the lower columns. The
        // length is the table's, whatever the level.
        const bool toRight = columnOf(c) < columnOf(t);
        // The target is struck through this line and gets no separate blow, so it has to pass the
        // same hostile and attackable tests as the others.
        strikeLine(c, b->getSameRowGrids(t->getCurrGrid(), s.effect2, toRight), d);
        eng::Vec2 p = t->getPosition();
        p.x += toRight ? -4.0f : 4.0f;
        b->playPunctureEffect(p, !toRight);
        SoundManager::play("attack/attack_impact_sound");
    });
}

float SkillPerformer::performEatCorpse(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        // The bite uses a fixed factor of 1. The skill's own F sets the heal below: 0.2 of a
        // maximum of 300 gives 60.
        strike(c, t, c->decideActualDamage(1.0f, nullptr));
        c->increaseHp(roundInt(F(s) * float(c->getMaxHp())));
        c->showHealthBar(2, true);
        MonsterSpriteRef cr(c);
        // The look is played 0.7 seconds after the hit, so the caster is looked up again then. The
        // heal has already been done and does not depend on it.
        c->delayProcess(0.7f, [cr] {
            if (MonsterSprite* cc = cr.get()) cc->playReviveEffect(1, true);
        });
        s.playSoundEffect();
    }, 0.7f);
}

float SkillPerformer::performDeathStrike(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    // The target is just a condition for using the skill. The effect goes to the caster, with a
    // duration one greater than the skill's own.
    caster->affectEffect(ET::Slayer, R(*skill) + 1, E(*skill) * 10, 0, 0, caster, true);
    caster->playCriticalUpEffect();
    return DEFAULT_DURATION;
}

float SkillPerformer::performResurrect(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return 0.7f;
    // The share F is handed on to resurrectMe. Whether the target is dead was settled by
    // _checkRoutine, if the skill is marked as one for the dead.
    target->resurrectMe(F(*skill), 0);
    return 0.7f;
}

float SkillPerformer::performAssimilate(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    BattleScene* b = scene.get();
    if (!b || !caster->dataobj || !target->dataobj) return DEFAULT_DURATION;
    // The new monster has the caster's type but a level taken from the target: an F of 0.5 and a
    // level 12 target make it level 6.
    const int level = roundInt(F(*skill) * float(target->dataobj->level));
    std::vector<MyGrid*> cells = b->getNearbyEmptyGrids(target);
    // With no empty cell beside the target nothing is created, and returning here also keeps the
    // random pick below from being asked for one of zero.
    if (cells.empty()) return DEFAULT_DURATION;
    MyGrid* cell = cells[size_t(MyUtils::randomInt(int(cells.size())))];
    // createFriend can give back null, and then there is neither a rise from the ground nor a
    // sound.
    if (MonsterSprite* made = b->createFriend(caster, caster->dataobj->type, level, cell->index())) {
        made->playRiseFromGroundAnimation(1);
        SoundManager::play("undead_sound");
    }
    return DEFAULT_DURATION;
}

float SkillPerformer::performDemonDrag(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    // Covers the whole drag: 1.5 seconds of delay and 0.2 of movement make 1.7.
    constexpr float WAIT = 2;
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return WAIT;
    auto grids = skill->getTargetGrids();
    // The skill must bring the cell to drag to, and the first one in its list is used. A missing
    // list, an empty one and a null first entry are refused alike.
    if (!grids || grids->empty() || !grids->front()) {
        logWarning("cannot get the target grid!");
        return WAIT;
    }
    MyGrid* cell = grids->front();
    // Checked before any cell changes hands, so a drag cannot push another object out of its
    // place.
    if (cell->isOccupied()) return WAIT;
    BattleScene* b = scene.get();
    const eng::Vec2 stand = cell->getMonsterStandPosition();
    if (b) b->playDemonTentacleEffect({cell->getPosition().x, cell->getPosition().y - 0.4f}, 2);
    skill->playSoundEffect();
    // An epic monster's footprint cannot follow one cell: it stays where it stands.
    if (target->isEpic()) return WAIT;

    // The target holds the new cell from now on, so nobody walks into it during the delay.
    if (MyGrid* own = target->getCurrGrid(); own && own->getOccupiedObject() == target) own->clearOccupiedObject();
    // The old cell was cleared above just if it still named this target, so another occupant is
    // not wiped out. Index and cell are then set together, as they have to agree.
    target->currPosIndex = cell->index();
    cell->setOccupiedObject(target);
    auto s = performer::hold(skill, caster);
    MonsterSpriteRef cr(caster), tr(target);
    MyUtils::delayProcess(1.5f, [cr, tr, s, stand] {
        MonsterSprite* t = tr.get();
        // Both must still exist when the pull begins. If the caster has gone, the target is not
        // moved on screen, though it already holds the new cell.
        if (!t || !cr) return;
        t->moveTo(stand, [cr, tr, s] {
            MonsterSprite* c = cr.get();
            MonsterSprite* tt = tr.get();
            // From here on the target alone is required: the caster may vanish during the move,
            // and the mark is then given with a null source.
            if (!tt) return;
            // Updated after the move, so that it records the place the target was dragged to and
            // not the one it left.
            tt->initialPos = tt->getCenterPosition();
            if (tt->isAttackable() && canTake(ET::Marked, tt)) tt->affectEffect(ET::Marked, R(*s), E(*s) * 10, 0, 0, c, true);
        }, 0.2f, eng::Ease::Linear, true);
    });
    return WAIT;
}

float SkillPerformer::performInfect(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    target = resolveTarget(caster, target);
    if (!_checkRoutine(caster, skill, target)) return DEFAULT_DURATION;
    static constexpr ET kinds[] = {ET::Attack_Down, ET::Armor_Down, ET::Speed_Down, ET::Dodge_Down,
                                   ET::Critical_Hit_Down};
    const int i = MyUtils::randomInt(5);
    // The first three kinds take their value from E and the last two from E2. A draw of 3 with an
    // E2 of 12 gives Dodge_Down at 120. The draw, the array and this limit of 3 have to change
    // together.
    const int value = (i < 3 ? E(*skill) : E2(*skill)) * 10;
    target->affectEffect(kinds[i], R(*skill), value, 0, 0, caster, true);
    return DEFAULT_DURATION;
}

float SkillPerformer::performAbsorbEnergy(MonsterSprite* caster, Skill* skill, MonsterSprite* target) {
    return melee(*this, caster, skill, target, [](MonsterSprite* c, const Skill& s, MonsterSprite* t) {
        // A share of the magic points the target has now, 0 without a record: an F of 0.5 and 30
        // points give 15.
        const int n = t->dataobj ? roundInt(F(s) * float(t->dataobj->mp)) : 0;
        // The caster gains the points just when the target really gave them up. The looks and the
        // sound below follow in either case.
        if (t->dataobj && t->dataobj->consumeMp(n, false)) c->increaseMp(n);
        c->playRechargeEffect(1, true);
        t->playEnergyLostEffect();
        SoundManager::play("energy_lost_sound");
    });
}
