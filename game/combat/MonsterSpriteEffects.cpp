// What happens to a battle actor when effects are put on it or taken off, when it is captured,
// dies into a tomb, rises again, and how a killed enemy's experience is shared.
#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tween_targets.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/MyScene.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int roundInt(float v) { return eng::roundHalfEvenInt(static_cast<double>(v)); }
}  // namespace

// ---- effects

std::shared_ptr<Effect> MonsterSprite::affectEffect(Effect::Type type, int rounds, int value1, int value2, int value3,
                                                    MonsterSprite* caster, bool bPlaySFX) {
    // The caller gets null when nothing was put on: no data, a dead or fake actor, or a type that
    // cannot affect this target.
    if (!dataobj || !dataobj->isAlive() || bFake || !Effect::isAbleToAffectTarget(type, this)) return nullptr;
    // Only a warning; the effect is still applied with the count it was given.
    if (rounds <= 0) logWarning("remainRounds is wrong. rounds: " + std::to_string(rounds));
    // An effect put on an actor that has no turn left now must still last its own next rounds.
    const int n = rounds + ((!bActive || Effect::isPeriodically(type)) ? 1 : 0);
    MonsterSpriteRef casterRef(caster);
    std::shared_ptr<Effect> e;
    for (const auto& x : effectList)
        if (x && x->type == type) {
            e = x;
            break;
        }
    // A unique type is kept once and refreshed: its rounds are replaced, even by a smaller number.
    // With value1 at 10 and a new 15, an accumulating type goes to 25 and another to 15.
    if (e && Effect::isUnique(type)) {
        e->remainRounds = n;
        if (Effect::isAccumulatable(type)) {
            e->increaseValue(value1, 0);
            e->increaseValue(value2, 1);
            e->increaseValue(value3, 2);
        } else {
            e->value1 = std::max(e->value1, value1);
            e->value2 = std::max(e->value2, value2);
            e->value3 = std::max(e->value3, value3);
        }
        e->affect();
        e->caster = casterRef;
        return e;
    }
    // Types that are not unique may stack, but an exact twin, with the same rounds and values, is
    // applied again instead of being listed twice.
    for (const auto& m : effectList)
        if (m && m->type == type && m->remainRounds == n && m->value1 == value1 && m->value2 == value2 &&
            m->value3 == value3) {
            // Holds its own pointer, since m refers into effectList and affect() may change that
            // list.
            std::shared_ptr<Effect> keep = m;
            keep->affect();
            keep->caster = casterRef;
            return keep;
        }
    e = addEffect(type, n, value1, value2, value3);
    if (!e) return nullptr;
    e->bPlaySoundEffect = bPlaySFX;
    e->affect();
    e->caster = casterRef;
    return e;
}

// Creates and lists the effect without starting it; affectEffect calls affect() afterwards. Null
// from getInstance is not listed.
std::shared_ptr<Effect> MonsterSprite::addEffect(Effect::Type type, int rounds, int value1, int value2, int value3) {
    auto e = Effect::getInstance(this, type, rounds, value1, value2, value3);
    if (e) effectList.push_back(e);
    return e;
}

// Takes the effect off the list without calling unaffect(); ending it is up to the caller. An
// effect not in the list is ignored.
void MonsterSprite::removeEffect(const std::shared_ptr<Effect>& effect) {
    if (!effect) return;
    if (auto it = std::find(effectList.begin(), effectList.end(), effect); it != effectList.end())
        effectList.erase(it);
}

// Drops the first effect of the type; further stacked ones stay.
void MonsterSprite::removeEffect(Effect::Type type) {
    if (auto it = std::find_if(effectList.begin(), effectList.end(),
                               [type](const auto& e) { return e && e->type == type; });
        it != effectList.end())
        effectList.erase(it);
}

void MonsterSprite::removeAllEffects() {
    // Ending an effect may touch the list: end a copy, then empty it.
    const auto list = effectList;
    for (const auto& e : list)
        if (e) e->unaffect();
    effectList.clear();
}

void MonsterSprite::invisible(int rounds) {
    affectEffect(Effect::Type::Invisible, rounds, 0, 0, 0, this, true);
    if (BattleScene* b = bs.get()) b->onMonsterInvisible(this);
}

// Fades to 0.1 rather than 0, so a faint picture remains until appear() brings it back.
void MonsterSprite::disappear() {
    bDisappear = true;
    fadeTo(0.1f, 1.0f);
    if (BattleScene* b = bs.get()) b->onMonsterDisappear(this);
}

void MonsterSprite::appear() {
    bDisappear = false;
    fadeIn(1.0f);
}

// ---- capture

void MonsterSprite::attemptCapture(MonsterSprite* target, MyUtils::MyCallback callback) {
    // The outcome is settled at once, while the animation, shake and flash play on; the callback
    // below runs straight away, also when there is no target.
    if (target && dataobj) {
        target->playCaptureAnim();
        target->shake(3, {}, 0.2f);
        target->flash(0.1f);
        SoundManager::play("capture_sound");
        if (target->decideCapture(dataobj->getLuckyFactor())) {
            GameData* gd = GameData::Instance;
            TempData* td = TempData::Instance();
            // This battle's captures wait for the victory: they count toward the limit now.
            const int pending = td ? int(td->tmpCapturedMonsters.size()) : 0;
            const int held = gd ? int(gd->capturedMonsters.size()) : 0;
            // The limit is checked after a successful roll, so with full storage the target stays
            // in battle and the player gets the message. Captures from earlier battles and pending
            // ones are added together.
            if (held + pending < Const::MAX_CAPTURED_MONSTERS) {
                target->setAsCaptured();
                // unlockCreatureType answers true for a type to be announced as new; that type is
                // then noted in TempData.
                if (gd && td && target->dataobj && gd->unlockCreatureType(target->dataobj->type))
                    td->newUnlockedCreatureTypeList.push_back(target->dataobj->type);
            } else {
                if (MyScene* s = MyScene::getCurrScene()) s->growl("S_GROWL_CAPTURED_MONSTERS_ARE_FULL");
                SoundManager::playErrorBig();
            }
        }
    }
    if (callback) callback();
}

bool MonsterSprite::decideCapture(float luckFactor) {
    if (!dataobj) return false;
    if (isEpic()) {
        logWarning("an epic monster cannot be captured!");
        if (BattleScene* b = bs.get()) b->growl("S_GROWL_CANNOT_CAPTURE_EPIC");
        return false;
    }
    // Multiplying before dividing keeps the percentage in integers: 45 of 200 HP gives 22. A
    // maximum of 0 counts as 0 percent and avoids the division.
    const int h = dataobj->maxHp > 0 ? dataobj->hp * 100 / dataobj->maxHp : 0;
    return MyUtils::chance(getCaptureChance(h, luckFactor));
}

// A percentage, with the two parts rounded separately. At 25 percent HP and luck 0.25 it is 38 + 5
// + 5 = 48, since 37.5 rounds to 38. Full health without luck leaves 5.
int MonsterSprite::getCaptureChance(int hpPercent, float luckFactor) {
    return roundInt(float(100 - hpPercent) * 0.5f) + roundInt(luckFactor * 20.0f) + 5;
}

void MonsterSprite::playCaptureAnim() {
    if (!bs.get()) return;
    MonsterSpriteRef self(this);
    // The template may arrive later, when the actor or the scene is gone, so both are looked up
    // again inside the callback.
    MyUtils::loadTemplateAsync(animTemplateName("capture"), [self](const eng::GameObject* tmpl) {
        MonsterSprite* ms = self.get();
        BattleScene* b = ms ? ms->bs.get() : nullptr;
        if (!ms || !b) return;
        if (!tmpl) {
            ms->logWarning("capture animation template is null!");
            return;
        }
        eng::GameObject* o = eng::instantiate(*tmpl, b->getEffectLayer());
        o->setName("Capture Animation");
        o->setActive(true);
        if (auto* r = o->get<eng::SpriteRenderer>(); r && !r->sprite) r->sprite = MyUtils::getSpriteOrPlaceholder("anim_capture");
        const bool baby = ms->isBaby();
        const eng::Vec2 size = ms->getSpriteActualSize();
        const float h = size.y * (baby ? 0.25f : 0.5f);
        // Sized from the picture's height, with a smaller share for a baby. A negative x scale
        // mirrors the animation for the player's side.
        o->transform().localScale = {ms->bEnemy ? h : -h, h, 1};
        const eng::Vec2 c = ms->getCenterPosition();
        float dx = baby ? 0.2f : 0.4f;
        if (ms->bEnemy) dx = -dx;
        const float dy = size.y / 2 + (baby ? 0.1f : 0.2f);
        // The two half heights cancel, so the animation sits 0.2 above the actor's centre, or 0.1
        // for a baby, and 0.4 or 0.2 to the side: left for an enemy, right otherwise.
        o->transform().setPosition({c.x + dx, c.y - size.y / 2 + dy, o->transform().position().z});
        MyUtils::setSortingOrder(o, ms->getSortingOrder() + 1, true);
    });
}

void MonsterSprite::setAsCaptured() {
    // bWillRemove lets this run once; a second pass would list the same monster twice and count
    // the quest again.
    if (bWillRemove || !dataobj) return;
    bWillRemove = true;
    MonsterPtr m = dataobj;
    // From here the data belongs to a captured monster: a baby becomes Normal, and the battle
    // position is cleared with -1.
    m->kind = MonsterKind::Normal;
    m->tmpStandPosIndex = -1;
    m->feedAttr(true, 0);
    // Every captured monster gets its skill points recounted, not only a Libra.
    m->checkSkillPts();
    // attemptCapture counts this list against the limit, so the entry has to be made at the moment
    // of capture.
    if (TempData* td = TempData::Instance()) td->tmpCapturedMonsters.push_back(m);
    if (BattleScene* b = bs.get()) b->onMonsterRemove(this, true);
    // The cells are released before the fade, so the place can be used while the picture is still
    // vanishing.
    freeOccupiedCells();
    MonsterSpriteRef self(this);
    fadeOut(1.0f, [self] {
        if (MonsterSprite* ms = self.get()) ms->removeSelf();
    });
    if (GameData* gd = GameData::Instance) {
        if (QuestPtr q = gd->getCaptureQuest(m->type, QuestState::Accepted)) q->increaseProgress(1);
        // The quest advances for either side, the statistic only for a captured enemy.
        if (bEnemy) gd->increaseStatisticsData(Const::StatisticsType::CAPTURE_MONSTER_COUNT, 1);
    }
}

void MonsterSprite::freeOccupiedCells() {
    // Every cell of the footprint, and only while the cell still holds this actor: another actor
    // may stand there already.
    if (BattleBoard* b = board())
        for (MyGrid* g : b->grids)
            if (g->occupiedObj.get() == this) g->clearOccupiedObject();
    tmpOccupiedGrids.clear();
}

// ---- death

void MonsterSprite::checkDeadRoutine(MonsterSprite* killer) {
    // A fake skips the tomb, the death skills and the chance to rise, and goes straight to its
    // end.
    if (!bFake) {
        showTomb();
        playDeathSFX();
        checkSkills(SkillWorkingMode::OnDead, nullptr);
        // The on-dead skills run first and may set the share themselves; the Resurrectable effect
        // is used only if they did not.
        if (tmpResurrectHpPercent <= 0)
            if (Effect* r = getEffect(Effect::Type::Resurrectable)) {
                // value1 is in thousandths: 300 gives 0.3 of the maximum HP. It is read before the
                // effect is removed, because r may not outlive the removal.
                tmpResurrectHpPercent = float(r->value1) / 1000.0f;
                removeEffect(Effect::Type::Resurrectable);
            }
        // An actor due to rise loses its effects but gives no experience and does not reach
        // onDead(). The share is only recorded here.
        if (tmpResurrectHpPercent > 0) {
            removeAllEffects();
            return;
        }
    }
    processDeadRoutine(killer);
}

void MonsterSprite::processDeadRoutine(MonsterSprite* killer) {
    // The dying actor's pending callbacks (the rest of its strikes, its walk back) never run.
    stopAllRoutines();
    clearAllTempRoutines();
    MonsterSpriteRef killerRef(killer);
    // A summoned killer passes the credit to its summoner; if the summoner is gone, the killer
    // keeps it.
    if (killer && killer->bSummoned)
        if (MonsterSprite* s = killer->summoner.get()) killerRef = MonsterSpriteRef(s);
    BattleScene* b = bs.get();
    if (bEnemy && b && dataobj) {
        // Empties the earned record, so that the numbers flown at the end belong to this death
        // alone.
        if (TempData* td = TempData::Instance()) td->clearEarnedExpDic();
        if (MonsterSprite* k = killerRef.get(); k && k->dataobj) k->dataobj->onKillEnemy(dataobj.get());
        const int e = dataobj->calculateDeadExp();
        // Splits the experience e: t is shared evenly over the side, and e - t goes by damage
        // dealt. If e is 100 and t is 40, hitters with 30 and 10 damage get 45 and 15 of the
        // remaining 60.
        const int t = roundInt(float(e) * TOTAL_EXP_SHARE_FACTOR);
        std::vector<MonsterSprite*> side;
        for (const MonsterSpriteRef& r : b->monsters)
            if (MonsterSprite* ms = r.get()) side.push_back(ms);
        // u gathers what could not be taken, to be offered once more below.
        int u = shareExp(side, t);
        int d = 0;
        for (const auto& [m, dmg] : hurtDic) d += dmg;
        // With no recorded damage the damage part is not paid out, and the division below is
        // avoided.
        if (d >= 1) {
            // The record may be changed by what the experience sets off: walk a copy.
            const auto record = hurtDic;
            for (const auto& [m, dmg] : record) {
                if (!m) continue;
                const int v = roundInt(float(dmg) / float(d) * float(e - t));
                if (m->_increaseExp(v, true) == 0) u += v;
            }
        }
        // Asked anew after the payments above, since a monster may have reached its level limit
        // through them. What this last round leaves over is dropped.
        std::vector<MonsterSprite*> able;
        for (const MonsterSpriteRef& r : b->monsters)
            if (MonsterSprite* ms = r.get(); ms && ms->isAbleToGainExp()) able.push_back(ms);
        shareExp(able, roundInt(float(u) * NONUSED_EXP_SHARE_FACTOR));
        showFlyingExpByRecord();
    }
    onDead();
}

void MonsterSprite::onDead() {
    // One pass per death. The flag is set before the calls below, so a nested call returns here;
    // resurrectMe clears it so that a later death counts.
    if (bDead) return;
    bDead = true;
    // The delayed restore of a flash may have been dropped with the other pending callbacks, so
    // the material is reset here.
    restoreMaterial();
    clearExtraDisplay();
    removeAllEffects();
    if (dataobj) dataobj->onDead();
    if (eng::GameObject* l = lblName.get()) l->setActive(false);
    BattleScene* b = bs.get();
    // A fake leaves no tomb: it goes up in smoke, fades and frees its cells at once, and the scene
    // is told of a removal, not a death.
    if (bFake) {
        playSmokeAnim(true);
        MonsterSpriteRef self(this);
        fadeOut(0.3f, [self] {
            if (MonsterSprite* ms = self.get()) ms->removeSelf();
        });
        if (b) b->onMonsterRemove(this, false);
        freeOccupiedCells();
    } else {
        // The scene pays the death reward only for a first death, so it is told before the mark.
        if (b) b->onMonsterDead(this);
        bEverDead = true;
    }
    if (bEnemy && dataobj)
        if (GameData* gd = GameData::Instance) {
            if (QuestPtr q = gd->getHuntingQuest(dataobj->type, QuestState::Accepted)) q->increaseProgress(1);
            gd->increaseStatisticsData(Const::StatisticsType::KILL_MONSTER_COUNT, 1);
        }
}

void MonsterSprite::onTombDestroyed() {
    // Once per actor: the later strikes of a melee attack may still land on the broken tomb.
    if (bWillRemove) return;
    bWillRemove = true;
    if (BattleScene* b = bs.get()) b->onMonsterRemove(this, false);
    // The cells are free at once: a raised skeleton may stand there before the fade ends.
    freeOccupiedCells();
    MonsterSpriteRef self(this);
    fadeOut(1.0f, [self] {
        if (MonsterSprite* ms = self.get()) ms->removeSelf();
    });
}

// The actor stays marked by bWillDead for one second and is then hit for the HP it has at that
// moment, so healing in between does not save it from the full amount.
void MonsterSprite::onDeathMarkGone(MonsterSprite* killer) {
    bWillDead = true;
    playParticleEffect("pe_death_mark", {0, 0}, 1.5f, "effect/death_mark_sound", true, true);
    MonsterSpriteRef self(this), killerRef(killer);
    delayProcess(1.0f, [self, killerRef] {
        MonsterSprite* ms = self.get();
        if (!ms) return;
        ms->hurt(ms->getHp(), killerRef.get());  // a killer that is gone counts as none
        ms->bWillDead = false;
    });
}

// Starts the rise and returns the delay so that the caller can wait. The HP, the flags and the
// place in the waiting list change only when the delay has passed.
float MonsterSprite::resurrectMe(float hpShare, float delay) {
    if (!isValid()) return delay;
    bResurrecting = true;
    playParticleEffect("pe_resurrect_light", {0, -1.4f}, 3, "resurrect_sound", true, true);
    MonsterSpriteRef self(this);
    delayProcess(delay, [self, hpShare] {
        MonsterSprite* ms = self.get();
        if (!ms || !ms->dataobj) return;
        // A tomb broken while it waited just leaves the field.
        if (ms->bWillRemove) {
            ms->bResurrecting = false;
            return;
        }
        // At least 1 HP, so the raised monster is alive; and it may die again, with its death
        // reported again (the reward stays once by bEverDead).
        ms->dataobj->hp = std::max(1, roundInt(hpShare * float(ms->dataobj->maxHp)));
        ms->bDead = false;
        ms->hideTomb();
        // Must follow the new HP, because the bar takes its colour and fill from whether the actor
        // is alive.
        ms->showHealthBar(2, true);
        ms->bResurrecting = false;
        ms->resetForNextRound();
        if (BattleScene* b = ms->bs.get()) b->addWaitingList(ms);
    });
    return delay;
}

void MonsterSprite::playRiseFromGroundAnimation(float duration) {
    eng::SpriteRenderer* s = sr.get();
    if (!s || !hasObject()) return;
    // A mask left by a rise still running is used again instead of adding a second.
    eng::Transform* maskT = transform().find("SpriteMask");
    if (!maskT) {
        eng::GameObject* o = eng::create("SpriteMask", &transform());
        o->transform().localPosition = {0, 0.1f, 0};
        o->transform().localScale = {3, 3, 1};  // the mask's 3 x 3 window
        o->add<eng::SpriteMask>();
        maskT = &o->transform();
    }
    // Keeps the world position, so place below is the spot where the picture stood before. It then
    // starts 3 units lower and climbs back at an even speed.
    s->transform().setParent(maskT, true);
    const eng::Vec3 place = s->transform().position();
    s->transform().setPosition({place.x, place.y - 3, place.z});
    eng::tw::move(s->transform(), place, duration).ease(eng::Ease::Linear);
    eng::Ref<eng::SpriteRenderer> sref(s);
    eng::Ref<eng::Transform> mref(maskT);
    MonsterSpriteRef self(this);
    delayProcess(duration, [self, sref, mref] {
        MonsterSprite* ms = self.get();
        eng::SpriteRenderer* r = sref.get();
        if (!ms || !r) return;
        // The picture must leave the mask before the mask is destroyed, or it would be destroyed
        // with its parent. Its local values are kept, and the position is then set to the actor's
        // origin.
        r->transform().setParent(&ms->transform(), false);
        r->transform().localPosition = {0, 0, 0};
        ms->restoreMaterial();
        if (eng::Transform* m = mref.get()) eng::destroy(&m->gameObject());
    });
}

void MonsterSprite::showTomb(float duration) {
    MonsterSpriteRef self(this);
    if (eng::SpriteRenderer* s = sr.get()) {
        eng::tw::fade(*s, 0, duration);
        eng::Ref<eng::SpriteRenderer> sref(s);
        // Switched off once faded, not destroyed, because hideTomb turns the same picture on
        // again.
        delayProcess(duration, [sref] {
            if (eng::SpriteRenderer* r = sref.get()) r->gameObject().setActive(false);
        });
    }
    if (eng::SpriteRenderer* t = tomb.get()) {
        t->gameObject().setActive(true);
        t->color.a = 0;
        eng::tw::fade(*t, 1, duration);
        // The actor keeps the normal scale for a baby, so the tomb gets a smaller scale and a
        // lower place of its own.
        if (isBaby()) {
            const float k = getDisplayScale();
            t->transform().localScale = {k, k, 1};
            t->transform().localPosition = {0, -0.85f, t->transform().localPosition.z};
        }
    }
    playParticleEffect("pe_death_effect", {0, -1}, 1, {}, true, true);
    // An actor that fell away from its place goes back there, so its tomb stands where setPosition
    // put it.
    restorePosition();
}

// The reverse of showTomb: the picture is made active at zero opacity and fades in, while the tomb
// fades out and is switched off when the time is up.
void MonsterSprite::hideTomb(float duration) {
    if (eng::SpriteRenderer* s = sr.get()) {
        s->gameObject().setActive(true);
        s->color.a = 0;
        eng::tw::fade(*s, 1, duration);
    }
    if (eng::SpriteRenderer* t = tomb.get()) {
        eng::tw::fade(*t, 0, duration);
        eng::Ref<eng::SpriteRenderer> tref(t);
        delayProcess(duration, [tref] {
            if (eng::SpriteRenderer* r = tref.get()) r->gameObject().setActive(false);
        });
    }
}

// A category without a sound gives an empty name, which playDeathSFX takes as silence.
std::string MonsterSprite::deathSoundName(MonsterCreatureCategory c) {
    using C = MonsterCreatureCategory;
    switch (c) {
        case C::Beast: return "death_beast_sound";
        case C::Dragon: return "death_dragon_sound";
        case C::Undead: return "death_undead_sound";
        case C::Demon: return "death_demon_sound";
        case C::Insect: return "death_insect_sound";
        case C::Elemental: return "death_elemental_sound";
        case C::SmallCreature: return "death_small_creature_sound";
        case C::Male: return "death_male_sound";
        case C::Female: return "death_female_sound";
        default: return {};
    }
}

void MonsterSprite::playDeathSFX() {
    if (!dataobj) return;
    const std::string name = deathSoundName(dataobj->getCreatureType());
    if (!name.empty()) playSoundEffect("death/" + name, true);
}

// ---- experience

bool MonsterSprite::isAbleToGainExp() const {
    return isAlive() && isBelongToPlayer() && !bFake && dataobj && !dataobj->isLevelExceed();
}

// Returns the amount taken. Callers read 0 as not taken, whether the amount was not positive, the
// actor cannot gain or its data accepted nothing.
int MonsterSprite::increaseExp(int amount) {
    if (amount <= 0 || !isAbleToGainExp()) return 0;
    const int g = dataobj->_increaseExp(amount, !bEnemy);
    if (g <= 0) return 0;
    if (dataobj->isAlive()) checkLevelUp();
    return g;
}

bool MonsterSprite::checkLevelUp() {
    // The data is raised here; levelUp below only shows it with the bar, the sound and the flying
    // text.
    if (!dataobj || !dataobj->levelUp(false)) return false;
    levelUp(true);
    return true;
}

void MonsterSprite::levelUp(bool bPlaySFX) {
    showHealthBar(2, true);
    if (bPlaySFX) SoundManager::play("level_up_sound");
    if (BattleScene* b = bs.get()) b->showFlyingLevelUp(getFlyingTextPos());
}

// Divides by the number of members able to gain and returns the shares for which increaseExp gave
// 0. With nobody able it returns 0.
int MonsterSprite::shareExp(const std::vector<MonsterSprite*>& list, int total) {
    if (total <= 0) return 0;
    int k = 0;
    for (MonsterSprite* ms : list)
        if (ms && ms->isAbleToGainExp()) ++k;
    if (k == 0) return 0;
    // Whole division: 100 among three is 33 each, and the odd 1 is neither paid nor returned.
    const int s = total / k;
    int left = 0;
    for (MonsterSprite* ms : list)
        if (ms && ms->increaseExp(s) == 0) left += s;
    return left;
}

void MonsterSprite::showFlyingExpByRecord() {
    BattleScene* b = bs.get();
    TempData* td = TempData::Instance();
    if (!b || !td) return;
    // The record is kept by monster data, so the actor has to be looked up; an entry without an
    // actor on the field shows no number.
    for (const auto& [m, amount] : td->getEarnedExpDic()) {
        if (!m) continue;
        if (MonsterSprite* ms = b->getMonsterSpriteByData(m.get(), false)) {
            const eng::Vec2 p = ms->getPosition();
            b->showFlyingExp(amount, {p.x, p.y + ms->getSpriteActualSize().y});
        }
    }
}
