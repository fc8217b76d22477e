// Achievement records: goals and rewards from the table, claims by the saved counters, the saved
// form and the records the game manager creates for the table.
#include <gtest/gtest.h>

#include "engine/platform/log.hpp"
#include "game/core/LocalizationManager.hpp"
#include "game/progression/Achievement.hpp"
#include "tests/game/core/GameDataTestSupport.hpp"

using gamedata_test::SavedStateTest;

using AchievementRecord = SavedStateTest;

// The level is an index into goalList and also the number of rewards claimed. A counter of 60
// covers the goals 10 and 50, so two levelUp calls pass and the third is refused at 200 until the
// counter reaches 500. After the last claim there is no next goal: getGoal gives -1, getReward 0,
// and levelUp refuses whatever the counter says.
TEST_F(AchievementRecord, ClaimsFollowTheCounter) {
    GameData::reset();
    AchievementPtr a = Achievement::getInstance(Achievement::Type::Monster_Hunter);
    ASSERT_EQ(a->goalList, (std::vector<int>{10, 50, 200}));
    GameData::Instance->statisticsDic["CAPTURE_MONSTER_COUNT"] = 60;
    EXPECT_EQ(a->value(), 60);
    EXPECT_TRUE(a->isReachedGoal());
    EXPECT_EQ(a->getReward(), a->rewardList[0]);
    EXPECT_TRUE(a->levelUp());
    EXPECT_TRUE(a->levelUp());
    EXPECT_EQ(a->level, 2);
    EXPECT_EQ(a->getGoal(), 200);
    EXPECT_FALSE(a->isReachedGoal());
    EXPECT_FALSE(a->levelUp());
    GameData::Instance->statisticsDic["CAPTURE_MONSTER_COUNT"] = 500;
    EXPECT_TRUE(a->levelUp());
    EXPECT_TRUE(a->isWon());
    EXPECT_EQ(a->getGoal(), -1);
    EXPECT_EQ(a->getReward(), 0);
    EXPECT_FALSE(a->isReachedGoal());
    EXPECT_FALSE(a->levelUp());
    EXPECT_EQ(a->getGoalByLevel(-1), 0);
}

// Four levels are possible with three goals, 0 to 3, but there are only three titles, so levels 2
// and 3 must read the same. The description takes the goal of the current level: at level 1 that
// is goalList[1], hence 3 monsters.
TEST_F(AchievementRecord, NamesShareTheThirdTitleFromLevelTwo) {
    LocalizationManager::instance().init();
    Achievement a;
    a.type = Achievement::Type::Monster_Hunter;
    a.goalList = {1, 3, 5};
    std::string names[4];
    for (int l = 0; l <= 3; ++l) {
        a.level = l;
        names[l] = a.name();
    }
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(names[2], names[3]);
    EXPECT_EQ(names[0], "Beast Catcher");
    a.level = 1;
    EXPECT_EQ(a.desc(), "Capture 3 monsters.");
}

// Only type and level are saved. The three goals found after parseJSON come from the table, looked
// up by the saved type, so changed table goals also reach old saves.
TEST_F(AchievementRecord, TheSavedFormNeedsBothKeysAndReloadsThePrototype) {
    Achievement back;
    ASSERT_TRUE(back.parseJSON(parse(R"({"type":3,"level":2})")));
    EXPECT_EQ(back.type, Achievement::Type::Warlord);
    EXPECT_EQ(back.goalList.size(), 3u);
    EXPECT_EQ(back.toJSON().dump(), R"({"type":3,"level":2})");
    for (const char* broken : {R"({"type":3})", R"({"level":1})"}) {
        app.log().clear();
        Achievement a;
        EXPECT_FALSE(a.parseJSON(parse(broken))) << broken;
        EXPECT_TRUE(app.log().contains("get exception: ", eng::Log::Error)) << broken;
    }
    // A type the table lacks fails its prototype load and keeps empty lists.
    AchievementPtr unknown = Achievement::getInstance(Achievement::Type::Unknown);
    EXPECT_TRUE(app.log().contains("get exception: ", eng::Log::Error));
    EXPECT_TRUE(unknown->goalList.empty());
}

// The unchanged log count of 17 after the second call shows that existing records are handed back
// rather than created anew.
TEST_F(AchievementRecord, AllAchievementsAreCreatedOnceInTableOrder) {
    GameData::reset();
    std::vector<AchievementPtr> first = GameManager::getAllAchievements();
    ASSERT_EQ(first.size(), 17u);
    EXPECT_EQ(app.log().count("create new achievement data! type: "), 17);
    EXPECT_EQ(first[0]->type, Achievement::Type::Monster_Hunter);
    EXPECT_EQ(first[16]->type, Achievement::Type::Save_Hostage);
    std::vector<AchievementPtr> second = GameManager::getAllAchievements();
    EXPECT_EQ(app.log().count("create new achievement data! type: "), 17);
    EXPECT_EQ(second, first);
}
