/*
 * Describes one battle effect and answers questions about its type from a fixed table. getInstance
 * fills a record, then affect and unaffect pass it to the owning actor, which makes and takes back
 * the actual changes. Both need an owner that still exists and is active in the scene; otherwise
 * they only log a warning. The rule queries are static and depend on the type alone, so they can
 * be asked before any record exists.
 */
#include "game/model/Effect.hpp"

#include "game/combat/MonsterSprite.hpp"

#include <array>
#include <cstdio>

#include "game/util/MyUtilsRandom.hpp"
#include "engine/platform/log.hpp"
#include "game/core/SoundManager.hpp"
#include "game/model/AbilityText.hpp"
#include "game/model/ItemSupport.hpp"

namespace {

// The fixed rules of every type, indexed by its value.
struct Rule {
    // Also the source of the text key and the default sound name: "Poisoned" leads to
    // "Effect/S_EFFECT_POISONED" and "effect/poisoned_sound". Renaming an entry therefore changes
    // which text and sound are looked up.
    const char* name;
    bool positive;
    bool unique;
    bool periodic;
    // The value is in tenths of a percent, so 125 means 12.5%.
    bool perMille;
    bool epicImmune;
    int cap;  // accumulating types: the cap of the raised value (0 = accumulates without a cap); -1 = none
};

// Kept apart from 0 because 0 marks a type that does accumulate, only without a limit.
constexpr int NO_ACC = -1;
constexpr int ACC_NO_CAP = 0;

// The position of a row is its type's number, so rows must stay in the order of the enumeration. A
// new type needs its row here at the same place and a higher LAST_TYPE, which sets the array's
// size.
constexpr std::array<Rule, Effect::LAST_TYPE + 1> kRules{{
    {"Unknown", false, false, false, false, false, NO_ACC},
    {"Revive", true, false, true, false, false, NO_ACC},
    {"Recharge", true, false, true, false, false, NO_ACC},
    {"Poisoned", false, false, true, false, false, NO_ACC},
    {"Bleeding", false, false, true, false, false, NO_ACC},
    {"Attack_Up", true, false, false, true, false, NO_ACC},
    {"Attack_Down", false, false, false, true, false, NO_ACC},
    {"Armor_Up", true, false, false, true, false, NO_ACC},
    {"Armor_Down", false, false, false, true, false, NO_ACC},
    {"Speed_Up", true, false, false, true, false, NO_ACC},
    {"Speed_Down", false, false, false, true, false, NO_ACC},
    {"Confusion", false, false, false, true, true, NO_ACC},
    {"Paralyzed", false, true, false, false, true, NO_ACC},
    {"Stunned", false, true, false, true, false, NO_ACC},
    {"Chaos", false, true, false, false, true, NO_ACC},
    {"Magic_Protection", true, false, false, true, false, NO_ACC},
    {"Magic_Shield", true, true, false, false, false, NO_ACC},
    {"Invisible", true, true, false, false, false, NO_ACC},
    {"Devoured", false, false, true, false, true, NO_ACC},
    {"Hate", false, true, false, false, false, NO_ACC},
    {"Enhance_Earth", true, false, false, false, false, NO_ACC},
    {"Enhance_Water", true, false, false, false, false, NO_ACC},
    {"Enhance_Fire", true, false, false, false, false, NO_ACC},
    {"Enhance_Wind", true, false, false, false, false, NO_ACC},
    {"Vulnerable", false, false, false, true, false, NO_ACC},
    {"Dodge_Up", true, false, false, true, false, NO_ACC},
    {"Dodge_Down", false, false, false, true, false, NO_ACC},
    {"Critical_Hit_Up", true, false, false, true, false, NO_ACC},
    {"Critical_Hit_Down", false, false, false, true, false, NO_ACC},
    {"Anger", true, true, false, true, false, 1000},
    {"Bloodlust", true, true, false, true, false, 1000},
    {"Resist", true, true, false, true, false, 500},
    {"Silent", false, true, false, false, true, NO_ACC},
    {"Protecting", true, true, false, false, false, NO_ACC},
    {"Dodge_Aura", true, true, false, true, false, NO_ACC},
    {"Speed_Aura", true, true, false, true, false, NO_ACC},
    {"Mighty_Aura", true, true, false, true, false, NO_ACC},
    {"Assassin_Aura", true, true, false, true, false, NO_ACC},
    {"Resurrectable", true, false, false, true, false, NO_ACC},
    {"Death_Mark", false, false, false, false, false, NO_ACC},
    {"Slayer", true, true, false, true, false, ACC_NO_CAP},
    {"Body_Mending", true, false, true, false, false, NO_ACC},
    {"Marked", false, true, false, true, true, NO_ACC},
    {"Distracted", false, false, false, true, false, NO_ACC},
    {"Extra_Steps", true, false, false, false, false, NO_ACC},
}};

// Unknown and numbers outside the enumeration give null, which makes every yes/no rule below
// answer false for them. The row for Unknown serves typeName only.
const Rule* ruleOf(Effect::Type type) {
    int v = static_cast<int>(type);
    if (v < 1 || v > Effect::LAST_TYPE) return nullptr;
    return &kRules[static_cast<size_t>(v)];
}

}  // namespace

std::shared_ptr<Effect> Effect::getInstance(MonsterSprite* owner, Type type, int rounds, int v1, int v2, int v3) {
    auto e = std::make_shared<Effect>();
    e->type = type;
    e->remainRounds = rounds;
    e->value1 = v1;
    e->value2 = v2;
    e->value3 = v3;
    e->ownerSprite = MonsterSpriteRef(owner);
    e->bPlaySoundEffect = true;
    return e;
}

// The draw ends at 39, so Slayer (40) and the types after it do not come up.
Effect::Type Effect::getRandomType() { return static_cast<Type>(1 + MyUtils::randomInt(TOTAL_TYPE)); }

std::string_view Effect::typeName(Type type) {
    int v = static_cast<int>(type);
    if (v < 0 || v > LAST_TYPE) return "";
    return kRules[static_cast<size_t>(v)].name;
}

std::string Effect::getNameByType(Type type) {
    return ability_text::get("Effect/S_EFFECT_" + item_support::toUpper(typeName(type)));
}

// The listed types borrow the sounds of Attack_Up and Attack_Down; any other type gets a name
// built from its own, so it needs a sound under that name.
std::string Effect::getSoundName(Type type) {
    switch (type) {
        case Type::Dodge_Up:
        case Type::Critical_Hit_Up:
        case Type::Slayer:
            return "effect/attack_up_sound";
        case Type::Dodge_Down:
        case Type::Critical_Hit_Down:
            return "effect/attack_down_sound";
        default:
            return "effect/" + item_support::toLower(typeName(type)) + "_sound";
    }
}

void Effect::playSoundEffect(Type type, bool bCheck) {
    static item_support::NamesByValue<Type> names;
    SoundManager::play(names.get(type, getSoundName), 0, bCheck, -1);
}

// The weak reference yields null once the actor is gone, so existence is tested before activity.
bool Effect::isValid() const {
    MonsterSprite* owner = ownerSprite.get();
    return owner && owner->isActiveInScene();
}

// Refuses only the pairing of an epic target with an epic-immune type: Paralyzed is refused on an
// epic, Stunned is not. A null target counts as able. affect does not ask this itself, so it has
// to be checked before an effect is applied.
bool Effect::isAbleToAffectTarget(Type type, const MonsterSprite* target) {
    if (target && target->isEpic() && isEpicImmune(type)) return false;
    return true;
}

void Effect::affect() {
    if (!isValid()) {
        logWarning("owner or ownerSprite is null!");
        return;
    }
    if (bPlaySoundEffect) playSoundEffect(true);
    // What the effect changes on the actor and how the actor shows it is the actor's business.
    ownerSprite->onEffectAffected(*this);
}

// Makes no sound. With the owner gone or inactive, the actor is not told that the effect ended.
void Effect::unaffect() {
    if (!isValid()) {
        logWarning("owner or ownerSprite is null!");
        return;
    }
    ownerSprite->onEffectUnaffected(*this);
}

bool Effect::isUnique(Type type) {
    const Rule* r = ruleOf(type);
    return r && r->unique;
}

// Slayer counts as accumulating, since its 0 differs from NO_ACC.
bool Effect::isAccumulatable(Type type) {
    const Rule* r = ruleOf(type);
    return r && r->cap != NO_ACC;
}

bool Effect::isPositive(Type type) {
    const Rule* r = ruleOf(type);
    return r && r->positive;
}

bool Effect::isPeriodically(Type type) {
    const Rule* r = ruleOf(type);
    return r && r->periodic;
}

bool Effect::isPercentageValue(Type type) {
    const Rule* r = ruleOf(type);
    return r && r->perMille;
}

bool Effect::isEpicImmune(Type type) {
    const Rule* r = ruleOf(type);
    return r && r->epicImmune;
}

// -1 covers both a type that does not accumulate and one without a limit, such as Slayer;
// isAccumulatable tells the two apart.
int Effect::accumulationCap(Type type) {
    const Rule* r = ruleOf(type);
    if (!r || r->cap == NO_ACC || r->cap == ACC_NO_CAP) return -1;
    return r->cap;
}

// An index other than 0, 1 or 2 changes nothing. Whether the type accumulates is not checked here.
void Effect::increaseValue(int amount, int index) {
    int* target = index == 0 ? &value1 : index == 1 ? &value2 : index == 2 ? &value3 : nullptr;
    if (!target) return;
    *target += amount;
    // These limits repeat the ones in kRules and must be changed together with them. Anger at 950
    // raised by 100 reaches 1050 and is set back to 1000. There is no lower limit, so a negative
    // amount can take the value below zero.
    int cap = (type == Type::Anger || type == Type::Bloodlust) ? 1000 : type == Type::Resist ? 500 : -1;
    if (cap >= 0 && *target > cap) *target = cap;
}

// Shows value1 only. For a per-mille type 120 becomes "12%" and 125 becomes "12.5%"; for other
// types 125 stays "125".
std::string Effect::getValueString() const {
    if (!isPercentageValue()) return std::to_string(value1);
    if (value1 % 10 == 0) return std::to_string(value1 / 10) + "%";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", value1 / 10.0);
    return buf;
}

// From 2 the calls give 1 and false, then 0 and true. At 0 it keeps answering true without
// counting further, and a negative count stays as it is and answers false, which is how an endless
// effect lasts.
bool Effect::decreseRemainRounds() {
    if (remainRounds >= 1) {
        --remainRounds;
        return remainRounds == 0;
    }
    return remainRounds == 0;
}

std::string Effect::ToString() const {
    MonsterSprite* owner = ownerSprite.get();
    return "[Effect: " + std::string(typeName(type)) + "] remainRounds: " + std::to_string(remainRounds) +
           ", owner: " + (owner ? owner->getObjectName() : std::string("null")) + ", value: [" +
           std::to_string(value1) + ", " + std::to_string(value2) + ", " + std::to_string(value3) + "]";
}

void Effect::log(std::string_view text) { eng::Log::info(text); }
void Effect::logWarning(std::string_view text) { eng::Log::warning(text); }
void Effect::logError(std::string_view text) { eng::Log::error(text); }
