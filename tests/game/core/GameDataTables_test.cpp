// The quest, achievement and city tables hold what their records rely on.
#include <gtest/gtest.h>

#include <set>

#include "game/model/Goods.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "tests/game/core/GameDataTestSupport.hpp"

using gamedata_test::SavedStateTest;

using GameDataTables = SavedStateTest;

// Each name in the town table must translate into an enum value. A misspelt name turns into
// Unknown without stopping the game, so this test is where it shows up.
TEST_F(GameDataTables, EveryTownHasAreasAndGoodsThatExist) {
    for (MapZoneType zone : City::getAllZones()) {
        std::string name = enum_support::nameOrNumber(zone);
        const eng::Json* e = gm->tables().getCityBasicData(zone);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_NE(MyUtils::getEnumFromString<MapAreaType>((*e)["belong_area"].asString()), MapAreaType::Unknown) << name;
        // An empty list would pass the loop below without a single check, hence the size is
        // asserted first. The goods list is handled the same way.
        ASSERT_GT((*e)["nearby_areas"].size(), 0u) << name;
        for (const std::string& a : MyJsonObject::JsonArray2StringList((*e)["nearby_areas"]))
            EXPECT_NE(MyUtils::getEnumFromString<MapAreaType>(std::string_view(a)), MapAreaType::Unknown) << name << " " << a;
        ASSERT_GT((*e)["goods_type"].size(), 0u) << name;
        for (const std::string& g : MyJsonObject::JsonArray2StringList((*e)["goods_type"]))
            EXPECT_NE(MyUtils::getEnumFromString<GoodsType>(std::string_view(g)), GoodsType::Unknown) << name << " " << g;
    }
    EXPECT_EQ(gm->tables().cityDatas.size(), 20u);
    // With the shipped area table every town has species around it for the guild's hunting jobs.
    gm->tables().loadStaticData();
    // The fixture had put its small species table in place; loadStaticData has just replaced it
    // with the shipped one, which is the one to be tested here.
    for (MapZoneType zone : City::getAllZones())
        EXPECT_FALSE(City::getInstance(zone)->getNearbyMonsterTypeList().empty()) << enum_support::nameOrNumber(zone);
}

TEST_F(GameDataTables, EveryAchievementHasThreeRisingGoalsAndRewards) {
    // A set is used so that two keys naming the same achievement count once. The total of 17 then
    // proves that 17 different types are covered.
    std::set<AchievementType> seen;
    for (const std::string& key : gm->tables().achievementBasicDatas.keys()) {
        AchievementType t = MyUtils::getEnumFromString<AchievementType>(std::string_view(key));
        ASSERT_NE(t, AchievementType::Unknown) << key;
        seen.insert(t);
        const eng::Json& e = gm->tables().achievementBasicDatas[key];
        std::vector<int> goal = MyJsonObject::JsonArray2IntList(e["goal"]);
        std::vector<int> reward = MyJsonObject::JsonArray2IntList(e["reward"]);
        // The sizes are asserted before goal[0] to goal[2] are read, as a shorter list would be
        // indexed past its end.
        ASSERT_EQ(goal.size(), 3u) << key;
        ASSERT_EQ(reward.size(), 3u) << key;
        EXPECT_GT(goal[0], 0) << key;
        // Goals must rise strictly; two equal goals would complete two levels at once.
        EXPECT_LT(goal[0], goal[1]) << key;
        EXPECT_LT(goal[1], goal[2]) << key;
        for (int r : reward) EXPECT_GT(r, 0) << key;
    }
    EXPECT_EQ(seen.size(), 17u);
}

TEST_F(GameDataTables, QuestEntriesNameRealTypesStatesSpeciesAndQuests) {
    const eng::Json& table = gm->tables().questDatas;
    // Guild jobs are built from a type alone, so each of these types needs an entry filed under
    // its own name.
    for (Quest::Type t : {Quest::Type::Hunting, Quest::Type::Capture, Quest::Type::CollectRes,
                          Quest::Type::WinSlotMachine, Quest::Type::WinMonsterArena, Quest::Type::Retrieve_Wanted_Item})
        EXPECT_TRUE(table.has(enum_support::nameOrNumber(t))) << enum_support::nameOrNumber(t);
    auto validState = [](const eng::Json& v) { return v.asInt() >= -1 && v.asInt() <= 3; };
    for (const std::string& key : table.keys()) {
        const eng::Json& e = table[key];
        ASSERT_TRUE(e.has("type")) << key;
        EXPECT_TRUE(enumFromName<Quest::Type>(e["type"].asString().value_or("")).has_value()) << key;
        for (const char* s : {"remove_object_state", "hide_object_state", "reveal_object_state", "req_quest_state",
                              "trigger_quest_when_state", "trigger_quest_change_state", "obtain_extra_item_state"}) {
            // These keys are optional, and a missing one is no error. When present, the state has
            // to lie between -1 and 3.
            if (e.has(s)) {
                EXPECT_TRUE(validState(e[s])) << key << " " << s;
            }
        }
        // Zero is excluded separately because a declared enum may include it as a value that is no
        // real species. Items follow the same rule.
        for (int m : MyJsonObject::JsonArray2IntList(e["enemies"]))
            EXPECT_TRUE(enum_support::isDeclared<MonsterType>(m) && m != 0) << key << " " << m;
        for (int i : MyJsonObject::JsonArray2IntList(e["enemy_items"]))
            EXPECT_TRUE(enum_support::isDeclared<ItemType>(i) && i != 0) << key << " " << i;
        for (const char* ref : {"req_quest_id", "trigger_quest_id"}) {
            if (e.has(ref)) {
                // References point back into this same table, so renaming a quest means updating
                // the entries that mention it.
                EXPECT_TRUE(table.has(e[ref].asString().value_or(""))) << key << " " << ref;
            }
        }
        if (e.has("trigger_story_id")) {
            EXPECT_NE(MyUtils::getEnumFromString<Const::StoryChapter>(e["trigger_story_id"].asString()),
                      Const::StoryChapter::Unknown)
                << key;
        }
        // Each entry loads without a prototype error.
        app.log().clear();
        // The returned quest is not needed. What counts is the log, emptied just before, so a
        // message can be tied to this key.
        Quest::getInstance(key);
        EXPECT_FALSE(app.log().contains("get exception: ")) << key;
    }
}
