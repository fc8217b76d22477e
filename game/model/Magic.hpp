#pragma once
// A monster's magic: cast with MP (levels 1..5), destructive, negative or positive by its type
// number. The MP cost grows by a quarter of the base per level; the power grows with the caster's
// intelligence. Casting spends the MP and hands the spell to the battle's magic executor.
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/ordered_map.hpp"
#include "game/model/MonsterAbility.hpp"

class Magic : public MonsterAbility {
public:
    using Type = MagicType;
    using Kind = MagicKind;

    static constexpr bool SHOW_DEBUG_LOG = false;
    static constexpr int MAX_LEVEL = 5;
    static constexpr int TOTAL_TYPE = 21;
    static constexpr int TOTAL_DESTRUCTIVE_TYPE = 6;
    static constexpr int TOTAL_NEGATIVE_TYPE = 6;
    static constexpr int TOTAL_POSITIVE_TYPE = 9;
    static constexpr float COST_CHANGE_PER_LEVEL = 0.25f;
    static constexpr float MAGIC_POWER_FACTOR = 0.6f;
    static constexpr float MAGIC_COST_FACTOR = 0.3f;
    static constexpr int DEFAULT_RANGE = 4;
    static constexpr const char* KIND_COLOR_DESTRUCTIVE = "#D2000B";
    static constexpr const char* KIND_COLOR_NEGATIVE = "#2C02A4";
    static constexpr const char* KIND_COLOR_POSITIVE = "#24B700";

    Type type = Type::Unknown;
    bool bHaveEffectRange = false;  // the power lies between effect and effect2 by intelligence

    static MagicPtr getInstance(Type type, int level, Monster* owner);
    bool init();
    MagicPtr copy() const;

    static Type getRandomType();
    static Type getRandomDestructiveType();
    static Type getRandomNegativeType();
    static Type getRandomPositiveType();
    static std::vector<Type> getDestructiveTypes();
    static std::vector<Type> getNegativeTypes();
    static std::vector<Type> getPositiveTypes();
    static std::vector<Type> getAllTypes();
    static std::string typeName(Type type);

    static Kind getKind(Type type);
    Kind kind() const { return getKind(type); }
    static bool isDestructive(Type type) { return getKind(type) == Kind::Destructive; }
    static bool isNegative(Type type) { return getKind(type) == Kind::Negative; }
    static bool isPositive(Type type) { return getKind(type) == Kind::Positive; }
    bool isDestructive() const { return isDestructive(type); }
    bool isNegative() const { return isNegative(type); }
    bool isPositive() const { return isPositive(type); }
    static bool isHealing(Type type);
    bool isHealing() const { return isHealing(type); }

    // ---- record ---------------------------------------------------------------------------------
    std::string ToString() const override;
    eng::Json toJSON() const override;
    bool parseJSON(const eng::Json& obj) override;

    // ---- texts ----------------------------------------------------------------------------------
    static std::string getNameByType(Type type);
    std::string name() const { return getNameByType(type); }
    std::string fullname() const;
    static std::string getKindString(Kind kind);
    std::string getKindString() const { return getKindString(kind()); }
    static std::optional<std::string> getKindColorStr(Kind kind);
    std::optional<std::string> getKindColorStr() const { return getKindColorStr(kind()); }
    static std::string getKindSpriteName(Kind kind);  // "icon_magic_kind_destructive"
    std::string getIconName() const { return iconName; }
    static std::string getIconName(Type type);
    std::string desc() const;
    void playSoundEffect() const;

    // ---- values ---------------------------------------------------------------------------------
    // Inline while the kept cost still holds (see below).
    int getActualCost() const {
        return actualCost_ >= 0 && costLevel_ == level && costBase_ == cost ? actualCost_ : workOutCost();
    }
    int getActualEffectPts() const;
    int getActualEffectByRange() const;
    static bool isBasedOnChance(Type type);
    bool isBasedOnChance() const { return isBasedOnChance(type); }
    int getAcutalRounds() const { return rounds; }

    static bool isAbleToAffectTarget(Type type, const MonsterSprite* target);
    bool isAbleToAffectTarget(const MonsterSprite* target) const { return isAbleToAffectTarget(type, target); }
    static bool isAbleToAffectBoss(Type type);
    bool isAbleToAffectBoss() const { return isAbleToAffectBoss(type); }
    bool isAbleToPerform(bool bAdvanceCheck) const;

    void assignLevel(int val) { level = std::min(val, MAX_LEVEL); }
    bool incrLevel();
    bool decrLevel();
    void resetLevel() { level = 0; }

    std::optional<std::vector<MyGrid*>> getTargetGrids() const override { return MonsterAbility::getTargetGrids(); }
    // Spends the MP (forced) and runs the executor; the seconds the caller waits.
    float perform();

    static std::optional<eng::OrderedMap<std::string, int>> getPrototypeValue(Type type);
    bool isValid() const;

private:
    // The last cost worked out, with the level and base cost it was worked out from: the choice of
    // a magic asks for the cost of each many times a turn, and the rounding is not cheap.
    mutable int costLevel_ = 0, costBase_ = 0, actualCost_ = -1;
    int workOutCost() const;
};
