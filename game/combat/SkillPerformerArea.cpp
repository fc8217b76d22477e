// The skills that take no target: buffs on the caster, sprays and auras over the monsters the skill
// reaches, the stomp and the hurricane, and the ones that bring new monsters onto the board.
#include <memory>

#include "engine/core/object.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/combat/SkillPerformer.hpp"
#include "game/combat/PerformerSupport.hpp"
#include "game/combat/SkillPerformerSupport.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/util/MyUtils.hpp"

using skill_performer::canTake;
using skill_performer::E;
using skill_performer::E2;
using skill_performer::F;
using skill_performer::R;
using skill_performer::roundInt;
using ET = Effect::Type;

namespace {
// Returned by the sprays and by the stomp, on a refused cast as well as on a successful one.
constexpr float SPRAY_DURATION = 0.3f;
// Well inside the 0.3 s of the spray, so the effect has landed before the returned time is over.
constexpr float SPRAY_EFFECT_DELAY = 0.05f;

// The monsters the skill reaches now; none once its caster has left the board.
std::vector<MonsterSprite*> reachedNow(const Skill& s) {
    // Called from the delayed callbacks and not at the cast, so the list reflects the board at the
    // moment the effect lands. Callers need no extra case for a missing owner, as an empty list
    // leaves them nothing to do.
    if (!s.ownerSprite) return {};
    return s.getTargetMonsters();
}

// The jump ends where it began, so only the arc shows. The object is tested first because the
// position is read from its transform.
void jumpInPlace(MonsterSprite* ms, float power, float duration) {
    if (!ms->hasObject()) return;
    const eng::Vec3 p = ms->transform().position();
    ms->jumpTo({p.x, p.y}, power, duration, {}, true);
}
}  // namespace

float SkillPerformer::performInvisible(MonsterSprite* caster, Skill* skill) {
    // The null target is deliberate for the skills here. A refusal returns the same duration as a
    // cast, so a caller cannot tell the two apart by the result.
    if (!_checkRoutine(caster, skill, nullptr)) return DEFAULT_DURATION;
    caster->invisible(R(*skill));
    caster->playMagicEffect1Anim(true);
    return DEFAULT_DURATION;
}

float SkillPerformer::performIllusion(MonsterSprite* caster, Skill* skill) {
    if (!_checkRoutine(caster, skill, nullptr)) return DEFAULT_DURATION;
    // The number of copies is the table's, whatever the level.
    if (BattleScene* b = scene.get()) b->createIllusions(caster, skill->effect2, F(*skill));
    return DEFAULT_DURATION;
}

// Shared body of the four sprays. The aura and the sound start at once, while the effect lands
// 0.05 s later on whatever the skill reaches then. The callback keeps a held skill and a weak
// caster, so the caster handed to the effect may be null; an effect must pass it on or test it,
// not use it blindly.
float SkillPerformer::performSpray(MonsterSprite* caster, Skill* skill, eng::Color color, SprayEffect effect) {
    if (!_checkRoutine(caster, skill, nullptr)) return SPRAY_DURATION;
    auto s = performer::hold(skill, caster);
    MonsterSpriteRef cr(caster);
    // The effect is moved into the callback because the parameter is gone by the time the delay
    // ends. For the same reason an effect must capture by value.
    MyUtils::delayProcess(SPRAY_EFFECT_DELAY, [cr, s, effect = std::move(effect)] {
        const std::vector<MonsterSprite*> reached = reachedNow(*s);
        // An effect can therefore count on at least one monster in its list.
        if (!reached.empty()) effect(cr.get(), *s, reached);
    });
    caster->playSprayAuraAnimation(color);
    skill->playSoundEffect();
    return SPRAY_DURATION;
}

namespace {
// War_Cry, Roar and Frighten: the effect on every reached monster, the first one's sound only.
SkillPerformer::SprayEffect everyReached(ET type, void (*look)(MonsterSprite* m, bool bFirst)) {
    // The look is a plain function pointer, so the lambdas handed in must capture nothing; what
    // they need comes through their two arguments.
    return [type, look](MonsterSprite* c, const Skill& s, const std::vector<MonsterSprite*>& reached) {
        for (size_t i = 0; i < reached.size(); ++i) {
            // The skill's value is turned into per mille here: an effect of 15 is stored as 150.
            // The last argument is true for index 0 alone.
            reached[i]->affectEffect(type, R(s), E(s) * 10, 0, 0, c, i == 0);
            look(reached[i], i == 0);
        }
    };
}
}  // namespace

float SkillPerformer::performWarCry(MonsterSprite* caster, Skill* skill) {
    return performSpray(caster, skill, eng::Color::fromBytes(255, 240, 0, 100),
                        everyReached(ET::Attack_Up, [](MonsterSprite* m, bool) { m->playAttackUpEffect(); }));
}

float SkillPerformer::performRoar(MonsterSprite* caster, Skill* skill) {
    // Roar hands the first-monster flag on to its look, while the other two sprays ignore it.
    return performSpray(caster, skill, eng::Color::fromBytes(16, 128, 255, 100),
                        everyReached(ET::Armor_Down, [](MonsterSprite* m, bool bFirst) { m->playWeakenEffect(bFirst); }));
}

float SkillPerformer::performFrighten(MonsterSprite* caster, Skill* skill) {
    return performSpray(caster, skill, eng::Color::fromBytes(255, 73, 0, 100),
                        everyReached(ET::Attack_Down, [](MonsterSprite* m, bool) { m->playAttackDownEffect(); }));
}

float SkillPerformer::performTaunt(MonsterSprite* caster, Skill* skill) {
    return performSpray(caster, skill, eng::Color::fromBytes(0, 210, 255, 100),
                        [](MonsterSprite* c, const Skill& s, const std::vector<MonsterSprite*>& reached) {
                            // Here the skill's effect is the chance of the taunt and not a
                            // strength, so it is not multiplied by ten and the stored value is 0.
                            for (MonsterSprite* m : reached) {
                                // An immune monster is passed over without a roll; no taunt
                                // reaches an epic one.
                                if (!s.isAbleToAffectTarget(m) || !canTake(ET::Hate, m) || !MyUtils::chance(E(s)))
                                    continue;
                                // The hate look is scheduled only if the effect was really taken.
                                if (!m->affectEffect(ET::Hate, R(s), 0, 0, 0, c, true)) continue;
                                MonsterSpriteRef mr(m);
                                MyUtils::delayProcess(0.2f, [mr] {
                                    if (MonsterSprite* mm = mr.get()) mm->playHateStatus();
                                });
                            }
                        });
}

float SkillPerformer::performRebirth(MonsterSprite* caster, Skill* skill) {
    // The count must still be 0 at this point, so it may only be raised after this method has read
    // it. A later cast stops at the count and draws no random number.
    if (!_checkRoutine(caster, skill, nullptr)) return DEFAULT_DURATION;
    // One roll per battle: the count grows with this very performance, a failed roll included.
    if (skill->performCount == 0 && MyUtils::chance(E(*skill))) caster->tmpResurrectHpPercent = 1;
    return DEFAULT_DURATION;
}

float SkillPerformer::performCallCompanion(MonsterSprite* caster, Skill* skill) {
    if (!_checkRoutine(caster, skill, nullptr)) return DEFAULT_DURATION;
    // The companion has the caster's own type and a share of its level, rounded half to even: a
    // factor of 0.5 at level 5 gives 2.5 and so 2, at level 7 it gives 4. The -1 goes where
    // performSummonUndead passes a cell index.
    if (BattleScene* b = scene.get(); b && caster->dataobj)
        b->createFriend(caster, caster->dataobj->type, roundInt(F(*skill) * float(caster->dataobj->level)), -1);
    SoundManager::play("footstep_sound");
    return DEFAULT_DURATION;
}

float SkillPerformer::performStomp(MonsterSprite* caster, Skill* skill) {
    if (!_checkRoutine(caster, skill, nullptr)) return SPRAY_DURATION;
    // The jump lasts 0.3 s, the same as the delay of the damage step below, so the hits fall
    // together with the landing. The blast comes earlier, at 0.1 s.
    jumpInPlace(caster, 0.8f, 0.3f);
    MonsterSpriteRef cr(caster);
    // Both steps are timed on the caster: they are skipped once it is no longer visible.
    caster->delayProcess(0.1f, [cr] {
        if (MonsterSprite* c = cr.get()) c->playBlast(0.5f, true);
    });
    auto s = performer::hold(skill, caster);
    caster->delayProcess(0.3f, [cr, s] {
        MonsterSprite* c = cr.get();
        if (!c) return;
        const std::vector<MonsterSprite*> reached = reachedNow(*s);
        // Weak handles: a hit may kill a monster and a death may remove another.
        std::vector<MonsterSpriteRef> refs(reached.begin(), reached.end());
        for (size_t i = 0; i < refs.size(); ++i) {
            MonsterSprite* m = refs[i].get();
            if (!m) continue;
            // The damage is decided anew for each monster, but with no target given, so it does
            // not depend on who is hit.
            m->hurt(c->decideActualDamage(F(*s), nullptr), 0, c);
            // This follows the hit, which is why the object test inside jumpInPlace matters here.
            jumpInPlace(m, 0.5f, 0.2f);
            // Two rounds whatever the skill's rounds.
            if (m->isAttackable() && canTake(ET::Paralyzed, m) && MyUtils::chance(E2(*s)))
                m->affectEffect(ET::Paralyzed, 2, 0, 0, 0, c, i == 0);
        }
        // Played at the landing instead of at the cast, and not at all if the caster is gone by
        // then.
        s->playSoundEffect();
    });
    return SPRAY_DURATION;
}

// Shared body of Anger, Bloodlust and Resist, with the caster as both source and target. The
// skill's value is passed as it is, whereas performBerserk multiplies its values by ten.
float SkillPerformer::performSelfEffect(MonsterSprite* caster, Skill* skill, Effect::Type type,
                                        const std::function<void(MonsterSprite*)>& presentation) {
    if (!_checkRoutine(caster, skill, nullptr)) return DEFAULT_DURATION;
    // Anger, Bloodlust and Resist add up to their caps and restart their rounds on a repeat.
    caster->affectEffect(type, R(*skill), E(*skill), 0, 0, caster, false);
    presentation(caster);
    skill->playSoundEffect();
    return DEFAULT_DURATION;
}

// Kept apart from performSelfEffect because it applies two effects and lasts one round more than
// the skill's rounds: 2 rounds become 3. The first value feeds the attack gain and the second the
// armour loss, both times ten, so 30 becomes 300.
float SkillPerformer::performBerserk(MonsterSprite* caster, Skill* skill) {
    if (!_checkRoutine(caster, skill, nullptr)) return DEFAULT_DURATION;
    caster->affectEffect(ET::Attack_Up, R(*skill) + 1, E(*skill) * 10, 0, 0, caster, false);
    caster->affectEffect(ET::Armor_Down, R(*skill) + 1, E2(*skill) * 10, 0, 0, caster, false);
    caster->playBerserkEffect();
    skill->playSoundEffect();
    return DEFAULT_DURATION;
}

float SkillPerformer::performAnger(MonsterSprite* caster, Skill* skill) {
    return performSelfEffect(caster, skill, ET::Anger, [](MonsterSprite* m) { m->playAngerEffect(); });
}

float SkillPerformer::performBloodlust(MonsterSprite* caster, Skill* skill) {
    return performSelfEffect(caster, skill, ET::Bloodlust, [](MonsterSprite* m) { m->playBloodlustEffect(); });
}

float SkillPerformer::performResist(MonsterSprite* caster, Skill* skill) {
    return performSelfEffect(caster, skill, ET::Resist, [](MonsterSprite* m) { m->playResistEffect(); });
}

float SkillPerformer::performHurrican(MonsterSprite* caster, Skill* skill) {
    constexpr float WAIT = 3;
    if (!_checkRoutine(caster, skill, nullptr)) return WAIT;
    if (BattleScene* b = scene.get()) b->playHurricanEffect();
    skill->playSoundEffect();
    auto s = performer::hold(skill, caster);
    MonsterSpriteRef cr(caster);
    // Timed independently of the caster, unlike the stomp, but the damage still needs the caster
    // alive. The hits fall at 2.5 s of the 3 s returned.
    MyUtils::delayProcess(2.5f, [cr, s] {
        MonsterSprite* c = cr.get();
        if (!c) return;
        const std::vector<MonsterSprite*> reached = reachedNow(*s);
        std::vector<MonsterSpriteRef> refs(reached.begin(), reached.end());
        // Weak handles for the same reason as in the stomp: one hit can change which of the later
        // monsters still exist.
        for (const MonsterSpriteRef& r : refs) {
            MonsterSprite* m = r.get();
            if (!m) continue;
            m->hurt(c->decideActualDamage(F(*s), nullptr), 0, c);
            // The knock-away itself leaves an epic monster where it stands.
            if (MyUtils::chance(E2(*s))) m->moveToEmptyPosition(2);
        }
    });
    return WAIT;
}

float SkillPerformer::performSummonUndead(MonsterSprite* caster, Skill* skill) {
    constexpr float WAIT = 1;
    if (!_checkRoutine(caster, skill, nullptr)) return WAIT;
    BattleScene* b = scene.get();
    if (!b) return WAIT;
    // The fallen of the side opposing the player, whoever casts.
    const std::vector<MonsterSprite*> tombs = b->getTombsWithin(caster, skill->range, 2);
    // Shared by all the callbacks. The delays are random, so the sound belongs to whichever
    // skeleton rises first, not to the first tomb in the list.
    auto first = std::make_shared<bool>(true);
    // Read once at the cast, so the callbacks need neither the skill nor a held copy of it.
    const float f = F(*skill);
    MonsterSpriteRef cr(caster);
    eng::Ref<BattleScene> bs = scene;
    for (MonsterSprite* tomb : tombs) {
        // The cell and the level must be read before the tomb is destroyed; the callback then
        // works from these two numbers and never touches the tomb.
        const int cell = tomb->currPosIndex;
        const int level = roundInt(f * float(tomb->dataobj ? tomb->dataobj->level : 0));
        tomb->onTombDestroyed();
        // One of 0, 0.1, 0.2 or 0.3 s, so the skeletons do not all rise together and are all up
        // within the returned second.
        const float delay = float(MyUtils::randomInt(4)) / 10.0f;
        MyUtils::delayProcess(delay, [cr, bs, cell, level, first] {
            MonsterSprite* c = cr.get();
            BattleScene* sc = bs.get();
            if (!c || !sc) return;
            MonsterSprite* made = sc->createFriend(c, MonsterType::Skeleton, level, cell);
            // A failed creation leaves the flag set, so the sounds pass to the next skeleton that
            // does appear.
            if (!made) return;
            made->playRiseFromGroundAnimation(1);
            if (*first) {
                *first = false;
                SoundManager::play("skeleton_sound");
                SoundManager::play("undead_sound");
            }
        });
    }
    return WAIT;
}

float SkillPerformer::performBodyMending(MonsterSprite* caster, Skill* skill) {
    if (!_checkRoutine(caster, skill, nullptr)) return DEFAULT_DURATION;
    // An amount of hit points and not per mille: a factor of 0.25 on 200 maximum points gives 50.
    // It is fixed at the cast, so a later change of the maximum does not alter it.
    const int v = roundInt(F(*skill) * float(caster->getMaxHp()));
    caster->affectEffect(ET::Body_Mending, R(*skill) + 1, v, 0, 0, caster, false);
    caster->playReviveEffect(1, true);
    return DEFAULT_DURATION;
}

// Everything happens within the call, without delay, sound or animation, so the skill and the
// caster are used directly instead of through held handles.
float SkillPerformer::performAuraEffect(MonsterSprite* caster, Skill* skill, Effect::Type type) {
    if (!_checkRoutine(caster, skill, nullptr)) return DEFAULT_DURATION;
    // Aura values are per mille already.
    for (MonsterSprite* m : skill->getTargetMonsters()) m->affectEffect(type, R(*skill), E(*skill), 0, 0, caster, false);
    return DEFAULT_DURATION;
}
