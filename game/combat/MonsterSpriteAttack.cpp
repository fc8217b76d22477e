// How one actor strikes another and how damage reaches a monster: the walk-in attack with its
// extra strikes and a protector stepping in, the single strike (dodge, counters, backstab,
// critical hit, elements, absorption, stun), both damage entries (resists and reflection, then
// tomb, defending and the magic shield), damage over time and the per-attacker damage record.
#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/math/math.hpp"
#include "engine/tween/tween_targets.hpp"
#include "engine/render/renderer.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// Spaces the strikes and is also part of the time moveToAttack() returns, so both change together.
constexpr float STRIKE_INTERVAL = 0.2f;
constexpr float APPROACH_DURATION = 0.12f;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Damage figures here rely on this
// and not on rounding up.
int roundInt(float v) { return eng::roundHalfEvenInt(static_cast<double>(v)); }
}  // namespace

// ---- the walk-in attack

float MonsterSprite::moveToAttack(BattlefieldObject* target, float dmgFactor, bool /*bSupport*/) {
    int strikes = 1;
    if (dataobj) {
        if (SkillPtr extra = dataobj->getSkill(SkillType::Extra_Strike); extra && extra->level > 0) {
            // Capped at 99 so a further strike is never certain. The rolls stop at the first
            // failure or after ten successes: hit, hit, miss means 3 strikes, and 11 is the most.
            const int p = std::min(extra->getActualEffect(), 99);
            for (int i = 0; i < 10 && MyUtils::chance(p); ++i) ++strikes;
        }
    }

    // Everything kept across the strikes is held weakly: a struck object or protector may be gone
    // before its turn comes.
    eng::Ref<BattlefieldObject> struck(target);
    MonsterSpriteRef protector;
    if (target && target->isMonster()) {
        auto* ms = static_cast<MonsterSprite*>(target);
        // A protector close enough takes all the strikes in place of the target. The attacker
        // still walks to the original target, while the protector moves to a spot beside it.
        if (MonsterSprite* p = ms->getProtector(); p && ms->getDistanceBetween(p) <= PROTECTOR_MAX_DISTANCE) {
            protector = MonsterSpriteRef(p);
            struck = eng::Ref<BattlefieldObject>(p);
            p->moveTo(getAttackPos(target, -0.5f), {}, 0.1f, eng::Ease::Linear, true);
        }
    }

    MonsterSpriteRef self(this);
    MonsterSpriteRef protectedMs(target && target->isMonster() ? static_cast<MonsterSprite*>(target) : nullptr);
    eng::Ref<BattlefieldObject> sentAgainst(target);
    // Runs on arrival. Three strikes come at 0, 0.2 and 0.4 s, and the protector steps back at 0.6
    // s.
    moveTo(target, [self, struck, protector, protectedMs, sentAgainst, strikes, dmgFactor] {
        MonsterSprite* me = self.get();
        if (!me) return;
        me->moveCamera(sentAgainst.get());
        for (int i = 0; i < strikes; ++i) {
            const bool last = i == strikes - 1;
            me->delayProcess(STRIKE_INTERVAL * float(i), [self, struck, dmgFactor, last] {
                MonsterSprite* m = self.get();
                if (!m) return;
                MyUtils::MyCallback cb;
                // The last strike alone carries the way back, so the attacker does not leave
                // between strikes. attack() runs the callback even if the target is gone by then.
                if (last) cb = [self] {
                    if (MonsterSprite* mm = self.get()) mm->moveBack();
                };
                m->attack(struck.get(), dmgFactor, std::move(cb));
            });
        }
        MonsterSprite* p = protector.get();
        if (!p) return;
        // A protector facing the same way as the attacker has its back to it or looks away, so it
        // is turned round. The flag is kept so that the turn can be undone afterwards.
        const bool turned = p->isFlipHorizontal() == me->isFlipHorizontal();
        if (turned) p->changeDirection();
        me->delayProcess(STRIKE_INTERVAL * float(strikes), [protector, protectedMs, turned] {
            MonsterSprite* pp = protector.get();
            if (!pp) return;  // a protector that is gone is skipped
            pp->restorePosition();
            if (turned) pp->changeDirection();
            // A protector killed by these strikes ends the protection: the Protecting effect is
            // taken off the monster it stood in for, if that one still exists.
            if (pp->isDead())
                if (MonsterSprite* t = protectedMs.get())
                    if (auto it = std::find_if(t->effectList.begin(), t->effectList.end(),
                                               [](const auto& e) { return e && e->type == Effect::Type::Protecting; });
                        it != t->effectList.end())
                        t->effectList.erase(it);
        });
    }, APPROACH_DURATION);
    // Counted from the start of the walk, with a full interval for each strike: three strikes give
    // 3 * 0.2 + 0.12 = 0.72 s.
    return float(strikes) * STRIKE_INTERVAL + APPROACH_DURATION;
}

// The first Protecting effect whose caster still exists decides. If that caster cannot act or
// isChaos() holds for it, the answer is null and later effects are not looked at.
MonsterSprite* MonsterSprite::getProtector() {
    for (const auto& e : effectList) {
        if (!e || e->type != Effect::Type::Protecting) continue;
        MonsterSprite* c = e->caster.get();
        if (!c) continue;
        if (c->isValid() && c->isActionable(true, false) && !c->isChaos()) return c;
        return nullptr;
    }
    return nullptr;
}

// ---- one strike

void MonsterSprite::attack(BattlefieldObject* target, float dmgFactor, MyUtils::MyCallback callback) {
    // Targets that cannot be attacked are ignored, except a monster without life, which is struck
    // as a tomb with no dodge, critical or element step.
    if (!target || !target->isValid() || !target->isAttackable()) {
        if (target && target->isMonster()) {
            auto* ms = static_cast<MonsterSprite*>(target);
            // A tomb takes the blow until it breaks; a tomb already broken takes nothing more.
            if ((!ms->dataobj || !ms->dataobj->isAlive()) && !ms->bWillRemove) {
                ms->hurt(decideActualDamage(dmgFactor, nullptr), 0, this);
                SoundManager::playAttack();
            }
        }
    } else if (target->isMonster()) {
        auto* t = static_cast<MonsterSprite*>(target);
        // The skills and the damage below can remove either side, so both are tested through these
        // before they are used again.
        MonsterSpriteRef self(this), tref(t);
        // A chance in 1000: at 150, rolls 0 to 149 are dodged. A dodge skips the skills and the
        // damage altogether.
        if (MyUtils::randomInt(1000) < t->getActualDodgeChance(this)) {
            SoundManager::playAttackMiss();
            t->shake(3, {}, 0.2f);
            t->showFlyingDodged();
        } else {
            // Runs before any damage is worked out, because a skill triggered here can still call
            // off the strike through bTmpStopAttack.
            t->checkSkills(SkillWorkingMode::OnBeAttacked, this);
            if (bTmpStopAttack) {
                // Cleared at once so that it cancels this one strike and not the next.
                bTmpStopAttack = false;
            } else if (tref) {
                t->shake(3, {}, 0.2f);
                t->flash(0.1f);
                int d = decideActualDamage(dmgFactor, t);
                int c = getActualCriticalChance(t);
                // Integer division turns a position index into its group on the board. With groups
                // of 4, a target at 9 and an attacker at 3 give 2 - 0 = 2. Two monsters in the
                // same group give 0, which is never a backstab.
                const int delta = t->currPosIndex / BattleBoard::BATTLE_FIELD_ROW -
                                  currPosIndex / BattleBoard::BATTLE_FIELD_ROW;
                // The side that counts as the back depends on bRevertDir: a positive difference
                // for a target without it, a negative one for a target with it.
                if ((delta >= 1 && !t->bRevertDir) || (delta <= -1 && t->bRevertDir)) {
                    t->showFlyingBackstab();
                    c += BACKSTAB_INCR_CRITICAL_RATE;
                }
                // Rolled after the backstab bonus has been added, so the bonus raises the chance
                // of this very strike.
                const bool critical = MyUtils::randomInt(1000) < c;
                if (critical) {
                    d *= 3;
                    t->showFlyingCriticalHit();
                }
                t->playBloodSprayAnim(critical);
                // The element factor applies after the tripling: 10 on a critical hit is 30, and a
                // factor of 1.2 makes it 36. A factor of zero or less still leaves 1 point.
                const int p = std::max(1, roundInt(compareElement(t) * float(d)));
                // p is the figure before the target's resist, defence and shield, which hurt()
                // applies. The absorption below is also limited by p.
                t->hurt(p, 0, this);
                SoundManager::playAttack();
                // The damage may have killed the target, and reflection may have hurt this
                // attacker, so what follows runs only if both still exist.
                if (self && tref) {
                    checkSkills(SkillWorkingMode::OnAttack, t);
                    // No more HP is gained than the strike was worth: 12 damage with an absorption
                    // of 20 gives 12.
                    if (int a = getActualAbsorbHp(); a > 0) increaseHp(std::min(p, a));
                    if (int a = getActualAbsorbMp(); a > 0 && t->dataobj) {
                        // Limited also by the MP the target has left: with 5 MP, 12 damage and an
                        // absorption of 8, 5 points change hands.
                        const int v = std::min({t->dataobj->mp, p, a});
                        increaseMp(v);
                        t->dataobj->consumeMp(v, true);
                    }
                    if (MyUtils::randomInt(1000) < getActualStunChance())
                        t->affectEffect(Effect::Type::Stunned, 1, 100, 0, 0, this, true);
                }
            }
        }
    } else if (target->isObstacle()) {
        // Obstacles take the plain damage: no dodge, backstab, critical or element step.
        static_cast<Obstacle*>(target)->hurt(decideActualDamage(dmgFactor, nullptr), this);
        SoundManager::playAttack();
    }
    // Reached on every path, dodged and called-off strikes included; moveToAttack() depends on
    // this to send the attacker back.
    if (callback) callback();
}

// Multiplies the rolled base by the factor and rounds down: 14 at a factor of 1.2 is 16.8, so 16.
// Even without data, or with a roll of 0, the result is 1.
int MonsterSprite::decideActualDamage(float factor, MonsterSprite* target) {
    const int base = dataobj ? dataobj->getRandomDamage() : 0;
    return std::max(1, int(std::floor(getActualDamageFactor(factor, target) * float(base))));
}

namespace {
// The element factor from each side's points per element.
template <class A, class D>
float elementFactor(A&& attackerPts, D&& defenderPts) {
    using E = Const::Element;
    const int aEarth = attackerPts(E::Earth), aWater = attackerPts(E::Water), aFire = attackerPts(E::Fire),
              aWind = attackerPts(E::Wind);
    const int dEarth = defenderPts(E::Earth), dWater = defenderPts(E::Water), dFire = defenderPts(E::Fire),
              dWind = defenderPts(E::Wind);
    // Each attacking element gains from one defending element and loses to another: water gains
    // from fire and loses to earth. Attacker water 10 against fire 20 and earth 5 gives (20 - 5) *
    // 10 = 150, so the factor is 1 + 1.5 * ELEMENTAL_AFFECT_FACTOR. There is no limit here, and
    // the result can fall below 1.
    const int s = (dFire - dEarth) * aWater + (dEarth - dFire) * aWind + (dWater - dWind) * aEarth +
                  (dWind - dWater) * aFire;
    return float(s) / 100.0f * MonsterSprite::ELEMENTAL_AFFECT_FACTOR + 1.0f;
}
}  // namespace

float MonsterSprite::compareElement(const MonsterSprite* defender) const {
    if (!defender) return 1;
    // Every strike asks this: the points are read one by one rather than through two maps.
    return elementFactor([this](Const::Element e) { return getElementPts(e); },
                         [defender](Const::Element e) { return defender->getElementPts(e); });
}

// The same formula for element points kept in maps; an element missing from a map counts as 0.
float MonsterSprite::compareElement(const eng::OrderedMap<Const::Element, int>& attacker,
                                    const eng::OrderedMap<Const::Element, int>& defender) {
    auto in = [](const eng::OrderedMap<Const::Element, int>& m) {
        return [&m](Const::Element e) {
            auto it = m.find(e);
            return it == m.end() ? 0 : it->second;
        };
    };
    return elementFactor(in(attacker), in(defender));
}

// ---- damage entries

int MonsterSprite::calculatePhysicalDamage(const MonsterSprite* target, int dmg) {
    if (!target) return 0;
    const int r = target->getActualPhysicalResist();
    // Zero or negative damage comes back unchanged here, whereas calculateMagicalDamage() turns it
    // into 0.
    if (dmg <= 0 || r <= 0) return dmg;
    return roundInt(GameManager::getResistFactor(r) * float(dmg));
}

int MonsterSprite::calculateMagicalDamage(const MonsterSprite* target, int dmg) {
    if (!target) return 0;
    if (dmg <= 0) return 0;
    const int r = target->getActualMagicalResist();
    if (r <= 0) return dmg;
    return roundInt(GameManager::getResistFactor(r) * float(dmg));
}

// Applies the resists, sends back the reflected part and passes the sum to the other hurt(), which
// deals with defence, shield and HP.
int MonsterSprite::hurt(int physicalDmg, int magicalDmg, MonsterSprite* attacker) {
    const int a = calculatePhysicalDamage(this, physicalDmg);
    const int b = calculateMagicalDamage(this, magicalDmg);
    if (attacker && dataobj) {
        const int pr = dataobj->getExtraAttribute(AttributeType::Physical_Dmg_Reflection);
        const int mr = dataobj->getExtraAttribute(AttributeType::Magical_Dmg_Reflection);
        // Reflection is in thousandths of the damage left after the resist: 40 points at 250 send
        // back 10. The victim's defence and shield have not been counted yet.
        const int rp = pr > 0 ? roundInt(float(pr) / 1000.0f * float(a)) : 0;
        const int rm = mr > 0 ? roundInt(float(mr) / 1000.0f * float(b)) : 0;
        // Reflected damage names no attacker: nothing bounces back and nothing is booked.
        if (rp > 0 || rm > 0) attacker->hurt(rp, rm, nullptr);
    }
    return hurt(a + b, attacker);
}

// Expects damage with the resists already applied. A tomb is handled first and on its own; a
// living monster goes through defence, then shield, then HP.
int MonsterSprite::hurt(int points, MonsterSprite* attacker) {
    if (!dataobj) return 0;
    int dmg = points;
    if (!dataobj->isAlive()) {
        // A tomb: the HP keeps falling until more than the full HP has hit it.
        if (bWillRemove) return 0;
        // With a maximum of 100 HP the tomb still stands at -100 and breaks at -101. Neither the
        // damage record nor any skill is touched on this path.
        dataobj->hp -= dmg;
        showFlyingDamage(dmg);
        showHealthBar(2, true);
        if (dataobj->hp < -dataobj->maxHp) {
            onTombDestroyed();
            SoundManager::play("debris_sound");
        }
        return dmg;
    }
    if (bDefend) {
        dmg = roundInt(float(dmg) * DEFEND_DMG_FACTOR);
        playShieldAnim(false, 0.3f);
        SoundManager::play("shield_sound");
    }
    if (auto it = std::find_if(effectList.begin(), effectList.end(),
                               [](const auto& e) { return e && e->type == Effect::Type::Magic_Shield; });
        it != effectList.end()) {
        // Shares ownership, so the effect stays alive through the erase below.
        std::shared_ptr<Effect> shield = *it;
        // The shield takes its share of the blow, but no more than it has left. For a blow of 40,
        // a share of 20 and 15 left, it takes 15, is spent, and 25 goes on to the HP.
        const int s = std::min(roundInt(float(dmg) * Monster::MAGICAL_SHIELD_ABSORB_DMG_FACTOR), shield->value1);
        shield->value1 -= s;
        // A spent shield leaves the list without its end being played.
        if (shield->value1 <= 0) effectList.erase(std::find(effectList.begin(), effectList.end(), shield));
        playMagicShieldEffect(true);
        dmg -= s;
    }
    // What decreaseHp() reports is shown and booked for the attacker, while the function returns
    // the damage after defence and shield.
    const int lost = dataobj->decreaseHp(dmg);
    showFlyingDamage(lost);
    showHealthBar(2, true);
    if (BattleScene* b = bs.get()) b->onMonsterHurt(this);
    if (attacker) saveHurtDic(attacker, lost);
    // Taken before the skills run, since they may remove the attacker; the later calls then get
    // null in its place.
    MonsterSpriteRef aref(attacker);
    // A kill runs the attacker's OnKill skills before the death routine. OnHurt skills are kept
    // for a monster that survived.
    if (dataobj->hp <= 0) {
        if (attacker && !bFake) attacker->checkSkills(SkillWorkingMode::OnKill, this);
        checkDeadRoutine(aref.get());
    } else {
        checkSkills(SkillWorkingMode::OnHurt, aref.get());
        flash(0.1f);
    }
    return dmg;
}

void MonsterSprite::checkLossHp() {
    // Every monster asks this every round, most with no effect on them.
    if (effectList.empty()) return;
    int total = 0;
    // Walks a copy, so a change to effectList during the loop cannot invalidate the iteration.
    const auto list = effectList;
    for (const auto& e : list) {
        if (!e) continue;
        const int v = e->value1;
        switch (e->type) {
            case Effect::Type::Poisoned:
                // Poison is lessened by the magical resist, bleeding and devouring by the physical
                // one. The caster is booked with the effect's full value, not the lessened one.
                total += calculateMagicalDamage(this, v);
                saveHurtDic(e->caster.get(), v);
                e->playSoundEffect(false);
                break;
            case Effect::Type::Bleeding:
                total += calculatePhysicalDamage(this, v);
                saveHurtDic(e->caster.get(), v);
                e->playSoundEffect(false);
                break;
            case Effect::Type::Devoured:
                total += calculatePhysicalDamage(this, v);
                saveHurtDic(e->caster.get(), v);
                break;
            default: break;
        }
    }
    // One blow for all effects together. No attacker is named because each caster was booked
    // above. This overload skips resists and reflection, but defence and shield still apply.
    if (total > 0) hurt(total, nullptr);
}

void MonsterSprite::saveHurtDic(MonsterSprite* attacker, int dmg) {
    // Also reached when the caster of a damage effect no longer exists: its damage is dealt but
    // booked for nobody.
    if (!attacker) {
        logWarning("hurtDic or attacker is null!");
        return;
    }
    if (!isValid() || !attacker->isValid() || !attacker->dataobj || !attacker->dataobj->isAlive()) return;
    // Damage by a summoned monster counts for its summoner, or for itself if the summoner is gone.
    MonsterSprite* booked = attacker;
    if (attacker->bSummoned)
        if (MonsterSprite* s = attacker->summoner.get()) booked = s;
    if (!booked->dataobj) return;
    // Keyed by the data object and not by the sprite, and added to what is already there.
    hurtDic[booked->dataobj] += dmg;
}

// ---- presentation

void MonsterSprite::showFlyingDodged() {
    BattleScene* b = bs.get();
    if (!isActiveInScene() || !b) return;
    b->showFlyingDodged(getFlyingTextPos());
}

namespace {
// Puts the backstab, critical and counter texts 0.2 above the spot used for the dodge text.
eng::Vec2 raised(eng::Vec2 p) { return {p.x, p.y + 0.2f}; }
}  // namespace

void MonsterSprite::showFlyingBackstab() {
    BattleScene* b = bs.get();
    if (!isActiveInScene() || !b) return;
    b->showFlyingBackstab(raised(getFlyingTextPos()));
}

void MonsterSprite::showFlyingCriticalHit() {
    BattleScene* b = bs.get();
    if (!isActiveInScene() || !b) return;
    b->showFlyingCriticalHit(raised(getFlyingTextPos()));
}

void MonsterSprite::showFlyingCounter() {
    BattleScene* b = bs.get();
    if (!isActiveInScene() || !b) return;
    b->showFlyingCounter(raised(getFlyingTextPos()));
}

void MonsterSprite::playBloodSprayAnim(bool bLarge) {
    // Pure looks, timed by nothing: without the presentation no spray object is made at all.
    if (!isDisplayEnabled()) return;
    eng::GameObject* tmpl = bLarge ? templateBloodSprayLarge.get() : templateBloodSpray.get();
    if (!tmpl) {
        logWarning(bLarge ? "templateBloodSprayLarge is null!" : "templateBloodSpray is null!");
        return;
    }
    eng::Transform* layer = effectLayer.get();
    if (!layer) return;
    eng::GameObject* o = eng::instantiate(*tmpl, layer);
    o->setName("Blood Spray Particle Effect");
    o->setActive(true);
    MyUtils::setSortingOrder(o, 30000, true);
    // The offset only changes the looks: it is drawn from the presentation stream, not the
    // battle's generator, so a replayed battle rolls the same.
    o->transform().localPosition = {float(eng::Random::looksWithin(-0.2, 0.2)),
                                    float(eng::Random::looksWithin(-0.2, 0.2)), 0};
    o->transform().localScale = {1, 1, 1};
}

// Shows one shield object, made on first use and reused. Defending fades it in over the whole
// duration; a blow on a defender shows it at half opacity at once. The duration is returned even
// if nothing can be drawn.
float MonsterSprite::playShieldAnim(bool bFade, float duration) {
    eng::GameObject* o = shieldAnim.get();
    if (!o) {
        eng::Transform* layer = effectLayer.get();
        if (!layer) return duration;
        o = MyUtils::createSpriteObject(MyUtils::getSpriteOrPlaceholder("effect_shield"));
        if (!o) return duration;
        o->setName("Shield Animation");
        o->transform().setParent(layer, false);
        const bool baby = isBaby();
        o->transform().localScale = baby ? eng::Vec3{0.6f, 0.75f, 1} : eng::Vec3{1.2f, 1.5f, 1};
        updateObjectDisplayByDirection(o);
        float dx = baby ? 0.1f : 0.2f;
        if (isFlipHorizontal()) dx = -dx;
        const eng::Vec2 size = getSpriteActualSize();
        const eng::Vec2 c = getCenterPosition();
        const eng::Vec2 bottom{c.x, c.y - size.y / 2};
        // The two halves of the height cancel out, so the shield sits at the actor's centre:
        // centre 2 and height 1.6 give 1.2 + 0.8 = 2. Only the sideways shift moves it.
        o->transform().setPosition({bottom.x + dx, bottom.y + size.y / 2, o->transform().position().z});
        shieldAnim = eng::Ref<eng::GameObject>(o);
    }
    o->setActive(true);
    MyUtils::setSortingOrder(o, getSortingOrder() + 1, true);
    if (bFade) {
        MyUtils::setOpacity(o, 0);
        if (auto* r = o->get<eng::SpriteRenderer>()) eng::tw::fade(*r, 0.5f, duration);
    } else {
        MyUtils::setOpacity(o, 0.5f);
    }
    MonsterSpriteRef self(this);
    // The shield is hidden when the duration ends, with the actor looked up again in case it has
    // gone by then.
    delayProcess(duration, [self] {
        if (MonsterSprite* m = self.get()) m->hideShieldAnim();
    });
    return duration;
}

// Played by hurt() for each blow that meets a magic shield, the one that uses it up included.
void MonsterSprite::playMagicShieldEffect(bool bPlaySFX) {
    playCartoonFlash("FlashFX24_0", [](eng::GameObject* o) {
        MyUtils::setOpacity(o, 0.4f);
        // Twice the size, still facing the way the actor does.
        o->transform().localScale = {o->transform().localScale.x < 0 ? -2.0f : 2.0f, 2, 1};
    });
    if (bPlaySFX) playSoundEffect("effect/magic_shield_sound", false);
}
