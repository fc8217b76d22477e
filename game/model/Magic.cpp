/*
 * Builds spells from the static magic table, works out their cost and power, and casts them in
 * battle. A spell is defined by its type and level: init fills the remaining values from the table
 * or from a cache shared by all spells, and the level then scales them at the time of asking. The
 * numbers come from the owner's record, while casting, target search and the validity check need
 * the owner's sprite in the scene. Callers ask isAbleToPerform first, since perform spends the MP
 * without testing the conditions again.
 */
#include "game/model/Magic.hpp"

#include "game/combat/MonsterSprite.hpp"

#include <algorithm>
#include <cmath>

#include "game/util/MyUtilsRandom.hpp"
#include "game/battle/BattleQueries.hpp"
#include "game/combat/MagicPerformer.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/AbilityText.hpp"
#include "game/model/ItemSupport.hpp"
#include "game/model/Monster.hpp"
#include "game/model/PrototypeCache.hpp"

namespace {

std::vector<Magic::Type> typesFrom(int first, int count) {
    std::vector<Magic::Type> out;
    // Relies on the types of a group being numbered consecutively from its first number.
    for (int i = 0; i < count; ++i) out.push_back(static_cast<Magic::Type>(first + i));
    return out;
}

}  // namespace

std::string Magic::typeName(Type type) { return enum_support::nameOrNumber(type); }

// Gives null for Unknown, so the result needs a test before use. The level is taken as it comes,
// without a limit, and the owner may be null, in which case the effect calculations return 0.
MagicPtr Magic::getInstance(Type type, int lv, Monster* owner) {
    if (type == Type::Unknown) {
        logWarning("type is wrong!");
        return nullptr;
    }
    auto m = std::make_shared<Magic>();
    m->type = type;
    m->level = lv;
    m->owner = owner;
    m->init();
    return m;
}

bool Magic::init() {
    if (type == Type::Unknown) {
        logWarning("unknown magic type.");
        return false;
    }
    // The flag is kept beside the prototype values because it is Magic's own field and has to be
    // restored separately on a cache hit.
    struct Kept {
        PrototypeValues values;
        bool bHaveEffectRange;
    };
    // Keyed by type number and shared by all instances, so nothing that depends on level or owner
    // may go in here.
    static PrototypeCache<Kept> kept;
    if (const Kept* k = kept.find(int(type))) {
        setPrototypeValues(k->values);
        bHaveEffectRange = k->bHaveEffectRange;
        return true;
    }
    // The magic table has every type: a missing one is a broken table, reported by the guard.
    const bool ok = runGuardedParse([&] {
        const eng::Json& proto = StaticTables::instance()->getMagicBasicData(type);
        // Throwing sends an unreadable prototype through the same guard as a missing field.
        if (!loadPrototypeData(&proto)) throw eng::JsonError("the magic prototype cannot be read");
        bHaveEffectRange = proto.required("have_effect_range").asBool();
    });
    // Failed loads are not kept, so the next init of that type reads the table again.
    if (ok) kept.keep(int(type), {prototypeValues(), bHaveEffectRange});
    return ok;
}

// Rebuilds the spell from type and level, so values changed on this instance since init are not
// carried over. The copy has no owner, and its effect calculations return 0 until one is set.
MagicPtr Magic::copy() const { return getInstance(type, level, nullptr); }

// The hundreds decide the group: 6 is destructive, 106 negative, 206 positive. 0, 100 and 200
// belong to no group and give Unknown.
Magic::Kind Magic::getKind(Type type) {
    int v = static_cast<int>(type);
    if (v >= 1 && v <= 99) return Kind::Destructive;
    if (v >= 101 && v <= 199) return Kind::Negative;
    if (v > 200) return Kind::Positive;
    return Kind::Unknown;
}

bool Magic::isHealing(Type type) { return type == Type::Heal || type == Type::Rejuvenation || type == Type::Mass_Heal; }

std::vector<Magic::Type> Magic::getDestructiveTypes() { return typesFrom(1, TOTAL_DESTRUCTIVE_TYPE); }
std::vector<Magic::Type> Magic::getNegativeTypes() { return typesFrom(101, TOTAL_NEGATIVE_TYPE); }
std::vector<Magic::Type> Magic::getPositiveTypes() { return typesFrom(201, TOTAL_POSITIVE_TYPE); }

std::vector<Magic::Type> Magic::getAllTypes() {
    std::vector<Type> out = getDestructiveTypes();
    for (Type t : getNegativeTypes()) out.push_back(t);
    for (Type t : getPositiveTypes()) out.push_back(t);
    return out;
}

Magic::Type Magic::getRandomDestructiveType() { return static_cast<Type>(MyUtils::randomIntWithin(1, TOTAL_DESTRUCTIVE_TYPE)); }
// The bounds come to 101 and 100 + 6 = 106, so TOTAL_NEGATIVE_TYPE has to follow when a negative
// type is added.
Magic::Type Magic::getRandomNegativeType() { return static_cast<Type>(MyUtils::randomIntWithin(101, 100 + TOTAL_NEGATIVE_TYPE)); }
Magic::Type Magic::getRandomPositiveType() { return static_cast<Type>(MyUtils::randomIntWithin(201, 200 + TOTAL_POSITIVE_TYPE)); }

Magic::Type Magic::getRandomType() {
    // Draws the group first and a type inside it second: up to 32 is destructive, 33 to 65
    // negative, the rest positive. One of the nine positive types therefore comes up less often
    // than one of the six destructive ones.
    int u = MyUtils::randomInt(100);
    if (u <= 32) return getRandomDestructiveType();
    if (u <= 65) return getRandomNegativeType();
    return getRandomPositiveType();
}

std::string Magic::ToString() const {
    return "[Magic] type: " + typeName(type) + ", level: " + std::to_string(level) + ", cost: " +
           std::to_string(cost) + ", effect: " + std::to_string(effect) + ", effect2: " + std::to_string(effect2) +
           ", rounds: " + std::to_string(rounds) + ", target: " + std::to_string(targetNumber) +
           ", range: " + std::to_string(range);
}

eng::Json Magic::toJSON() const { return typeLevelJSON(static_cast<int>(type)); }

bool Magic::parseJSON(const eng::Json& obj) {
    bool ok = parseTypeLevel(obj, type, MAX_LEVEL);
    // The record supplies only type and level; init has to follow to bring the other values in
    // line with the new type.
    if (ok) init();
    return ok;
}

// The key follows the enumeration name, so Chain_Lightning looks up
// "Magic/S_MAGIC_NAME_CHAIN_LIGHTNING"; renaming a type needs a matching key in the translations.
std::string Magic::getNameByType(Type type) { return ability_text::get("Magic/S_MAGIC_NAME_" + item_support::toUpper(typeName(type))); }

std::string Magic::fullname() const { return name() + " " + ability_text::roman(level); }

std::string Magic::getKindString(Kind k) {
    return ability_text::get("Magic/S_MAGIC_KIND_" + item_support::toUpper(enum_support::nameOrNumber(k)));
}

// Unknown has no colour and gives an empty optional.
std::optional<std::string> Magic::getKindColorStr(Kind k) {
    switch (k) {
        case Kind::Destructive: return std::string(KIND_COLOR_DESTRUCTIVE);
        case Kind::Negative: return std::string(KIND_COLOR_NEGATIVE);
        case Kind::Positive: return std::string(KIND_COLOR_POSITIVE);
        default: return std::nullopt;
    }
}

std::string Magic::getKindSpriteName(Kind k) { return "icon_magic_kind_" + item_support::toLower(enum_support::nameOrNumber(k)); }

// Empty when the table lacks the type or its icon is not a string.
std::string Magic::getIconName(Type type) {
    const eng::Json& table = StaticTables::instance()->magicBasicDatas;
    std::string key = typeName(type);
    if (!table.has(key)) return "";
    return table[key]["icon"].asString().value_or("");
}

void Magic::playSoundEffect() const {
    static item_support::NamesByValue<decltype(type)> names;
    const std::string& name =
        names.get(type, [](auto t) { return "magic/" + item_support::toLower(typeName(t)) + "_sound"; });
    SoundManager::play(name, 0, false, -1);
}

// At level 3 with base cost 40 the factor is 1 + 2 x 0.25 = 1.5, and 1.5 x 40 x 0.3 gives 18 MP.
int Magic::workOutCost() const {
    float factor = 1.0f + static_cast<float>(level - 1) * COST_CHANGE_PER_LEVEL;
    const int actual = ability_format::roundInt(factor * static_cast<float>(cost) * MAGIC_COST_FACTOR);
    // A negative cost (only from damaged data) is worked out every time.
    if (actual >= 0) {
        // Level and base cost are stored with the result so that getActualCost notices a change to
        // either and comes back here. The initial -1 in actualCost_ marks that nothing is kept
        // yet, which is why a negative result must not be stored.
        costLevel_ = level;
        costBase_ = cost;
        actualCost_ = actual;
    }
    return actual;
}

int Magic::getActualEffectPts() const {
    if (!owner) {
        logWarning("owner is null!");
        return 0;
    }
    // Intelligence counts with the exponent 0.6, so doubling it raises the power by about half.
    // With intelligence 100 and effect 200, 100^0.6 is about 15.85, and 15.85 x 200 / 100 rounds
    // to 32 at a level factor of 1.
    float power = std::pow(static_cast<float>(owner->inte), MAGIC_POWER_FACTOR) * static_cast<float>(effect) / 100.0f;
    return ability_format::roundInt(getLevelFactor() * power);
}

int Magic::getActualEffectByRange() const {
    if (!owner) {
        logWarning("owner is null!");
        return 0;
    }
    // Only a warning: the calculation goes on, and the power then falls as intelligence rises.
    if (effect2 < effect) logWarning("the magic effect2 value is smaller than effect1");
    float lf = getLevelFactor();
    float a = lf * static_cast<float>(effect);
    float b = lf * static_cast<float>(effect2);
    // The share is 0 at intelligence 0 and 1 at 999; the square root makes early points count
    // more. With effect 20, effect2 40, a level factor of 1 and intelligence 250, the share is
    // about 0.5 and the result 30. Beyond 999 the result passes effect2, as nothing caps it here.
    float share = std::sqrt(static_cast<float>(owner->inte) / 999.0f);
    return ability_format::roundInt(a + share * (b - a));
}

bool Magic::isBasedOnChance(Type type) {
    return type == Type::Devour_Soul || type == Type::Paralyze || type == Type::Chaos || type == Type::Dispel;
}

std::string Magic::desc() const {
    using ability_text::valueColored;
    MonsterSprite* caster = ownerSprite.get();
    // Without a sprite in the scene the text shows the power with no extra factor.
    float f = caster ? caster->getExtraMagicPowerFactor(*this) : 1.0f;
    int base = bHaveEffectRange ? getActualEffectByRange() : getActualEffectPts();
    int power = ability_format::roundInt(f * static_cast<float>(base));
    // Chance spells show one number, the others a spread of 20% either way: a power of 50 reads
    // "40~60".
    std::string powerText = isBasedOnChance()
                                ? std::to_string(power)
                                : ability_format::f0(0.8f * static_cast<float>(power)) + "~" +
                                      ability_format::f0(1.2f * static_cast<float>(power));
    return ability_text::get(
        "Magic/S_MAGIC_DESC_" + item_support::toUpper(typeName(type)),
        {valueColored(std::to_string(getActualCost())), valueColored(powerText),
         valueColored(ability_format::f0(f * static_cast<float>(effect2))), valueColored(std::to_string(rounds)),
         std::to_string(targetNumber), std::to_string(range)});
}

bool Magic::isAbleToAffectBoss(Type t) {
    return t != Type::Confusion && t != Type::Paralyze && t != Type::Chaos && t != Type::Devour_Soul;
}

// Only epic targets resist, and only the types isAbleToAffectBoss rules out. A null target counts
// as affectable, so the question can be asked before a target is chosen.
bool Magic::isAbleToAffectTarget(Type t, const MonsterSprite* target) {
    if (!target) return true;
    return !(target->isEpic() && !isAbleToAffectBoss(t));
}

bool Magic::isAbleToPerform(bool bAdvanceCheck) const {
    // At least 10 AP are needed, and a level of 0 means the spell cannot be cast.
    if (level <= 0 || !owner || owner->ap <= 9) return false;
    if (owner->mp < getActualCost()) return false;
    if (!bAdvanceCheck) return true;
    // Spells aimed at friends need no enemy in reach, so the search below is skipped for them.
    if (isTargetFriend()) return true;
    MonsterSprite* ms = ownerSprite.get();
    BattleQueries* bs = BattleQueries::Instance;
    // The target search needs both the caster's sprite and a running battle; without either the
    // advanced check fails.
    if (!ms || !bs) return false;
    return !bs->getAttackableHostileTargetsWithin(ms, range, nullptr).empty();
}

bool Magic::incrLevel() {
    if (level >= MAX_LEVEL) return false;
    ++level;
    return true;
}

// Goes down to 0, unlike a lower limit of 1; false means the level was already 0 and nothing
// changed.
bool Magic::decrLevel() {
    if (level <= 0) return false;
    --level;
    return true;
}

float Magic::perform() {
    MonsterSprite* caster = ownerSprite.get();
    if (!caster) {
        logWarning("ownerSprite is null!");
        return 0;
    }
    // The MP goes before the executor is called, and a missing owner record merely skips the
    // payment.
    if (owner) owner->consumeMp(getActualCost(), true);
    MagicPerformer* mp = MagicPerformer::Instance;
    if (!mp) return 0;
    Magic* self = this;
    // Some executor calls report their own waiting time, which is passed on; the others get a
    // fixed one, 0 letting the caller go on at once. A new type needs its own case, otherwise its
    // MP is spent and no spell runs.
    switch (type) {
        case Type::Fireball: return mp->performFireball(caster, self, nullptr);
        case Type::Toxic_Cloud: return mp->performToxicCloud(caster, self, nullptr);
        case Type::Icicle: return mp->performIcicle(caster, self, nullptr);
        case Type::Chain_Lightning: mp->performChainLightning(caster, self, nullptr); return 0.1f;
        case Type::Arrow_Rain: mp->performArrowRain(caster, self); return 0.3f;
        case Type::Devour_Soul: mp->performDevourSoul(caster, self, nullptr); return 1.0f;
        case Type::Curse: mp->performCurse(caster, self, nullptr); return 1.0f;
        case Type::Weaken: mp->performWeaken(caster, self, nullptr); return 1.0f;
        case Type::Slow: return mp->performSlow(caster, self, nullptr);
        case Type::Confusion: mp->performConfusion(caster, self, nullptr); return 1.0f;
        case Type::Paralyze: mp->performParalyze(caster, self, nullptr); return 1.0f;
        case Type::Chaos: return mp->performChaos(caster, self, nullptr);
        case Type::Heal: mp->performHeal(caster, self, nullptr); return 0;
        case Type::Rejuvenation: mp->performRejuvenation(caster, self, nullptr); return 0;
        case Type::Mass_Heal: mp->performMassHeal(caster, self); return 0;
        case Type::Dispel: mp->performDispel(caster, self, nullptr); return 0;
        case Type::Stone_Skin: mp->performStoneSkin(caster, self, nullptr); return 0;
        case Type::Haste: mp->performHaste(caster, self, nullptr); return 0;
        case Type::Attack_Up: mp->performAttackUp(caster, self, nullptr); return 0;
        case Type::Magic_Protection: mp->performMagicProtection(caster, self, nullptr); return 0;
        case Type::Magic_Shield: mp->performMagicShield(caster, self, nullptr); return 0;
        default: return 0;
    }
}

// Reads the table directly, so no instance is needed and level scaling is not included. The result
// renames two fields: "cost" becomes "mp" and "rounds" becomes "duration".
std::optional<eng::OrderedMap<std::string, int>> Magic::getPrototypeValue(Type type) {
    const eng::Json& table = StaticTables::instance()->magicBasicDatas;
    std::string key = typeName(type);
    if (!table.has(key)) {
        logWarning("cannot retrieve the prototype data. type: " + key);
        return std::nullopt;
    }
    const eng::Json& proto = table[key];
    eng::OrderedMap<std::string, int> out;
    bool ok = runGuardedParse([&] {
        out["mp"] = proto.required("cost").asInt();
        out["effect"] = proto.required("effect").asInt();
        out["effect2"] = proto.required("effect2").asInt();
        out["duration"] = proto.required("rounds").asInt();
        out["target"] = proto.required("target").asInt();
    });
    // One unreadable field discards the whole result, so callers do not get a partly filled map.
    if (!ok) return std::nullopt;
    return out;
}

bool Magic::isValid() const {
    // The sprite can be gone while the spell still exists, so it is tested before being asked
    // whether it is active.
    MonsterSprite* ms = ownerSprite.get();
    return ms && ms->isActiveInScene();
}
