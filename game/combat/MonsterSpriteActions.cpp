// How a chosen action plays out: the AP check, a missing target resolved, the attack, defence,
// skill, magic, capture or talent carried out, allies joining an attack, the rage point and the
// wait the action needs on screen; the checks the turn runs before it (confusion) and the two
// overlay signs the skills put on an actor.
#include <algorithm>
#include <optional>

#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/EnumSupport.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsFactory.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsResources.hpp"

namespace {
// Waited after the action's own time, and by itself when an action is refused, so a failed action
// still takes a moment before the routine ends.
constexpr float CLOSING_WAIT = 0.03f;

// Gives null both for no object and for an obstacle, so callers need one test before using monster
// members. The isMonster() check is what makes the static_cast valid.
MonsterSprite* asMonster(BattlefieldObject* obj) {
    return obj && obj->isMonster() ? static_cast<MonsterSprite*>(obj) : nullptr;
}

// The overlay sign named objName on the actor's effect layer, made once from the main sheet's
// sprite and reused: it fades in to 0.7 over duration and out in the last 0.2 s, then hides.
float playOverlaySign(MonsterSprite& ms, const char* objName, const char* spriteName, float duration) {
    eng::Transform* layer = ms.effectLayer.get();
    // Without a layer or a sprite object nothing is drawn, yet the full duration is returned, so
    // the caller's timing is the same either way.
    if (!layer) return duration;
    eng::GameObject* o = nullptr;
    if (eng::Transform* existing = layer->find(objName)) {
        o = &existing->gameObject();
        o->setActive(true);
    } else {
        o = MyUtils::createSpriteObject(MyUtils::getSpriteOrPlaceholder(spriteName));
        if (!o) return duration;
        o->setName(objName);
        o->transform().setParent(layer, false);
        // Size, facing and place are worked out only when the sign is made; a reused sign skips
        // this block and keeps what it had.
        const bool baby = ms.isBaby();
        const float scale = baby ? 0.5f : 1.0f;
        o->transform().localScale = {scale, scale, 1};
        ms.updateObjectDisplayByDirection(o);
        float dx = baby ? 0.1f : 0.2f;
        if (ms.isFlipHorizontal()) dx = -dx;
        const eng::Vec2 c = ms.getCenterPosition();
        const float bottom = c.y - ms.getSpriteActualSize().y / 2;
        const eng::SpriteRenderer* r = o->get<eng::SpriteRenderer>();
        const float h = r && r->sprite ? r->bounds().size().y : 0.0f;
        // Puts the lower edge of a centred sprite on the actor's lower edge: bottom 1.0 and height
        // 0.8 give a centre at 1.4. The sideways shift was mirrored above for a flipped actor.
        o->transform().setPosition({c.x + dx, bottom + h / 2, o->transform().position().z});
    }
    // A reused sign may hold any opacity from its last run, so each run starts again from
    // transparent.
    MyUtils::setOpacity(o, 0);
    Fade::To(o, duration, 0.7f);
    // Set on every run, not just at creation, because the actor's own sorting order can differ by
    // then.
    MyUtils::setSortingOrder(o, ms.getSortingOrder() + 1, false);
    eng::Ref<eng::GameObject> sign(o);
    // The fade-out starts 0.2 s early so that it ends on time: a duration of 1.0 starts it at 0.8.
    // This needs a duration of at least 0.2. The sign is held weakly because it may be destroyed
    // before the delay ends.
    ms.delayProcess(duration - 0.2f, [sign] {
        if (eng::GameObject* g = sign.get()) Fade::OutAndHide(g, 0.2f);
    });
    return duration;
}
}  // namespace

// ---- the action routine

eng::Routine MonsterSprite::startAction() {
    // Has to come before the cost is read, since processAI() may choose the action and the cost
    // depends on it.
    if (action == Action::Unknown) processAI();
    const int req = getActionReqAp(action);
    BattleScene* b = bs.get();
    const int ap = dataobj ? dataobj->ap : 0;
    // Without data the AP counts as 0. A refusal here spends nothing and gives no rage point.
    if (!b || !dataobj || ap < req) {
        log("ap is not enough! reqAp: " + std::to_string(req) + ", ap: " + std::to_string(ap) +
            ", action: " + enum_support::nameOrNumber(action));
        co_await eng::Wait{CLOSING_WAIT};
        co_return;
    }

    // Used by callbacks and after a suspension, where the actor may already have been destroyed
    // and this can no longer be relied on.
    MonsterSpriteRef self(this);
    // The seconds the action itself needs; none when it failed (nothing spent).
    std::optional<float> wait;
    switch (action) {
        case Action::Unknown: logWarning("action is unknown!"); break;
        case Action::Rest:
            b->updateActionMessage(this, true);
            wait = 0.0f;
            break;
        case Action::Attack: {
            BattlefieldObject* target = targetObj.get();
            // A target set beforehand is kept. Otherwise a random hostile nearby is preferred, and
            // a nearby tomb is taken just when there is none.
            if (!target) {
                target = b->getRandomNearbyAttackableHostileTarget(this, nullptr);
                if (!target && action == Action::Attack) target = MyUtils::randomElement(b->getNearbyTombs(this, 0));
                targetObj = eng::Ref<BattlefieldObject>(target);
            }
            // Checked even for a preset target, which may have died or moved since. A dead monster
            // passes as a tomb, a living one must be hostile and within reach, and a target that
            // is no monster must be an obstacle.
            MonsterSprite* tm = asMonster(target);
            const bool valid = target && (tm ? (tm->isDead() || (isHostile(tm) && isNearbyAttackable(tm)))
                                             : target->isObstacle());
            if (!valid) {
                logWarning("there is no available target!");
                break;
            }
            b->updateActionMessage(this, true);
            // The allies are counted before anyone moves, and the one factor serves the attacker
            // and each helper: two allies give 1 + 2 * ALLY_DMG_FACTOR for all three.
            const std::vector<MonsterSprite*> allies = getTargetNearbyAllies(target);
            const float dmgFactor = 1 + ALLY_DMG_FACTOR * float(allies.size());
            const float t = moveToAttack(target, dmgFactor, false);
            const float h = makeAlliesHelpAttack(target, allies, dmgFactor);
            dataobj->consumeAp(DEFAULT_ACTION_AP_COST, false);
            incrRagePoints();
            // Sum of the attacker's own time and the moment the last ally sets off. One strike
            // without allies gives 0.2 + 0.12 = 0.32 s.
            wait = t + h;
            break;
        }
        case Action::Defend:
            b->updateActionMessage(this, true);
            // Read by hurt(), which scales the damage of later blows by DEFEND_DMG_FACTOR while
            // this is set.
            bDefend = true;
            wait = playShieldAnim(true, ACTION_DEFEND_DURATION);
            playSoundEffect("defend_sound", false);
            // Must stay equal to the Defend cost in getActionReqAp(), which is what the check at
            // the top compared with the AP.
            dataobj->consumeAp(5, false);
            break;
        case Action::Skill: {
            SkillPtr skill = selectedSkill;
            if (!skill) {
                logWarning("cannot get the selected skill!");
                break;
            }
            if (!skill->isAbleToPerform(false)) {
                logWarning("the selected skill cannot be performed! skill: " + skill->name());
                break;
            }
            // A skill on self or on all leaves the target null here, which the check below
            // accepts. For the others a null means nobody suitable was found, and the skill is
            // then refused.
            if (!targetObj) {
                MonsterSprite* t = nullptr;
                if (skill->isTargetDead() && !skill->isTargetAll()) {
                    // A skill on the dead aims at a tomb of the side its availability counted,
                    // never at a living monster it could not work on.
                    const int side = skill->getTombSide(*this);
                    t = MyUtils::randomElement(skill->range < 2 ? b->getNearbyTombs(this, side)
                                                 : b->getTombsWithin(this, skill->range, side));
                } else if (skill->isTargetFriend()) {
                    t = b->getRandomFriendWithin(this, skill->range, nullptr);
                    // The actor itself is the fallback when no friend is in range, if the skill
                    // can work on its user.
                    if (!t && skill->isAbleToWorkOnSelf()) t = this;
                } else if (skill->isTargetEnemy()) {
                    // From range 2 up the search covers the whole range; below that it is limited
                    // to adjacent hostiles.
                    t = skill->range >= 2 ? b->getRandomAttackableHostileTargetsWithin(this, skill->range, nullptr)
                                          : b->getRandomNearbyAttackableHostileTarget(this, nullptr);
                }
                targetObj = MonsterSpriteRef(t);
            }
            MonsterSprite* tm = asMonster(targetObj.get());
            // Self and all skills need no target. A friend skill takes a friend or the actor.
            // Otherwise a range of 2 or more accepts an attackable target, a shorter one needs it
            // nearby, and a dead target passes if the skill works on the dead.
            bool proceed = skill->isTargetSelf() || skill->isTargetAll();
            if (!proceed && tm) {
                if (skill->isTargetFriend())
                    proceed = isFriend(tm) || tm == this;
                else
                    proceed = (skill->range >= 2 && tm->isAttackable()) || isNearbyAttackable(tm) ||
                              (skill->isTargetDead() && tm->isDead());
            }
            if (!proceed) {
                logWarning("cannot proceed skill: " + skill->name());
                break;
            }
            b->updateActionMessage(this, true);
            if (skill->isTargetOne() && tm) {
                faceObject(tm);
                moveCamera(tm);
            }
            // Held weakly because perform() may remove the target; the allies' help below must not
            // touch a monster that is gone.
            MonsterSpriteRef target(tm);
            // The skill's own time counts only when it is longer than ACTION_MAGIC_SKILL_DURATION,
            // so a skill returning 0 still gets that long on screen.
            float w = std::max(skill->perform(tm), ACTION_MAGIC_SKILL_DURATION);
            // Friends join in only against an enemy: a friend-targeted skill's target is the one
            // being helped.
            if (MonsterSprite* t = target.get();
                t && skill->isActive() && skill->isTargetOne() && skill->range == 1 && skill->isTargetEnemy()) {
                const std::vector<MonsterSprite*> allies = getTargetNearbyAllies(t);
                w += makeAlliesHelpAttack(t, allies, 1 + ALLY_DMG_FACTOR * float(allies.size()));
            }
            incrRagePoints();
            wait = w;
            break;
        }
        case Action::Magic: {
            MagicPtr magic = selectedMagic;
            if (!magic) {
                logWarning("cannot get the selected magic!");
                break;
            }
            if (!magic->isAbleToPerform(false)) {
                logWarning("the selected magic cannot be performed! magic: " + magic->ToString());
                break;
            }
            // Picks a target as the skill case does, but without a tomb search or a separate
            // adjacent search: the magic's range is used as it is.
            if (!targetObj) {
                MonsterSprite* t = nullptr;
                if (magic->isTargetFriend()) {
                    t = b->getRandomFriendWithin(this, magic->range, nullptr);
                    if (!t && magic->isAbleToWorkOnSelf()) t = this;
                } else if (magic->isTargetEnemy()) {
                    t = b->getRandomAttackableHostileTargetsWithin(this, magic->range, nullptr);
                }
                targetObj = MonsterSpriteRef(t);
            }
            MonsterSprite* tm = asMonster(targetObj.get());
            // An enemy target only has to be attackable here; the distance of a preset target is
            // not measured again.
            bool proceed = magic->isTargetSelf() || magic->isTargetAll();
            if (!proceed && tm)
                proceed = magic->isTargetFriend() ? (isFriend(tm) || tm == this) : tm->isAttackable();
            if (!proceed) {
                logWarning("cannot proceed magic action!");
                break;
            }
            b->updateActionMessage(this, true);
            if (magic->isTargetOne() && tm) {
                faceObject(tm);
                moveCamera(tm);
            }
            // The spell lands a moment after the cast begins; what it returns is not waited for.
            delayProcess(ACTION_CAST_MAGIC_DURATION, [magic] { magic->perform(); });
            // The AP goes when the cast begins, before the delayed spell lands. The callback has
            // its own copy of the magic, so a later change of selectedMagic does not affect it.
            dataobj->consumeAp(DEFAULT_ACTION_AP_COST, false);
            playCastMagicAnim(true);
            incrRagePoints();
            wait = 1.0f;
            break;
        }
        case Action::Capture: {
            // Unlike an attack, a capture never picks a target by itself: one must have been set.
            MonsterSprite* tm = asMonster(targetObj.get());
            if (!tm) {
                logWarning("there is no available target!");
                break;
            }
            if (!isNearbyAttackable(tm)) break;
            b->updateActionMessage(this, true);
            MonsterSpriteRef target(tm);
            // Runs in three stages: walk up, attempt the capture on arrival, walk back when the
            // attempt reports its end. Actor and target are looked up again on arrival, as either
            // may have gone during the walk.
            moveTo(tm, [self, target] {
                MonsterSprite* me = self.get();
                MonsterSprite* t = target.get();
                if (!me || !t) return;
                me->moveCamera(t);
                me->attemptCapture(t, [self] {
                    if (MonsterSprite* m = self.get()) m->moveBack();
                });
            }, 0.1f);
            // AP and rage point are settled as the walk starts, so they do not depend on whether
            // the capture succeeds.
            dataobj->consumeAp(DEFAULT_ACTION_AP_COST, false);
            incrRagePoints();
            wait = ACTION_ATTACK_DURATION;
            break;
        }
        case Action::Talent: {
            // An actor for which isChaos() holds loses its target and performs nothing; no AP is
            // spent.
            if (isChaos()) {
                targetObj.reset();
                break;
            }
            if (!isAbleToPerformTalent()) {
                log(getName() + " cannot perform talent!");
                break;
            }
            b->updateActionMessage(this, true);
            // The routine is suspended here in the middle of the case. Afterwards the actor is
            // fetched through self, and if it is gone the routine ends at once without touching a
            // member.
            co_await eng::Wait{b->playSpecialAnimation(this)};
            MonsterSprite* me = self.get();
            if (!me) co_return;
            me->moveCamera(me->targetObj.get());
            wait = me->performTalent(false);
            break;
        }
        default: break;
    }
    // Both a refused action and Rest, whose wait is 0, go straight to the closing wait.
    if (wait && *wait > 0) co_await eng::Wait{*wait};
    co_await eng::Wait{CLOSING_WAIT};
}

// 999 stands for "cannot be paid": an unknown action, or a skill or talent that is not there, then
// fails the AP check in startAction() as long as the AP stays below it.
int MonsterSprite::getActionReqAp(Action act) const {
    switch (act) {
        case Action::Rest: return 0;
        case Action::Attack:
        case Action::Magic:
        case Action::Capture: return DEFAULT_ACTION_AP_COST;
        case Action::Defend: return 5;
        case Action::Skill: return selectedSkill ? selectedSkill->cost : 999;
        case Action::Talent: return dataobj && dataobj->talent ? dataobj->talent->cost : 999;
        default: return 999;
    }
}

// With no active skill the result is 9999, so a comparison with a smaller AP value says that
// nothing can be afforded.
int MonsterSprite::getSkillMinApCost() const {
    int v = 9999;
    if (dataobj)
        for (const SkillPtr& s : dataobj->getActiveSkills())
            if (s) v = std::min(v, s->cost);
    return v;
}

// Works like getSkillMinApCost(), 9999 included, but goes by getActualCost(), the cost after
// adjustment, and not by a plain field.
int MonsterSprite::getMagicMinMpCost() const {
    int v = 9999;
    if (dataobj)
        for (const MagicPtr& m : dataobj->magics)
            if (m) v = std::min(v, m->getActualCost());
    return v;
}

// ---- allies' help

std::vector<MonsterSprite*> MonsterSprite::getTargetNearbyAllies(BattlefieldObject* target) {
    std::vector<MonsterSprite*> out;
    BattleScene* b = bs.get();
    if (!b || !target) return out;
    // Searches around the target, but keeps friends of this actor that are able to act. Their
    // order here is the order in which makeAlliesHelpAttack() sends them.
    for (MonsterSprite* ms : b->getNearbyMonsters(target, nullptr, true))
        if (isFriend(ms) && ms->isActionable(true, false)) out.push_back(ms);
    return out;
}

// Sends the allies one after another and returns when the last one starts, not when it finishes.
// Three allies start after 1, 2 and 3 times ALLY_HELP_ATTACK_DELAY, and the result is 3 times
// that; an empty list gives 0.
float MonsterSprite::makeAlliesHelpAttack(BattlefieldObject* target, const std::vector<MonsterSprite*>& allyList,
                                          float dmgFactor) {
    float delay = 0;
    const eng::Ref<BattlefieldObject> struck(target);
    for (MonsterSprite* ally : allyList) {
        delay += ALLY_HELP_ATTACK_DELAY;
        // Scheduled on no object, so the help comes even when the attacker has gone meanwhile.
        MyUtils::delayProcess(delay, [helper = MonsterSpriteRef(ally), struck, dmgFactor] {
            // Helper and target are looked up when the turn comes; if an earlier blow removed
            // either, this helper stays where it is.
            MonsterSprite* a = helper.get();
            BattlefieldObject* t = struck.get();
            if (!a || !t || !t->isValid()) return;
            a->moveToAttack(t, dmgFactor, true);
        });
    }
    return delay;
}

// ---- camera, rage and talent

void MonsterSprite::moveCamera(const BattlefieldObject* another) {
    BattleScene* b = bs.get();
    // The camera is part of the presentation: nothing waits for it.
    if (!b || !hasObject() || !isDisplayEnabled()) return;
    eng::Vec2 p = getPosition();
    // With a second object the camera aims halfway between the two: (0, 0) and (4, 2) give (2, 1).
    // Without one it aims at the actor.
    if (another && another->hasObject()) {
        const eng::Vec2 q = another->getPosition();
        p = {(p.x + q.x) / 2, (p.y + q.y) / 2};
    }
    // The qualified name calls MyScene's version directly, with no virtual dispatch.
    b->MyScene::moveCamera(p);
}

void MonsterSprite::incrRagePoints() {
    // Enemies, fakes and summoned monsters add nothing to the battle's rage points.
    if (bEnemy || bFake || bSummoned) return;
    if (BattleScene* b = bs.get()) b->incrRagePts(1);
}

float MonsterSprite::performTalent(bool bForce) {
    TalentPtr talent = dataobj ? dataobj->talent : nullptr;
    if (!talent) {
        logWarning("there is no talent data!");
        return 0;
    }
    // The AP is asked for even when forced, so a forced talent still costs AP if there is enough.
    // bForce only lets it run when the payment fails.
    const bool spent = dataobj->consumeAp(talent->cost, false);
    if (spent || bForce) return talent->perform();
    logWarning("AP is not enough! ap: " + std::to_string(dataobj->ap));
    return 0;
}

// ---- checks before the action

bool MonsterSprite::checkCondition(float& retDuration) {
    retDuration = 0;
    const int v = getMaxEffectValue(Effect::Type::Confusion);
    // The effect value is a chance in 1000: at 250, a roll of 0 to 249 blocks the action. No
    // number is drawn when there is no confusion.
    if (v <= 0 || MyUtils::randomInt(1000) >= v) return true;
    retDuration = playConfusionEffect(true);
    Effect::playSoundEffect(Effect::Type::Confusion, false);
    return false;
}

// ---- overlay signs

float MonsterSprite::playProtectingEffect(float duration) {
    // The object name is the key under which the sign is found again on the layer, so it must
    // differ from the web sign's or the two would share one object.
    return playOverlaySign(*this, "Protecting Effect", "effect_protecting", duration);
}

float MonsterSprite::playWebAnim(float duration) { return playOverlaySign(*this, "Web Effect", "effect_web", duration); }
