#pragma once
// A species' talent: one special action, learned once with 10 skill points (level 0 or 1), usable
// while the side's rage meter is full. It is not saved by itself: the monster keeps its level.
#include <optional>
#include <string>
#include <vector>

#include "game/model/MonsterAbility.hpp"

class Talent : public MonsterAbility {
public:
    using Type = TalentType;

    static constexpr int TOTAL_TYPE = 20;
    static constexpr int MAX_LEVEL = 1;

    Type type = Type::Unknown;
    bool bBasedOnIntelligence = false;

    // A talent of a type 1..20 at level 0 with its prototype; none otherwise.
    static TalentPtr getInstance(Type type);
    bool init();

    static std::vector<Type> getAllTypes();
    static Type getRandomType();
    static std::string typeName(Type type);

    std::string ToString() const override;

    static std::string getNameByType(Type type);
    std::string name() const { return getNameByType(type); }
    std::string desc() const;
    std::string getIconName() const { return iconName; }
    void playSoundEffect() const;

    // round(inte x 0.6 x effect / 100); an intelligence of 0 means the owner's.
    int getActualEffectPtsByInte(int inte = 0) const;
    int getUpgradeReqPts() const { return 10; }
    float getEffectFactor() const { return static_cast<float>(effect) / 100.0f; }
    float getEffectFactor2() const { return static_cast<float>(effect2) / 100.0f; }
    int getActualCost() const { return cost; }
    bool isLearned() const { return level > 0; }
    bool isAbleToPerform() const;

    std::optional<std::vector<MyGrid*>> getTargetGrids() const override;
    // Runs the executor; the action points are spent by the battle actor.
    float perform();
};
