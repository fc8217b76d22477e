#pragma once
// A status effect on one battle actor: a buff, a debuff, damage or healing over time, a control
// condition, an aura or a mark. Effects live only during a battle and are never saved. The actor
// puts them on, stacks and ticks them; this record knows the fixed rules of each type and what its
// start and end change on the actor.
#include <memory>
#include <string>
#include <string_view>

#include "game/combat/MonsterSpriteRef.hpp"

class Effect {
public:
    enum class Type : int {
        Unknown = 0,
        Revive = 1,
        Recharge = 2,
        Poisoned = 3,
        Bleeding = 4,
        Attack_Up = 5,
        Attack_Down = 6,
        Armor_Up = 7,
        Armor_Down = 8,
        Speed_Up = 9,
        Speed_Down = 10,
        Confusion = 11,
        Paralyzed = 12,
        Stunned = 13,
        Chaos = 14,
        Magic_Protection = 15,
        Magic_Shield = 16,
        Invisible = 17,
        Devoured = 18,
        Hate = 19,
        Enhance_Earth = 20,
        Enhance_Water = 21,
        Enhance_Fire = 22,
        Enhance_Wind = 23,
        Vulnerable = 24,
        Dodge_Up = 25,
        Dodge_Down = 26,
        Critical_Hit_Up = 27,
        Critical_Hit_Down = 28,
        Anger = 29,
        Bloodlust = 30,
        Resist = 31,
        Silent = 32,
        Protecting = 33,
        Dodge_Aura = 34,
        Speed_Aura = 35,
        Mighty_Aura = 36,
        Assassin_Aura = 37,
        Resurrectable = 38,
        Death_Mark = 39,
        Slayer = 40,
        Body_Mending = 41,
        Marked = 42,
        Distracted = 43,
        Extra_Steps = 44,
    };
    static constexpr int LAST_TYPE = 44;
    // Types a random draw covers: 1 .. TOTAL_TYPE.
    static constexpr int TOTAL_TYPE = 39;
    static constexpr int DEFAULT_REMAIN_ROUNDS = 3;

    Type type = Type::Unknown;
    int remainRounds = DEFAULT_REMAIN_ROUNDS;  // counted down at the owner's round starts; < 0 never ends
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    // Weak: the actor may be gone (an illusion vanished, a tomb removed) while the record still exists.
    MonsterSpriteRef ownerSprite;
    MonsterSpriteRef caster;
    bool bPlaySoundEffect = true;

    virtual ~Effect() = default;

    // A new record on the owner with these values, no caster, sound on.
    static std::shared_ptr<Effect> getInstance(MonsterSprite* owner, Type type, int rounds, int value1, int value2 = 0,
                              int value3 = 0);
    static Type getRandomType();

    std::string name() const { return getNameByType(type); }
    static std::string getNameByType(Type type);
    static std::string_view typeName(Type type);  // "Poisoned"; "" outside the enumeration
    static std::string getSoundName(Type type);   // "effect/poisoned_sound"

    void playSoundEffect(bool bCheck) const { playSoundEffect(type, bCheck); }
    static void playSoundEffect(Type type, bool bCheck);

    // The owner is set and its object is active in the scene.
    bool isValid() const;
    static bool isAbleToAffectTarget(Type type, const MonsterSprite* target);

    void affect();
    void unaffect();

    bool isUnique() const { return isUnique(type); }
    bool isAccumulatable() const { return isAccumulatable(type); }
    bool isPositive() const { return isPositive(type); }
    bool isPeriodically() const { return isPeriodically(type); }
    bool isPercentageValue() const { return isPercentageValue(type); }
    static bool isUnique(Type type);
    static bool isAccumulatable(Type type);
    static bool isPositive(Type type);
    static bool isPeriodically(Type type);
    static bool isPercentageValue(Type type);
    static bool isEpicImmune(Type type);
    // The cap of an accumulating value, or none (-1).
    static int accumulationCap(Type type);

    // Adds amount to value1, value2 or value3 (index 0, 1, 2); the raised value of Anger and
    // Bloodlust stops at 1000, of Resist at 500.
    void increaseValue(int amount, int index);
    std::string getValueString() const;
    // One round down; true when the effect has run out.
    bool decreseRemainRounds();

    virtual std::string ToString() const;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
};
