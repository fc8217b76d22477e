#pragma once
// Achievement: one of the long-term goals, watching one statistics counter of the saved state,
// with three levels of goals and gem rewards from "Data/achievements_data". The record holds the
// levels the player has claimed; the saved state keeps one per type (achievementValDic).
#include <memory>
#include <string>
#include <vector>

#include "game/core/Const.hpp"
#include "game/core/MyJsonObject.hpp"

enum class AchievementType : int {
    Unknown = 0,
    Monster_Hunter = 1,
    Monster_Slayer = 2,
    Warlord = 3,
    Egg_Hatcher = 4,
    Collect_Material = 5,
    Find_Loot = 6,
    Open_Chest = 7,
    Attack_NPC = 8,
    Social_NPC = 9,
    Expel_Bandit = 10,
    Trade_Goods = 11,
    Gamble = 12,
    Win_Arena = 13,
    Train_Monster = 14,
    Craft_Item = 15,
    Upgrade_Item = 16,
    Save_Hostage = 17,
};

template <>
struct EnumTable<AchievementType> {
    using E = AchievementType;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"},
        {E::Monster_Hunter, "Monster_Hunter"},
        {E::Monster_Slayer, "Monster_Slayer"},
        {E::Warlord, "Warlord"},
        {E::Egg_Hatcher, "Egg_Hatcher"},
        {E::Collect_Material, "Collect_Material"},
        {E::Find_Loot, "Find_Loot"},
        {E::Open_Chest, "Open_Chest"},
        {E::Attack_NPC, "Attack_NPC"},
        {E::Social_NPC, "Social_NPC"},
        {E::Expel_Bandit, "Expel_Bandit"},
        {E::Trade_Goods, "Trade_Goods"},
        {E::Gamble, "Gamble"},
        {E::Win_Arena, "Win_Arena"},
        {E::Train_Monster, "Train_Monster"},
        {E::Craft_Item, "Craft_Item"},
        {E::Upgrade_Item, "Upgrade_Item"},
        {E::Save_Hostage, "Save_Hostage"},
    };
};

class Achievement;
using AchievementPtr = std::shared_ptr<Achievement>;

class Achievement : public MyJsonObject {
public:
    using Type = AchievementType;
    static constexpr int MAX_LEVEL = 3;

    Type type = Type::Unknown;
    std::vector<int> goalList;
    std::vector<int> rewardList;
    int level = 0;

    std::string ToString() const override;
    eng::Json toJSON() const override;
    // Both keys required; then the prototype is loaded again.
    bool parseJSON(const eng::Json& obj) override;

    // A new record of that type at level 0 with its prototype.
    static AchievementPtr getInstance(Type type);
    bool init() { return loadPrototypeData(); }
    bool loadPrototypeData();

    // The statistics counter this achievement reads.
    static Const::StatisticsType getStatisticsType(Type type);
    // The saved counter of the type's statistics.
    int value() const;

    int getGoalByLevel(int aLevel) const;
    int getGoal() const { return getGoalByLevel(level); }
    int getRewardByLevel(int aLevel) const;
    int getReward() const { return getRewardByLevel(level); }
    bool isWon() const { return level == MAX_LEVEL; }
    bool isReachedGoal() const;
    bool levelUp();

    std::string name() const;
    std::string desc() const;

    static void log(std::string_view text);
    static void logWarning(std::string_view text);
    static void logError(std::string_view text);
};
