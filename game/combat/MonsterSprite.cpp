/*
 * Gives a monster its actor on the battlefield: builds the actor from a template, ties it to the
 * monster's data, renews it each round, and answers the questions that combat and searches ask
 * about it. Creation runs from a createInstance overload through makeFrom to init and initInPlace,
 * at once when a template is passed and after an asynchronous load otherwise. Base numbers come
 * from dataobj, and the getActual methods lay the active entries of effectList and the player's
 * zodiac bonuses over them without writing anything back. dataobj and the battle scene behind bs
 * may both be absent, so the queries fall back to 0, false, null or an empty result. Input goes
 * first to the base class and then to the battle scene.
 */
#include "game/combat/MonsterSprite.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tween_targets.hpp"
#include "game/battle/BattleBoard.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/battle/MyGrid.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/MyColor.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Monster.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/scene/BaseScene.hpp"
#include "game/util/Fade.hpp"
#include "game/util/MotionEffects.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/util/MyUtilsResources.hpp"

bool MonsterSprite::displayEnabled_ = true;

void MonsterSprite::setDisplayEnabled(bool on) { displayEnabled_ = on; }
bool MonsterSprite::isDisplayEnabled() { return displayEnabled_; }

namespace {
// Runs during static initialisation for its side effect: it registers a callback that switches the
// display on again at a statics reset, so a run that turned it off does not pass that state to the
// next.
const bool kDisplayReset = [] {
    eng::Statics::onReset([] { MonsterSprite::setDisplayEnabled(true); });
    return true;
}();

// A layer a copy can be made in at once rather than made a scene root and moved there: it stands at
// the scene's origin and is live and active in the active scene, as a scene root is, so the copy
// starts alike there (its hooks see the same world) and spares a move of its whole tree.
bool standsAsRoot(const eng::Transform& layer) {
    // A layer in another scene, inactive or being destroyed is refused, because a copy made under
    // it would not start as an active root of the active scene does.
    const eng::GameObject& g = layer.gameObject();
    if (g.scene() != &eng::SceneManager::active() || !g.activeInHierarchy() || g.destroying()) return false;
    // The walk covers the layer and its ancestors, since one shifted, turned or scaled parent is
    // enough to make local coordinates under the layer differ from world coordinates. The
    // comparison is exact, with no tolerance.
    for (const eng::Transform* t = &layer; t; t = t->parent())
        if (t->localPosition != eng::Vec3{0, 0, 0} || t->localRotationZ != 0 || t->localScale != eng::Vec3{1, 1, 1})
            return false;
    return true;
}

// The layer init moves a new actor into, when the copy can be made there at once.
eng::Transform* layerToMakeIn() {
    // Null is a normal answer here: makeFrom then instantiates without a parent, and init does the
    // move into the character layer afterwards.
    BaseScene* cs = GameManager::getCurrScene();
    eng::Transform* layer = cs ? cs->characterLayer.get() : nullptr;
    return layer && standsAsRoot(*layer) ? layer : nullptr;
}

// The component is added when the template has none, so the result is never null. init runs before
// the pointer is handed out, so callbacks receive an actor already bound to its data.
MonsterSprite* makeFrom(const eng::GameObject& proto, const MonsterPtr& aData) {
    eng::GameObject* obj = eng::instantiate(proto, layerToMakeIn());
    MonsterSprite* ms = obj->get<MonsterSprite>();
    if (!ms) ms = &obj->add<MonsterSprite>();
    ms->init(aData);
    return ms;
}

}  // namespace

// Copies just the references that the template itself carries. shieldAnim, summoner and targetObj
// are visited by visitRefs but left out here, as they belong to one actor's life in battle; a new
// reference field needs a decision in both places.
MonsterSprite::MonsterSprite(const MonsterSprite& o)
    : ComponentT(o),
      tomb(o.tomb),
      iconSummoned(o.iconSummoned),
      iconEnemy(o.iconEnemy),
      shadow(o.shadow),
      effectLayer(o.effectLayer),
      activeSymbol(o.activeSymbol),
      enemySymbol(o.enemySymbol),
      targetSign(o.targetSign),
      lblName(o.lblName),
      templateBloodSpray(o.templateBloodSpray),
      templateBloodSprayLarge(o.templateBloodSprayLarge) {}

MonsterSprite::~MonsterSprite() = default;

void MonsterSprite::visitRefs(const eng::RefVisitor& v) {
    AttackableObject::visitRefs(v);
    v(tomb);
    v(iconSummoned);
    v(iconEnemy);
    v(shadow);
    v(effectLayer);
    v(shieldAnim);
    v(activeSymbol);
    v(enemySymbol);
    v(targetSign);
    v(lblName);
    v(templateBloodSpray);
    v(templateBloodSprayLarge);
    v(summoner);
    v(targetObj);
}

// ---- creation

void MonsterSprite::createInstance(MonsterType type, int level, const eng::GameObject* tmpl,
                                   MyCallbackWithMonsterSprite callback) {
    // When a template is passed or no monster came back, the other overload takes over. With
    // neither monster nor template, it still loads the template and makes an actor without data.
    MonsterPtr m = Monster::getInstance(type, level, Monster::Kind::Normal, false, true);
    if (tmpl || !m) {
        createInstance(std::move(m), tmpl, std::move(callback));
        return;
    }
    // The new monster belongs to its actor alone: it is kept while the template loads.
    MyUtils::loadTemplateAsync("MonsterSprite", [m, callback = std::move(callback)](const eng::GameObject* proto) {
        // If the template cannot be had, the callback does not run at all, so a caller must not
        // count on being called back.
        if (!proto) return;
        MonsterSprite* ms = makeFrom(*proto, m);
        if (callback) callback(ms);
    });
}

void MonsterSprite::createInstance(MonsterPtr aData, const eng::GameObject* tmpl, MyCallbackWithMonsterSprite callback) {
    if (tmpl) {
        MonsterSprite* ms = makeFrom(*tmpl, aData);
        if (callback) callback(ms);
        return;
    }
    // The monster may be released while the template loads: it is held weakly meanwhile, and no
    // actor is made for it once it has gone.
    std::weak_ptr<Monster> weak = aData;
    // Remembers whether a monster was given at all, because an empty weak pointer looks the same
    // whether it was null from the start or has expired since.
    const bool bShared = aData != nullptr;
    // Gives up this function's own share before the load starts, so that whether the monster
    // survives depends on its other owners alone.
    aData.reset();
    MyUtils::loadTemplateAsync("MonsterSprite", [weak, bShared, callback = std::move(callback)](const eng::GameObject* proto) {
        MonsterPtr data = weak.lock();
        // A monster that was given and has since gone stops the creation; a null one that was null
        // from the start goes on and yields an actor without data.
        if (!proto || (bShared && !data)) return;
        MonsterSprite* ms = makeFrom(*proto, data);
        if (callback) callback(ms);
    });
}

MonsterSprite* MonsterSprite::createInstanceIn(MonsterPtr aData, const eng::GameObject& tmpl, eng::Transform& parent) {
    // When either layer fails the test, the actor is made the ordinary way, and init then puts it
    // in the current scene's character layer, not under the requested parent. Callers that need
    // that parent must move it themselves.
    if (!layerToMakeIn() || !standsAsRoot(parent)) return makeFrom(tmpl, aData);
    eng::GameObject* obj = eng::instantiate(tmpl, &parent);
    MonsterSprite* ms = obj->get<MonsterSprite>();
    if (!ms) ms = &obj->add<MonsterSprite>();
    ms->dataobj = std::move(aData);
    // init would move the actor out of the parent it was just made in, so only the part that
    // leaves the parent alone is run.
    ms->initInPlace();
    return ms;
}

void MonsterSprite::init(MonsterPtr monster) {
    // The data must be set before initInPlace, which takes the sprite, the skills' owner and the
    // epic check from it.
    dataobj = std::move(monster);
    if (BaseScene* cs = GameManager::getCurrScene())
        if (eng::Transform* layer = cs->characterLayer.get()) gameObject().transform().setParent(layer);
    initInPlace();
}

void MonsterSprite::initInPlace() {
    if (eng::SpriteRenderer* s = sr.get()) {
        if (dataobj) s->sprite = MyUtils::getSpriteOrPlaceholder(dataobj->getSprite(), Monster::SPRITE_SHEET);
        // The template's scales are recorded before setScale at the end of this method, so that
        // they hold the unscaled size.
        orgSpriteScale = s->transform().localScale;
        if (eng::SpriteRenderer* sh = shadow.get()) orgShadowScale = sh->transform().localScale;
    }
    if (dataobj) {
        // Skills, spells and the talent belong to the monster's data, which knows nothing of the
        // scene; this link leads them back to the actor. Binding the same data to a second actor
        // redirects them to that one.
        for (const SkillPtr& sk : dataobj->skills)
            if (sk) sk->ownerSprite = this;
        for (const MagicPtr& mg : dataobj->magics)
            if (mg) mg->ownerSprite = this;
        if (dataobj->talent) dataobj->talent->ownerSprite = this;
        // The bar is raised by 0.3 relative to where it stands, so running this twice on one actor
        // would raise it by 0.6.
        if (isEpic())
            if (eng::GameObject* bar = healthBar.get()) bar->transform().localPosition.y += 0.3f;
    }
    setScale(getDisplayScale());
}

void MonsterSprite::prepareForBattle() {
    if (dataobj) dataobj->prepareForBattle();
}

void MonsterSprite::onCreate() {
    AttackableObject::onCreate();
    if (auto* o = activeSymbol.get()) o->setActive(false);
    if (auto* o = enemySymbol.get()) o->setActive(false);
    if (auto* o = targetSign.get()) o->setActive(false);
}

void MonsterSprite::onStart() {
    AttackableObject::onStart();
    _bDetectRightClickEvent = true;
}

void MonsterSprite::onDestroyed() {
    // The cells must not keep pointing at an actor that is gone.
    if (BattleBoard* b = board()) {
        // Every grid is searched instead of the current one alone, so a stale cell elsewhere is
        // released too. This happens before the base class cleanup, while the actor is still
        // whole.
        for (MyGrid* g : b->grids)
            if (g->occupiedObj.get() == this) g->clearOccupiedObject();
    }
    AttackableObject::onDestroyed();
}

std::string MonsterSprite::ToString() const { return "[MonsterSprite] name: " + getName(); }

std::string MonsterSprite::getObjectName() const { return hasObject() ? gameObject().name() : name(); }

bool MonsterSprite::isActiveInScene() const { return hasObject() && gameObject().activeInHierarchy(); }

BattleBoard* MonsterSprite::board() const {
    // The board is a member of the scene, so this pointer is valid only as long as the scene is
    // and should be fetched anew for each use.
    BattleScene* b = bs.get();
    return b ? &b->board : nullptr;
}

void MonsterSprite::notBuiltYet(const char* what) const { log(std::string(what) + ": not available yet"); }

// ---- per round

void MonsterSprite::resetForNextRound() {
    // bActive doubles as the mark that this round's reset is done. A second call in the same round
    // would count the effects down twice and regenerate twice, so it must be cleared between
    // rounds for the next reset to work.
    if (bActive) {
        logWarning("already reset before!");
        return;
    }
    bDefend = false;
    bActive = true;
    action = tmpAction = Action::Unknown;
    selectedSkill.reset();
    selectedMagic.reset();
    targetObj.reset();
    // Effects are counted down before the periodic skills, the steps and the regeneration, so one
    // that ends now no longer adds to this round's regeneration.
    checkEffects();
    checkSkills(SkillWorkingMode::Periodically, nullptr);
    resetSteps();
    // A fake actor still has its effects, skills and steps renewed, but gains no health, mana or
    // action points.
    if (bFake) return;
    // Sound and glow depend on the points really gained, not on the rate: with a rate of 5 and a
    // gain of 0, neither plays.
    if (int r = getActualRegenHp(); r > 0 && increaseHp(r) > 0) {
        SoundManager::play("restore_hp_mp_sound", 0, true);
        showHealthBar(2, true);
        playReviveEffect(1, true);
    }
    if (int r = getActualRegenMp(); r > 0 && increaseMp(r) > 0) {
        SoundManager::play("restore_hp_mp_sound", 0, true);
        playRechargeEffect(1, true);
    }
    if (dataobj) dataobj->increaseAp(getActualRegenAp());
    checkLossHp();
}

void MonsterSprite::checkEffects() {
    std::vector<std::shared_ptr<Effect>> ended;
    const auto list = effectList;  // an effect ending may change the list
    for (const auto& e : list) {
        if (e && e->decreseRemainRounds()) {
            // The effect is still in effectList at this moment, so values read inside unaffect can
            // still include it; the removal follows after the loop.
            e->unaffect();
            ended.push_back(e);
        }
    }
    // Removal is by pointer, so an effect that unaffect has already taken out simply is not found
    // and nothing else is erased.
    for (const auto& e : ended) effectList.erase(std::remove(effectList.begin(), effectList.end(), e), effectList.end());
}

void MonsterSprite::checkSkills(SkillWorkingMode mode, MonsterSprite* target) {
    if (!dataobj) return;
    // A skill at level 0 counts as not learned and never fires from here.
    auto fires = [mode](const SkillPtr& s) { return s && s->mode == mode && s->level > 0; };
    // Most strikes and turns find nothing to run: the list is copied (a skill may change it) only
    // when one does.
    if (std::none_of(dataobj->skills.begin(), dataobj->skills.end(), fires)) return;
    const auto skills = dataobj->skills;
    // The test is repeated for each skill because one that ran earlier in this loop may have
    // changed the mode or level of a later one. The copy also keeps each skill alive while it
    // performs.
    for (const SkillPtr& s : skills)
        if (fires(s)) s->perform(target);
}

void MonsterSprite::resetSteps() { steps = (dataobj ? dataobj->maxSteps : 0) + extraSteps; }

// ---- regeneration

int MonsterSprite::getActualRegenHp() const {
    // Regeneration adds up every matching effect, unlike the values taken through
    // getMaxEffectValue: an attribute of 2 with Revive effects of 5 and 3 gives 10, not 7. A
    // negative total becomes 0, so regeneration cannot drain.
    int v = dataobj ? dataobj->getExtraAttribute(AttributeType::Regen_Hp) : 0;
    for (const auto& e : effectList)
        if (e && (e->type == Effect::Type::Revive || e->type == Effect::Type::Body_Mending)) v += e->value1;
    return std::max(v, 0);
}

int MonsterSprite::getActualRegenMp() const {
    int v = dataobj ? dataobj->getExtraAttribute(AttributeType::Regen_Mp) : 0;
    for (const auto& e : effectList)
        if (e && e->type == Effect::Type::Recharge) v += e->value1;
    return std::max(v, 0);
}

int MonsterSprite::increaseHp(int val) {
    // A striker killed by reflection in its own hit must stay dead: no absorb, leech or corpse
    // eating brings it back under its tomb.
    if (!dataobj || !isAlive()) return 0;
    // The gain answered by the data, not the amount asked for, is shown and returned, so callers
    // can tell whether anything was restored.
    const int gained = dataobj->increaseHp(val);
    showFlyingRestoredHp(gained);
    showHealthBar(2, true);
    return gained;
}

int MonsterSprite::increaseMp(int val) {
    if (!dataobj || !isAlive()) return 0;
    const int gained = dataobj->increaseMp(val);
    showFlyingRestoredMp(gained);
    return gained;
}

void MonsterSprite::showFlyingRestoredHp(int val) {
    BattleScene* b = bs.get();
    if (val <= 0 || !isActiveInScene() || !b) return;
    b->showFlyingRestoredHp(val, getFlyingTextPos());
}

void MonsterSprite::showFlyingRestoredMp(int val) {
    BattleScene* b = bs.get();
    if (val <= 0 || !isActiveInScene() || !b) return;
    const eng::Vec2 p = getFlyingTextPos();
    // Shifted from the health number's position, so that health and mana restored in the same
    // moment do not print over each other.
    b->showFlyingRestoredMp(val, {p.x + 0.3f, p.y + 0.04f});
}

void MonsterSprite::playReviveEffect(float duration, bool bPlaySFX) {
    // The duration is captured by value because the picture may arrive after this call has
    // returned; the time until removal is counted from its arrival.
    playCartoonFlash("FlashFX25_0", [duration](eng::GameObject* o) {
        MyUtils::setOpacity(o, 0.7f);
        eng::destroy(o, duration);
    });
    if (bPlaySFX) playSoundEffect("effect/revive_sound", false);
}

void MonsterSprite::playRechargeEffect(float duration, bool bPlaySFX) {
    playCartoonFlash("FlashFX28_0", [duration](eng::GameObject* o) {
        MyUtils::setOpacity(o, 0.7f);
        eng::destroy(o, duration);
    });
    if (bPlaySFX) playSoundEffect("effect/recharge_sound", false);
}

// ---- values under effects

int MonsterSprite::getMaxEffectValue(Effect::Type type) const {
    // Effects of one type do not stack, the strongest counts: 100 and 150 give 150. Starting from
    // 0 also means a negative value1 is ignored, so weakening effects carry positive values that
    // the callers subtract.
    int v = 0;
    for (const auto& e : effectList)
        if (e && e->type == type) v = std::max(v, e->value1);
    return v;
}

Effect* MonsterSprite::getEffect(Effect::Type type) const {
    // The first match in list order is answered, not the strongest. The pointer is borrowed from
    // effectList and must not be kept beyond the effect's removal.
    for (const auto& e : effectList)
        if (e && e->type == type) return e.get();
    return nullptr;
}

namespace {
// Zodiac bonuses go to the player's side only; an enemy with the same data gets none.
bool playerSideWith(const MonsterSprite& ms, Const::ZodiacSign sign) {
    return !ms.bEnemy && ms.dataobj && ms.dataobj->playerZodiac == sign;
}
}  // namespace

int MonsterSprite::getActualCriticalChance(const MonsterSprite* target) const {
    using T = Effect::Type;
    int v = (dataobj ? dataobj->r_criticalChance : 0) + getMaxEffectValue(T::Critical_Hit_Up) -
            getMaxEffectValue(T::Critical_Hit_Down) + getMaxEffectValue(T::Assassin_Aura) + getMaxEffectValue(T::Slayer);
    // The target's vulnerability raises the striker's chance, so a call without a target gives the
    // striker's own value. Up 100, down 30 and a target with 50 give 120 on top of the base.
    if (target) v += target->getMaxEffectValue(T::Vulnerable);
    return std::max(v, 0);
}

int MonsterSprite::getActualDodgeChance(const MonsterSprite* attacker) const {
    using T = Effect::Type;
    int v = (dataobj ? dataobj->r_dodgeChance : 0) + getMaxEffectValue(T::Dodge_Up) - getMaxEffectValue(T::Dodge_Down) +
            getMaxEffectValue(T::Dodge_Aura);
    // The attacker's distraction helps the dodger, the mirror image of Vulnerable in the critical
    // chance.
    if (attacker) v += attacker->getMaxEffectValue(T::Distracted);
    return std::max(v, 0);
}

int MonsterSprite::getActualPhysicalResist() const {
    using T = Effect::Type;
    int v = (dataobj ? dataobj->r_physicalResist : 0) + getMaxEffectValue(T::Armor_Up) + getMaxEffectValue(T::Resist) -
            getMaxEffectValue(T::Armor_Down);
    if (playerSideWith(*this, Const::ZodiacSign::Cancer)) v += 50;
    return std::max(v, 0);
}

int MonsterSprite::getActualMagicalResist() const {
    int v = (dataobj ? dataobj->r_magicalResist : 0) + getMaxEffectValue(Effect::Type::Magic_Protection);
    if (playerSideWith(*this, Const::ZodiacSign::Virgo)) v += 50;
    return std::max(v, 0);
}

int MonsterSprite::getActualRegenAp() const {
    using T = Effect::Type;
    // Speed effects are in thousandths and add up before they multiply: Speed_Up 500 makes the
    // factor 1.5, and a regenAp of 15 gives 22.5, floored to 22. Slowing beyond 1000 would turn
    // the product negative, which the last line stops at 0.
    const float f = 1.0f + float(getMaxEffectValue(T::Speed_Up)) / 1000.0f -
                    float(getMaxEffectValue(T::Speed_Down)) / 1000.0f + float(getMaxEffectValue(T::Speed_Aura)) / 1000.0f;
    const int v = int(std::floor(f * float(dataobj ? dataobj->regenAp : 0)));
    return std::max(v, 0);
}

int MonsterSprite::getElementPts(Const::Element el) const {
    if (!dataobj) return 0;
    auto it = dataobj->elementDic.find(el);
    // An element the monster does not have stays at 0 even under an enhancing effect; enhancement
    // only strengthens what is there.
    if (it == dataobj->elementDic.end()) return 0;
    // Earth is the starting choice, so any element without a case below uses Enhance_Earth.
    Effect::Type t = Effect::Type::Enhance_Earth;
    switch (el) {
        case Const::Element::Water: t = Effect::Type::Enhance_Water; break;
        case Const::Element::Fire: t = Effect::Type::Enhance_Fire; break;
        case Const::Element::Wind: t = Effect::Type::Enhance_Wind; break;
        default: break;
    }
    // The sum is capped at 10: 8 points with an enhancement of 5 give 10, not 13.
    return std::min(it->second + getMaxEffectValue(t), 10);
}

eng::OrderedMap<Const::Element, int> MonsterSprite::getElementDic() const {
    eng::OrderedMap<Const::Element, int> out;
    if (!dataobj) return out;
    for (const auto& entry : dataobj->elementDic) out[entry.first] = getElementPts(entry.first);
    return out;
}

float MonsterSprite::getActualDamageFactor(float factor, const MonsterSprite* target) const {
    using T = Effect::Type;
    // Bonuses are added to the given factor, not multiplied with it: from 1, Attack_Up 500 with
    // Attack_Down 250 gives 1.25, and a target Stunned by 250 makes it 1.5. The Scorpio bonus
    // comes on top, and the result never falls below 0.
    float f = factor + float(getMaxEffectValue(T::Attack_Up) - getMaxEffectValue(T::Attack_Down) +
                             getMaxEffectValue(T::Anger) + getMaxEffectValue(T::Bloodlust) +
                             getMaxEffectValue(T::Mighty_Aura)) /
                           1000.0f;
    if (target) f += float(target->getMaxEffectValue(T::Stunned) + target->getMaxEffectValue(T::Marked)) / 1000.0f;
    if (playerSideWith(*this, Const::ZodiacSign::Scorpio)) f += 0.1f;
    return f <= 0 ? 0.0f : f;
}

std::string MonsterSprite::getDamageString() const {
    if (!dataobj) return {};
    const float f = getActualDamageFactor(1, nullptr);
    // The factor scales the faces and the base but not the number of dice: 2d6 with base 3 at
    // factor 1.5 reads "2d9 + 4", as 4.5 is floored. At least one face remains under heavy
    // weakening. Bonuses that depend on a target are absent, as none is passed.
    const int faces = std::max(1, int(std::floor(f * float(dataobj->dmgDiceDimension))));
    const int base = int(std::floor(f * float(dataobj->dmgBase)));
    std::string s = std::to_string(dataobj->dmgDiceNumber) + "d" + std::to_string(faces);
    if (base > 0) s += " + " + std::to_string(base);
    return s;
}

int MonsterSprite::getExtraMagicPower(const Magic& magic) const {
    int v = 0;
    if (dataobj) {
        // The first matching kind decides, so a spell counts for one power attribute at most, with
        // destructive ahead of negative and positive.
        if (magic.isDestructive()) v = dataobj->getExtraAttribute(AttributeType::Destructive_Magic_Power);
        else if (magic.isNegative()) v = dataobj->getExtraAttribute(AttributeType::Negative_Magic_Power);
        else if (magic.isPositive()) v = dataobj->getExtraAttribute(AttributeType::Positive_Magic_Power);
    }
    // Unlike the attributes above, this bonus does not depend on the spell's kind. The unit is
    // thousandths, so 100 alone makes a factor of 1.1.
    if (playerSideWith(*this, Const::ZodiacSign::Gemini)) v += 100;
    return v;
}

float MonsterSprite::getExtraMagicPowerFactor(const Magic& magic) const {
    return 1.0f + float(getExtraMagicPower(magic)) / 1000.0f;
}

int MonsterSprite::getActualAbsorbHp() const { return dataobj ? dataobj->getExtraAttribute(AttributeType::Absorb_Hp) : 0; }
int MonsterSprite::getActualAbsorbMp() const { return dataobj ? dataobj->getExtraAttribute(AttributeType::Absorb_Mp) : 0; }
int MonsterSprite::getActualStunChance() const {
    return dataobj ? dataobj->getExtraAttribute(AttributeType::Stun_Chance) : 0;
}

// ---- queries

bool MonsterSprite::isEpic() const { return dataobj && dataobj->isEpic(); }
bool MonsterSprite::isBaby() const { return dataobj && dataobj->isBaby(); }
bool MonsterSprite::isAlive() const { return dataobj && dataobj->isAlive(); }

bool MonsterSprite::isVisible() const { return isActiveInScene() && !bWillRemove && !bDisappear; }

bool MonsterSprite::isAttackable() const { return isAlive() && isVisible() && !hasEffect(Effect::Type::Invisible); }

// The two flags lift the checks for having acted and for being fake; death, invisibility in the
// scene, pending death and the holding effects stop a monster regardless.
bool MonsterSprite::isActionable(bool bIgnoreActive, bool bIgnoreFake) const {
    if (!dataobj || !dataobj->isAlive() || !isVisible() || bWillDead) return false;
    if (bFake && !bIgnoreFake) return false;
    if (!bActive && !bIgnoreActive) return false;
    // The searches ask this of every monster on the board: the three effects that hold a monster
    // still are looked for in one pass.
    using T = Effect::Type;
    for (const auto& e : effectList)
        if (e && (e->type == T::Paralyzed || e->type == T::Stunned || e->type == T::Body_Mending)) return false;
    return true;
}

bool MonsterSprite::isHostile(const MonsterSprite* other) const {
    if (!other || other == this) return false;
    // Chaos flips the answer: normally the other side is hostile, while a chaotic monster sees its
    // own side as hostile and the other as friendly. Only this monster's chaos is looked at, so
    // the answer can differ when the two are swapped.
    return (other->bEnemy != bEnemy) != isChaos();
}

bool MonsterSprite::isFriend(const MonsterSprite* other) const {
    if (!other || other == this) return false;
    return (other->bEnemy == bEnemy) != isChaos();
}

bool MonsterSprite::isChaos() const { return hasEffect(Effect::Type::Chaos); }
bool MonsterSprite::isHate() const { return hasEffect(Effect::Type::Hate); }
bool MonsterSprite::isSilent() const { return hasEffect(Effect::Type::Silent); }

MonsterSprite* MonsterSprite::getHateMonster() const {
    Effect* e = getEffect(Effect::Type::Hate);
    MonsterSprite* c = e ? e->caster.get() : nullptr;
    // A hated caster that is dead or gone gives null although isHate still answers true, so
    // callers must check this result and not rely on isHate.
    return (c && c->isAlive()) ? c : nullptr;
}

bool MonsterSprite::isPossibleCastMagic(MagicKind magicKind) const {
    if (!dataobj || dataobj->magics.empty() || isSilent()) return false;
    int cheapest = 999;
    // Unknown accepts every kind of spell. One affordable spell is enough, so only the lowest
    // actual cost is compared with the mana.
    for (const MagicPtr& m : dataobj->magics)
        if (m && (magicKind == MagicKind::Unknown || m->kind() == magicKind)) cheapest = std::min(cheapest, m->getActualCost());
    return cheapest <= dataobj->mp;
}

bool MonsterSprite::isAbleToPerformTalent() const {
    BattleScene* b = bs.get();
    return isActionable(false, false) && dataobj && dataobj->talent && dataobj->talent->isAbleToPerform() && b &&
           b->isRageMaximum();
}

bool MonsterSprite::isDangerous() const {
    const int m = getMaxHp();
    // A maximum of 0, as without data, answers false and avoids dividing by zero. The limit is
    // below 35 percent: 34 of 100 is dangerous, 36 of 100 is not.
    return m > 0 && float(getHp()) / float(m) < 0.35f;
}

bool MonsterSprite::isTough() const { return dataobj && dataobj->isTough(); }
bool MonsterSprite::isMighty() const { return dataobj && dataobj->isMighty(); }
bool MonsterSprite::isAgile() const { return dataobj && dataobj->isAgile(); }
bool MonsterSprite::isSmart() const { return dataobj && dataobj->isSmart(); }
bool MonsterSprite::isLucky() const { return dataobj && dataobj->isLucky(); }

int MonsterSprite::getNearbyEnemies() {
    BattleScene* b = bs.get();
    return b ? b->countNearbyHostileTargets(this, nullptr) : 0;
}
bool MonsterSprite::isNearbyEnemy() { return getNearbyEnemies() > 0; }
bool MonsterSprite::isNearbyAttackableEnemy() {
    BattleScene* b = bs.get();
    return b && !b->getNearbyAttackableHostileTargets(this, nullptr).empty();
}
bool MonsterSprite::isNearbyTomb() {
    BattleScene* b = bs.get();
    return b && !b->getNearbyTombs(this, 0).empty();
}
bool MonsterSprite::isNearbyObstacle() {
    BattleScene* b = bs.get();
    return b && !b->getNearbyObstacles(this).empty();
}
bool MonsterSprite::isNearby(const BattlefieldObject* obj) {
    BattleScene* b = bs.get();
    if (!b || !obj) return false;
    return b->isNearbyObject(this, obj);
}
// isNearby has to stay first: it answers false for a null object, which keeps the call after it
// from dereferencing null.
bool MonsterSprite::isNearbyAttackable(const BattlefieldObject* obj) { return isNearby(obj) && obj->isAttackable(); }

MyGrid* MonsterSprite::getCurrGrid() const {
    BattleBoard* b = board();
    return b ? b->getGrid(this) : nullptr;
}

int MonsterSprite::getHp() const { return dataobj ? dataobj->hp : 0; }
int MonsterSprite::getMaxHp() const { return dataobj ? dataobj->maxHp : 0; }
std::string MonsterSprite::getName() const { return dataobj ? dataobj->name() : std::string(); }

void MonsterSprite::log(std::string_view str) const {
    // Messages go through the monster's own log when there is one, and through the base object's
    // otherwise, so logging works before the data is bound.
    if (dataobj) dataobj->log(str);
    else MyObject::log(str);
}
void MonsterSprite::logWarning(std::string_view str) const {
    if (dataobj) dataobj->logWarning(str);
    else MyObject::logWarning(str);
}
void MonsterSprite::logError(std::string_view str) const {
    if (dataobj) dataobj->logError(str);
    else MyObject::logError(str);
}

// ---- pointer input

void MonsterSprite::didMouseDown(int buttonIdx) { AttackableObject::didMouseDown(buttonIdx); }
void MonsterSprite::didMouseMove() { AttackableObject::didMouseMove(); }
void MonsterSprite::didMouseUp(int buttonIdx) { AttackableObject::didMouseUp(buttonIdx); }

void MonsterSprite::didClick() {
    AttackableObject::didClick();
    if (BattleScene* b = bs.get()) b->onClickObject(this);
}

void MonsterSprite::didRightClick() {
    AttackableObject::didRightClick();
    // A right click and a long press lead to the same handler. Right clicks are detected because
    // onStart sets _bDetectRightClickEvent.
    if (BattleScene* b = bs.get()) b->onLongPressMonster(this);
}

void MonsterSprite::didLongPressed() {
    AttackableObject::didLongPressed();
    if (BattleScene* b = bs.get()) b->onLongPressMonster(this);
}
