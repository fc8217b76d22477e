/*
 * Creates a monster's talents, loads their numbers from the static tables, words their
 * descriptions and starts them in battle. init reads each type's prototype through a per-type
 * cache, and the remaining methods work from those values together with the owner and its battle
 * sprite. perform picks the matching TalentPerformer routine and returns how long to wait. It
 * neither checks nor spends the cost itself, so isAbleToPerform has to be asked beforehand.
 */
#include "game/model/Talent.hpp"

#include "game/combat/MonsterSprite.hpp"
#include "game/util/MyUtilsRandom.hpp"
#include "game/combat/TalentPerformer.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StaticTables.hpp"
#include "game/model/AbilityText.hpp"
#include "game/model/ItemSupport.hpp"
#include "game/model/Monster.hpp"
#include "game/model/PrototypeCache.hpp"

namespace {

// Guards both creation and perform, so a number outside 1 to TOTAL_TYPE never reaches the
// dispatch.
bool inRange(Talent::Type t) {
    int v = static_cast<int>(t);
    return v >= 1 && v <= Talent::TOTAL_TYPE;
}

}  // namespace

std::string Talent::typeName(Type type) { return enum_support::nameOrNumber(type); }

// The talent starts at level 0 and without an owner. The caller has to set the owner before
// isAbleToPerform can answer true or an intelligence-based effect can be worked out.
TalentPtr Talent::getInstance(Type type) {
    if (!inRange(type)) {
        logWarning("type is wrong! aType: " + typeName(type));
        return nullptr;
    }
    auto t = std::make_shared<Talent>();
    t->type = type;
    t->level = 0;
    t->init();
    return t;
}

bool Talent::init() {
    if (type == Type::Unknown) {
        logWarning("unknown talent type.");
        return false;
    }
    struct Kept {
        PrototypeValues values;
        int performCount;
        bool bBasedOnIntelligence;
    };
    static PrototypeCache<Kept> kept;
    if (const Kept* k = kept.find(int(type))) {
        setPrototypeValues(k->values);
        // For a talent this number comes from the table's count entry and is shown in the
        // description. Skill::perform uses a field of the same name as a running count of uses.
        performCount = k->performCount;
        bBasedOnIntelligence = k->bBasedOnIntelligence;
        return true;
    }
    const eng::Json* proto = StaticTables::instance()->getTalentBasicData(type);
    if (!loadPrototypeData(proto)) return false;
    const bool ok = runGuardedParse([&] {
        performCount = proto->required("count").asInt();
        bBasedOnIntelligence = proto->required("based_on_inte").asBool();
    });
    // Kept only once the talent's own two entries were read as well, so a hit in the cache is
    // always a full set.
    if (ok) kept.keep(int(type), {prototypeValues(), performCount, bBasedOnIntelligence});
    return ok;
}

std::vector<Talent::Type> Talent::getAllTypes() {
    std::vector<Type> out;
    for (int i = 1; i <= TOTAL_TYPE; ++i) out.push_back(static_cast<Type>(i));
    return out;
}

Talent::Type Talent::getRandomType() { return static_cast<Type>(MyUtils::randomIntWithin(1, TOTAL_TYPE)); }

std::string Talent::ToString() const {
    return "[Talent] type: " + typeName(type) + ", level: " + std::to_string(level) + ", cost: " +
           std::to_string(cost) + ", effect: " + std::to_string(effect) + ", effect2: " + std::to_string(effect2) +
           ", count: " + std::to_string(performCount) + ", rounds: " + std::to_string(rounds) +
           ", target: " + std::to_string(targetNumber) + ", range: " + std::to_string(range);
}

std::string Talent::getNameByType(Type type) {
    return ability_text::get("Talent/S_TALENT_NAME_" + item_support::toUpper(typeName(type)));
}

// Picks one of three forms for the first effect: a percentage, points derived from the owner's
// intelligence, or the plain number. The percentage flag wins when both flags are set.
std::string Talent::desc() const {
    using ability_text::valueColored;
    std::string e1 = std::to_string(effect);
    std::string e2 = std::to_string(effect2);
    if (bPercentage) {
        e1 = ability_format::f0(effect);
        e2 = ability_format::f0(effect2);
    } else if (bBasedOnIntelligence) {
        e1 = std::to_string(getActualEffectPtsByInte(0));
        e2 = ability_format::f0(effect2);
    }
    // Here the fourth argument is the count and the fifth the rounds, unlike in Skill::desc, where
    // the rounds come fourth. The localised texts depend on this order.
    return ability_text::get("Talent/S_TALENT_DESC_" + item_support::toUpper(typeName(type)),
                             {valueColored(std::to_string(cost)), valueColored(e1), valueColored(e2),
                              valueColored(std::to_string(performCount)), valueColored(std::to_string(rounds)),
                              std::to_string(targetNumber), std::to_string(range)});
}

void Talent::playSoundEffect() const {
    static item_support::NamesByValue<decltype(type)> names;
    // War_Stomp, for example, plays talent/war_stomp_sound.
    const std::string& name =
        names.get(type, [](auto t) { return "talent/" + item_support::toLower(typeName(t)) + "_sound"; });
    SoundManager::play(name, 0, false, -1);
}

// Takes 60 percent of the intelligence and scales it by the effect as a percentage: 50
// intelligence with an effect of 200 gives 50 * 0.6 * 200 / 100 = 60. Passing 0 means the owner's
// intelligence; without an owner the result is then 0.
int Talent::getActualEffectPtsByInte(int inte) const {
    if (inte == 0 && owner) inte = owner->inte;
    return ability_format::roundInt(static_cast<float>(inte) * 0.6f * static_cast<float>(effect) / 100.0f);
}

// Unlike the skill's advance check, this never asks the board for a target.
bool Talent::isAbleToPerform() const { return isLearned() && owner && owner->ap >= cost; }

std::optional<std::vector<MyGrid*>> Talent::getTargetGrids() const {
    // These three types strike an area in front of the caster instead of using the common target
    // rules. Moon_Blade covers the front line, the other two everything in front. No value is
    // returned without a battle sprite.
    if (type != Type::Fire_Breathing && type != Type::Sonic_Roar && type != Type::Moon_Blade)
        return MonsterAbility::getTargetGrids();
    MonsterSprite* ms = battleOwner();
    if (!ms) return std::nullopt;
    return type == Type::Moon_Blade ? ms->getFrontLineGrids() : ms->getFrontAllGrids();
}

float Talent::perform() {
    MonsterSprite* caster = ownerSprite.get();
    if (!caster) {
        logWarning("ownerSprite is null!");
        return 0;
    }
    if (!inRange(type)) return 0;
    TalentPerformer* tp = TalentPerformer::Instance;
    if (!tp) return 0;
    Talent* self = this;
    switch (type) {
        case Type::Fire_Breathing: return tp->performFireBreathing(caster, self);
        case Type::Sonic_Roar: return tp->performSonicWave(caster, self);
        // Where a fixed number is returned, it does not come from the routine, so a change in that
        // routine's length has to be matched here by hand.
        case Type::War_Stomp: tp->startRoutine(tp->_processWarStomp(caster, self)); return 1.2f;
        // perform has no target parameter, so this routine and the one for Heavy_Strike receive
        // null as their target.
        case Type::Frenzy_Attack: return tp->performFrenzyAttack(caster, self, nullptr);
        case Type::Heavy_Strike: return tp->performHeavyStrike(caster, self, nullptr);
        case Type::Tornado: return tp->performTornado(caster, self);
        case Type::Lightning_Storm: return tp->performLightningStorm(caster, self);
        case Type::Fire_Missile: return tp->performFireMissile(caster, self);
        case Type::Guardian: tp->performGuardian(caster, self); return 1.2f;
        case Type::Nature_Force: return tp->performNatureForce(caster, self);
        case Type::Banshee_Howl: tp->performBansheeHowl(caster, self); return 1.0f;
        case Type::Undead_Legion: tp->performUndeadLegion(caster, self); return 3.5f;
        case Type::Shadow_Warrior: tp->performShadowWarrior(caster, self); return 3.5f;
        case Type::Heaven_Contract: tp->performHevenContract(caster, self); return 3.0f;
        case Type::Satan_Agreement: tp->performSatanAgreement(caster, self); return 3.0f;
        case Type::Krylde_Curse: tp->performKryldeCurse(caster, self); return 1.0f;
        case Type::Magic_Implosion: tp->performMagicImplosion(caster, self); return 2.2f;
        case Type::Whirlwind: return tp->performWhirlwind(caster, self);
        case Type::Moon_Blade: return tp->performMoonBlade(caster, self);
        case Type::Furious_Stare: tp->performFuriousStare(caster, self); return 2.5f;
        // Types that are in range but have no case start nothing and cause no wait.
        default: return 0;
    }
}
