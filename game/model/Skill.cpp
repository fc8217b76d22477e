/*
 * Builds a monster's skills from a type and a level, describes them in text, decides whether they
 * can be used, and carries out their effects. A skill gets its numbers from the static tables
 * through init, which keeps them per type for later skills. From there two paths lead into play:
 * affectOwner adds permanent bonuses to the owning monster, while perform spends action points and
 * hands the skill to SkillPerformer. The record side works through owner and the battle side
 * through ownerSprite, so a skill needs both before perform can do anything. Callers ask
 * isAbleToPerform first, because perform does not look at the level or search for targets.
 */
#include "game/model/Skill.hpp"

#include "game/combat/MonsterSprite.hpp"

#include <algorithm>

#include "game/util/MyUtilsRandom.hpp"
#include "game/battle/BattleQueries.hpp"
#include "game/battle/MyGrid.hpp"
#include "game/combat/SkillPerformer.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/AbilityText.hpp"
#include "game/model/ItemSupport.hpp"
#include "game/model/Monster.hpp"
#include "game/model/PrototypeCache.hpp"

namespace {

// Accepts 1 to TOTAL_TYPE with both ends included, so 0 and 63 are refused.
bool inRange(Skill::Type t) {
    int v = static_cast<int>(t);
    return v >= 1 && v <= Skill::TOTAL_TYPE;
}

// Per-mille values get a decimal only when they need one: 25 is formatted as 2.5 through f1, while
// 30 goes through f0 as 3. Plain percentages are passed to f0 undivided.
std::string percentText(int value, bool basedOn1000) {
    if (!basedOn1000) return ability_format::f0(value);
    if (value % 10 != 0) return ability_format::f1(value / 10.0);
    return ability_format::f0(value / 10.0);
}

}  // namespace

std::string Skill::typeName(Type type) { return enum_support::nameOrNumber(type); }

// The level is capped from above only: 9 becomes 5, while 0 stays 0 and gives a skill that
// isAbleToPerform and affectOwner both turn down. The type must be set before init runs, since
// init looks the prototype up by it.
SkillPtr Skill::getInstance(Type type, int lv, Monster* owner) {
    if (!inRange(type)) {
        logWarning("type is wrong! aType: " + typeName(type));
        return nullptr;
    }
    auto s = std::make_shared<Skill>();
    s->type = type;
    s->level = std::min(lv, MAX_LEVEL);
    s->owner = owner;
    s->init();
    return s;
}

// Fills the skill from the per-type cache if it can, and otherwise from the static table. The
// level, owner and ownerSprite are not touched, so it can be run again after the type has changed.
bool Skill::init() {
    if (type == Type::Unknown) {
        logWarning("unknown skill type.");
        return false;
    }
    struct Kept {
        PrototypeValues values;
        WorkingMode mode;
    };
    // One cache serves all skills. What it holds must depend on the type alone; a value that
    // varies with level or owner does not belong in Kept.
    static PrototypeCache<Kept> kept;
    if (const Kept* k = kept.find(int(type))) {
        setPrototypeValues(k->values);
        mode = k->mode;
        return true;
    }
    const eng::Json* proto = StaticTables::instance()->getSkillBasicData(type);
    // This check has to come before the lambda below, which dereferences proto.
    if (!loadPrototypeData(proto)) return false;
    const bool ok = runGuardedParse([&] {
        mode = enum_support::fromNumber<WorkingMode>(proto->required("mode").asInt());
    });
    // Stored only after both the common values and the mode were read, so a cache hit can return
    // true without any further check. A new field read from the prototype has to be added to Kept
    // and to the hit branch above, or it would be filled only for the first skill of a type.
    if (ok) kept.keep(int(type), {prototypeValues(), mode});
    return ok;
}

// Goes through getInstance rather than copying fields, so the use count and battle sprite are not
// carried over. Until an owner is set, the copy cannot be performed and affectOwner does nothing.
SkillPtr Skill::copy() const { return getInstance(type, level, nullptr); }

std::vector<Skill::Type> Skill::getAllTypes() {
    std::vector<Type> out;
    for (int i = 1; i <= TOTAL_TYPE; ++i) out.push_back(static_cast<Type>(i));
    return out;
}

Skill::Type Skill::getRandomType() { return static_cast<Type>(MyUtils::randomIntWithin(1, TOTAL_TYPE)); }

std::string Skill::ToString() const {
    return "[Skill] type: " + typeName(type) + ", level: " + std::to_string(level) +
           ", mode: " + enum_support::nameOrNumber(mode) + ", cost: " + std::to_string(cost) +
           ", effect: " + std::to_string(effect) + ", effect2: " + std::to_string(effect2) +
           ", rounds: " + std::to_string(rounds) + ", target: " + std::to_string(targetNumber) +
           ", range: " + std::to_string(range);
}

eng::Json Skill::toJSON() const { return typeLevelJSON(static_cast<int>(type)); }

bool Skill::parseJSON(const eng::Json& obj) {
    bool ok = parseTypeLevel(obj, type, MAX_LEVEL);
    // The prototype is loaded for the type just parsed, so init must follow parseTypeLevel. The
    // return value reports the parsing alone.
    if (ok) init();
    return ok;
}

// The text key comes from the upper-cased type name: Tail_Attack gives
// Skill/S_SKILL_NAME_TAIL_ATTACK. Renaming an enumerator therefore changes the key that is looked
// up.
std::string Skill::getNameByType(Type type) { return ability_text::get("Skill/S_SKILL_NAME_" + item_support::toUpper(typeName(type))); }

std::string Skill::fullname() const { return name() + " " + ability_text::roman(level); }

// desc consults this only when bPercentage is set. For Revive and Recharge the scale agrees with
// affectOwner, which divides their effect by 1000.
bool Skill::isPercentageValueBasedOn1000(Type t) {
    switch (t) {
        case Type::Revive:
        case Type::Recharge:
        case Type::Anger:
        case Type::Bloodlust:
        case Type::Resist:
        case Type::Dodge_Aura:
        case Type::Speed_Aura:
        case Type::Mighty_Aura:
        case Type::Assassin_Aura:
            return true;
        default:
            return false;
    }
}

std::string Skill::desc() const {
    using ability_text::valueColored;
    std::string e1 = std::to_string(getActualEffect());
    std::string e2 = std::to_string(getActualEffect2());
    if (bPercentage) {
        bool per1000 = isPercentageValueBasedOn1000(type);
        e1 = percentText(getActualEffect(), per1000);
        e2 = percentText(getActualEffect2(), per1000);
    }
    // Stays empty for a skill without an owner, such as one made by copy, because the element
    // shown is the owner's main element.
    std::string element;
    if (owner) {
        element = ability_text::get("S_ELEMENT_" + item_support::toUpper(enum_support::nameOrNumber(owner->getMainElement())));
    }
    // The order of the arguments is a contract with the localised texts, which refer to them by
    // number: cost, effect, second effect, rounds, targets, range, element. New arguments belong
    // at the end.
    return ability_text::get("Skill/S_SKILL_DESC_" + item_support::toUpper(typeName(type)),
                             {valueColored(std::to_string(cost)), valueColored(e1), valueColored(e2),
                              valueColored(std::to_string(getActualRounds())), std::to_string(targetNumber),
                              std::to_string(range), element});
}

std::string Skill::getIconName(Type type) {
    const eng::Json* proto = StaticTables::instance()->getSkillBasicData(type);
    if (!proto) return "";
    return (*proto)["icon"].asString().value_or("");
}

void Skill::playSoundEffect() const {
    static item_support::NamesByValue<decltype(type)> names;
    // The sound name follows the type name in lower case, so Tail_Attack plays
    // skill/tail_attack_sound.
    const std::string& name =
        names.get(type, [](auto t) { return "skill/" + item_support::toLower(typeName(t)) + "_sound"; });
    SoundManager::play(name, 0, false, -1);
}

// Invisible and Silence gain one round for every two levels above the first. The integer division
// gives +0 at levels 1 and 2, +1 at 3 and 4, and +2 at 5.
int Skill::getActualRounds() const {
    if (type == Type::Invisible || type == Type::Silence) return rounds + (level - 1) / 2;
    return rounds;
}

bool Skill::isAbleToAffectBoss(Type t) { return t != Type::Devour && t != Type::Taunt && t != Type::Silence; }

bool Skill::isAbleToAffectTarget(const MonsterSprite* target) const {
    // Only an epic target can be refused here. A null target passes, so callers may ask before one
    // has been chosen.
    if (target && target->isEpic() && !isAbleToAffectBoss()) return false;
    return true;
}

bool Skill::isAbleToWorkOnSelf() const {
    return MonsterAbility::isAbleToWorkOnSelf() && type != Type::Guard && type != Type::Angel_Bless &&
           type != Type::Resurrect;
}

// The types listed here aim at tombs, which makes isAbleToPerform search for tombs instead of
// living friends or foes.
bool Skill::isTargetDead() const {
    return type == Type::Eat_Corpse || type == Type::Summon_Undead || type == Type::Resurrect;
}

// Changes the number alone, with the second parameter ignored and no lower limit applied. Bonuses
// that affectOwner has already given stay as they are until the owner's values are recomputed; the
// same goes for incrLevel and decrLevel.
void Skill::assignLevel(int val, bool) { level = std::min(val, MAX_LEVEL); }

bool Skill::incrLevel() {
    if (level >= MAX_LEVEL) return false;
    ++level;
    return true;
}

bool Skill::decrLevel() {
    if (level <= 0) return false;
    --level;
    return true;
}

int Skill::getTombSide(const MonsterSprite& caster) const {
    if (!isTargetFriend()) return 2;
    // The inequality works as an exclusive or. A player's monster gives 1 and an enemy gives 2;
    // under Chaos the player's monster gives 2 and the enemy gives 1.
    return (caster.bEnemy != caster.isChaos()) ? 2 : 1;
}

// Runs the cheap checks first: level, owner and action points. Without the advance check that is
// the whole answer, so the method also works for a monster that has no sprite or battle.
bool Skill::isAbleToPerform(bool bAdvanceCheck) const {
    if (level <= 0 || !owner) return false;
    if (owner->ap < cost) return false;
    if (!bAdvanceCheck) return true;

    MonsterSprite* ms = ownerSprite.get();
    BattleQueries* bs = BattleQueries::Instance;
    // The board can only be asked from within a battle, so the advance check answers false when
    // the sprite or the BattleQueries instance is absent.
    if (!ms || !bs) return false;

    bool found = false;
    if (isTargetDead()) {
        const int side = getTombSide(*ms);
        // For tombs a range of 0 counts as nearby, just like 1. For living targets below, a range
        // of 0 means that no target is needed.
        if (range < 2)
            found = !bs->getNearbyTombs(ms, side).empty();
        else
            found = !bs->getTombsWithin(ms, range, side).empty();
    } else if (range > 1) {
        found = isTargetFriend() ? !bs->getFriendsWithin(ms, range, nullptr).empty()
                                 : !bs->getAttackableHostileTargetsWithin(ms, range, nullptr).empty();
    } else if (range == 1) {
        found = isTargetFriend() ? !bs->getNearbyFriends(ms, nullptr).empty()
                                 : !bs->getNearbyAttackableHostileTargets(ms, nullptr).empty();
    } else {
        found = true;
    }
    // Finding a target is not enough for Demon_Drag: the grid in front of the caster must also
    // exist and be free. getTargetGrids returns that same grid for this type.
    if (found && type == Type::Demon_Drag) {
        MyGrid* front = ms->getFrontGrid();
        if (!front || front->bOccupied) found = false;
    }
    return found;
}

// For Demon_Drag, no value means that there is no battle sprite to ask, while an empty list means
// that the caster has no grid in front of it.
std::optional<std::vector<MyGrid*>> Skill::getTargetGrids() const {
    if (type != Type::Demon_Drag) return MonsterAbility::getTargetGrids();
    MonsterSprite* ms = battleOwner();
    if (!ms) return std::nullopt;
    std::vector<MyGrid*> grids;
    if (MyGrid* front = ms->getFrontGrid()) grids.push_back(front);
    return grids;
}

// The bonuses add to what the owner already has, so this must run once per recomputation, after
// the old values were cleared; a second run would count the resistances twice. Revive and Recharge
// read maxHp and maxMp at the moment of the call, so those have to be settled beforehand.
void Skill::affectOwner() const {
    if (level <= 0 || !isPermanent() || !owner) return;
    const int a = getActualEffect();
    // Per-mille share of a maximum, rounded to a whole number: an effect of 25 on 400 hit points
    // gives 25 * 400 / 1000 = 10.
    auto shareOf = [a](int maximum) {
        return ability_format::roundInt(static_cast<float>(a) * static_cast<float>(maximum) / 1000.0f);
    };
    switch (type) {
        case Type::Revive: owner->addExtraAttribute(AttributeType::Regen_Hp, shareOf(owner->maxHp)); break;
        case Type::Recharge: owner->addExtraAttribute(AttributeType::Regen_Mp, shareOf(owner->maxMp)); break;
        case Type::Stun_Strike: owner->addExtraAttribute(AttributeType::Stun_Chance, 10 * a); break;
        case Type::Enhance_Destructive_Magic:
            owner->addExtraAttribute(AttributeType::Destructive_Magic_Power, 10 * a);
            break;
        case Type::Enhance_Negative_Magic: owner->addExtraAttribute(AttributeType::Negative_Magic_Power, 10 * a); break;
        case Type::Enhance_Positive_Magic: owner->addExtraAttribute(AttributeType::Positive_Magic_Power, 10 * a); break;
        // The resistances are raised directly on the owner's fields, at ten times the effect: an
        // effect of 5 adds 50.
        case Type::Rock_Skin: owner->r_physicalResist += 10 * a; break;
        case Type::Magic_Resist: owner->r_magicalResist += 10 * a; break;
        default: break;
    }
}

// Returns the seconds the battle should wait. The sprite is checked before consumeAp, so a skill
// without one costs nothing.
float Skill::perform(MonsterSprite* target) {
    MonsterSprite* caster = ownerSprite.get();
    if (!caster) {
        logWarning("ownerSprite is null!");
        return 0;
    }
    if (!owner || !owner->consumeAp(cost, false)) {
        logWarning("cannot proceed!");
        return 0;
    }
    float wait = 0;
    // By this point the cost has been paid. With no executor present the skill still counts as
    // performed, with a wait of 0.
    if (SkillPerformer* sp = SkillPerformer::Instance) {
        Skill* self = this;
        switch (type) {
            case Type::Grab: wait = sp->performGrab(caster, self, target); break;
            case Type::Bite: wait = sp->performBite(caster, self, target); break;
            case Type::Leech: wait = sp->performLeech(caster, self, target); break;
            case Type::Tail_Attack: wait = sp->performTailAttack(caster, self, target); break;
            case Type::Claw_Attack: wait = sp->performClawAttack(caster, self, target); break;
            case Type::Charge: wait = sp->performCharge(caster, self, target); break;
            case Type::Devour: wait = sp->performDevour(caster, self, target); break;
            case Type::Curse_Strike: wait = sp->performCurseStrike(caster, self, target); break;
            case Type::Weaken_Strike: wait = sp->performWeakenStrike(caster, self, target); break;
            case Type::Slow_Strike: wait = sp->performSlowStrike(caster, self, target); break;
            case Type::Chaos_Strike: wait = sp->performChaosStrike(caster, self, target); break;
            case Type::Fear: wait = sp->performFearSkill(caster, self, target); break;
            case Type::Elemental_Attack: wait = sp->performElementalAttack(caster, self, target); break;
            case Type::Elemental_Enhance: wait = sp->performElementalEnhance(caster, self, target); break;
            case Type::Tear: wait = sp->performTear(caster, self, target); break;
            case Type::Constrict: wait = sp->performConstrict(caster, self, target); break;
            case Type::Guard: wait = sp->performGuard(caster, self, target); break;
            case Type::Spout_Venom: wait = sp->performSpoutVenom(caster, self, target); break;
            case Type::Multi_Attack: wait = sp->performMultiAttack(caster, self, target); break;
            case Type::Silence: wait = sp->performSilence(caster, self, target); break;
            case Type::Angel_Bless: wait = sp->performAngelBless(caster, self, target); break;
            case Type::Counter_Strike: wait = sp->performCounterStrike(caster, self, target); break;
            case Type::Web: wait = sp->performWeb(caster, self, target); break;
            case Type::Jump_Attack: wait = sp->performJumpAttack(caster, self, target); break;
            case Type::Sweep: wait = sp->performSweep(caster, self, target); break;
            case Type::Puncture: wait = sp->performPuncture(caster, self, target); break;
            case Type::Eat_Corpse: wait = sp->performEatCorpse(caster, self, target); break;
            case Type::Death_Strike: wait = sp->performDeathStrike(caster, self, target); break;
            case Type::Resurrect: wait = sp->performResurrect(caster, self, target); break;
            case Type::Assimilate: wait = sp->performAssimilate(caster, self, target); break;
            case Type::Demon_Drag: wait = sp->performDemonDrag(caster, self, target); break;
            case Type::Infect: wait = sp->performInfect(caster, self, target); break;
            case Type::Absorb_Energy: wait = sp->performAbsorbEnergy(caster, self, target); break;
            // From here on the routines take no target, so whatever was passed to perform is
            // ignored for these types.
            case Type::Invisible: wait = sp->performInvisible(caster, self); break;
            case Type::Illusion: wait = sp->performIllusion(caster, self); break;
            case Type::War_Cry: wait = sp->performWarCry(caster, self); break;
            case Type::Rebirth: wait = sp->performRebirth(caster, self); break;
            case Type::Call_Companion: wait = sp->performCallCompanion(caster, self); break;
            case Type::Stomp: wait = sp->performStomp(caster, self); break;
            case Type::Berserk: wait = sp->performBerserk(caster, self); break;
            case Type::Anger: wait = sp->performAnger(caster, self); break;
            case Type::Bloodlust: wait = sp->performBloodlust(caster, self); break;
            case Type::Resist: wait = sp->performResist(caster, self); break;
            case Type::Roar: wait = sp->performRoar(caster, self); break;
            case Type::Taunt: wait = sp->performTaunt(caster, self); break;
            case Type::Hurrican: wait = sp->performHurrican(caster, self); break;
            case Type::Frighten: wait = sp->performFrighten(caster, self); break;
            case Type::Summon_Undead: wait = sp->performSummonUndead(caster, self); break;
            case Type::Body_Mending: wait = sp->performBodyMending(caster, self); break;
            // The four auras share one routine and differ only in the effect type handed over.
            case Type::Dodge_Aura: wait = sp->performAuraEffect(caster, self, Effect::Type::Dodge_Aura); break;
            case Type::Speed_Aura: wait = sp->performAuraEffect(caster, self, Effect::Type::Speed_Aura); break;
            case Type::Mighty_Aura: wait = sp->performAuraEffect(caster, self, Effect::Type::Mighty_Aura); break;
            case Type::Assassin_Aura:
                wait = sp->performAuraEffect(caster, self, Effect::Type::Assassin_Aura);
                break;
            default: break;  // Revive, Recharge, Stun_Strike, Extra_Strike, the Enhance skills, Rock_Skin, Magic_Resist
        }
    }
    // Reached for types without a case too, but not after the two early returns above, so refused
    // attempts are not counted.
    ++performCount;
    return wait;
}

// Reads the table directly and renames two keys on the way: cost becomes ap and rounds becomes
// duration. The numbers are the raw ones, without the level bonus of getActualRounds.
std::optional<eng::OrderedMap<std::string, int>> Skill::getPrototypeValue(Type type) {
    const eng::Json* proto = StaticTables::instance()->getSkillBasicData(type);
    if (!proto) {
        logWarning("cannot retrieve the prototype data. type: " + typeName(type));
        return std::nullopt;
    }
    eng::OrderedMap<std::string, int> out;
    bool ok = runGuardedParse([&] {
        out["ap"] = proto->required("cost").asInt();
        out["effect"] = proto->required("effect").asInt();
        out["effect2"] = proto->required("effect2").asInt();
        out["duration"] = proto->required("rounds").asInt();
        out["target"] = proto->required("target").asInt();
    });
    // All or nothing: if one entry cannot be read, the partly filled map is dropped.
    if (!ok) return std::nullopt;
    return out;
}

// Looks only at whether the owner's sprite exists and is active in the scene; level and action
// points play no part.
bool Skill::isValid() const {
    MonsterSprite* ms = ownerSprite.get();
    return ms && ms->isActiveInScene();
}
