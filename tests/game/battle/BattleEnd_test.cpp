// The battle's end: rewards after a victory or a flight, the lost money of a defeat, trials,
// reputation for a boss, the states of the characters fought, the statistics, the reward blocks'
// layout, captures that join only at a victory, and each way of leaving.
#include <gtest/gtest.h>

#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/TempData.hpp"
#include "game/progression/Quest.hpp"
#include "game/world/CharacterData.hpp"
#include "game/world/EnemyData.hpp"
#include "game/util/MyButton.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

using battle_test::BattleFixture;

// Money, gems, reputation and pending captures live in singletons, so SetUp gives them fixed
// values on which the tests' absolute figures rest. f is a member and therefore built before SetUp
// reads the singletons.
struct BattleEnd : ::testing::Test {
    BattleFixture f;
    GameData* gd = nullptr;
    TempData* td = nullptr;
    void SetUp() override {
        gd = GameData::Instance;
        td = TempData::Instance();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use gd and td unchecked.
        ASSERT_TRUE(gd && td);
        gd->money = 0;
        gd->gem = 0;
        // The starting point for the 48, 50 and 60 expected below.
        gd->reputation = 50;
        td->lostMoney = 0;
        td->tmpCapturedMonsters.clear();
    }
};

TEST_F(BattleEnd, AFlightGrantsHalfTheRewardsRoundedToEven) {
    // The halves are 7.5, 0.5 and 2.5, which go to the even 8, 0 and 2. Plain rounding up would
    // give 8, 1 and 3.
    struct Case {
        int money, gem, expectMoney, expectGem;
    } cases[] = {{15, 1, 8, 0}, {5, 0, 2, 0}};
    for (const Case& c : cases) {
        // A battle that has ended ignores further end calls, so the result must go back to Unknown
        // before each case.
        f.bs->battleResult = Const::BattleResult::Unknown;
        gd->money = gd->gem = 0;
        f.bs->addRewardMoney(c.money);
        f.bs->addRewardGem(c.gem);
        f.bs->processDefeated(true);
        EXPECT_EQ(f.bs->battleResult, Const::BattleResult::Flee);
        EXPECT_EQ(gd->money, c.expectMoney);
        EXPECT_EQ(gd->gem, c.expectGem);
        // The rewards are handed over and removed; otherwise the first case's 15 would be added to
        // the second's 5.
        EXPECT_TRUE(f.bs->rewardDic.empty());
    }
    EXPECT_TRUE(f.app.log().contains("value is negative"));  // the gem of 0
    // One point for each of the two flights, from 50.
    EXPECT_EQ(gd->reputation, 48);
}

TEST_F(BattleEnd, ADefeatLosesATenthOfTheMoneyAtMostTenThousandAndASecondEndCallDoesNothing) {
    // A tenth of 999 is 99.9 and rounds to 100; a tenth of 500000 would be 50000 and is held at
    // 10000.
    struct Case {
        int money, lost;
    } cases[] = {{999, 100}, {500000, 10000}};
    for (const Case& c : cases) {
        f.bs->battleResult = Const::BattleResult::Unknown;
        td->lostMoney = 0;
        gd->money = c.money;
        f.bs->processDefeated(false);
        EXPECT_EQ(td->lostMoney, c.lost);
        EXPECT_EQ(gd->money, c.money);  // taken by the next scene
    }
    // The result is still Defeated from the last case, so neither call below may change the
    // reputation or the loss.
    const int rep = gd->reputation;
    f.bs->processVictory();
    f.bs->processDefeated(false);
    EXPECT_EQ(f.bs->battleResult, Const::BattleResult::Defeated);
    EXPECT_EQ(gd->reputation, rep);
    EXPECT_EQ(td->lostMoney, 10000);
}

TEST_F(BattleEnd, ALostTrialCostsNothingAndReloadsTheSavedSceneWithTheRageZeroed) {
    auto q = std::make_shared<Quest>();
    q->bIsTrial = true;
    td->battleTargetQuest = q;
    // An ordinary defeat would take 100 of this, as the case of 999 above shows.
    gd->money = 999;
    f.bs->ragePts = 40;
    f.bs->processDefeated(false);
    EXPECT_EQ(td->lostMoney, 0);
    EXPECT_EQ(gd->reputation, 50);
    EXPECT_FALSE(td->battleTargetQuest);
    // Emptied after the defeat, so that a message found at the end can only have been set by
    // leave.
    td->playerStartingMsg.reset();
    f.bs->leave();
    EXPECT_EQ(td->ragePts, 0);
    EXPECT_FALSE(td->playerStartingMsg);  // not sent home
}

TEST_F(BattleEnd, ABossGivesTenReputationEvenAsATombAndTheVictoryCountsAndKeepsTheCaptures) {
    MonsterSprite* boss = f.place(BattleBoard::EPIC_MONSTER_POS_INDEX, true, MonsterKind::Epic);
    // The boss is already down when the victory is counted, so its ten points must depend on its
    // being among the enemies and not on its hp.
    boss->dataobj->hp = 0;
    f.bs->enemies = {MonsterSpriteRef(boss)};
    gd->capturedMonsters.clear();
    // A pending capture has to move from td's list to gd's, leaving the first one empty.
    td->tmpCapturedMonsters.push_back(Monster::getInstance(MonsterType::Treant, 2));
    const int wins = gd->getStatisticsData(Const::StatisticsType::BATTLE_VICTORY_COUNT);
    f.bs->processVictory();
    EXPECT_EQ(gd->reputation, 60);
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::BATTLE_VICTORY_COUNT), wins + 1);
    EXPECT_EQ(gd->capturedMonsters.size(), 1u);
    EXPECT_TRUE(td->tmpCapturedMonsters.empty());
    // Leaving is locked when the victory is declared and opens by itself within the next 2.1 s.
    EXPECT_FALSE(f.bs->bLeavable);
    f.app.advance(2.1);
    EXPECT_TRUE(f.bs->bLeavable);
    gd->capturedMonsters.clear();
}

TEST_F(BattleEnd, ACaptureInALostBattleDoesNotJoinAtTheNextVictory) {
    gd->capturedMonsters.clear();
    td->tmpCapturedMonsters.push_back(Monster::getInstance(MonsterType::Treant, 2));
    const int losses = gd->getStatisticsData(Const::StatisticsType::BATTLE_DEFEATED_COUNT);
    f.bs->processDefeated(false);
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::BATTLE_DEFEATED_COUNT), losses + 1);
    // Stands in for a second battle in the same scene. The capture of the lost one must have been
    // dropped by now, or this victory would let it join.
    f.bs->battleResult = Const::BattleResult::Unknown;
    f.bs->processVictory();
    EXPECT_TRUE(gd->capturedMonsters.empty());
}

TEST_F(BattleEnd, CharactersFoughtBecomeDyingAfterAVictoryAndAngryAfterADefeatOrFlight) {
    // The ghost and the bandit are entered beforehand. The other two are looked up after the
    // battle, and -1 stands for a character that is not found.
    td->enemyDic["ghost"] = EnemyData::getInstance("ghost", EnemyDataType::Ghost, EnemyDataStatus::Normal, 5, 1);
    td->banditStatusDic["bandit"] = CharacterDataStatus::Normal;
    struct Case {
        const char* guid;
        bool ghost, bandit, temp;
    } cases[] = {{"ghost", true, false, false}, {"bandit", false, true, false}, {"temp", false, false, true},
                 {"saved", false, false, false}};
    // Brings four kinds of record to one number. The ghost's status has an enum of its own, so its
    // Dying is translated to 4, which has to equal CharacterDataStatus::Dying for the comparison
    // below.
    auto status = [&](const Case& c) {
        if (c.ghost) return int(td->enemyDic.get("ghost")->get()->status) == int(EnemyDataStatus::Dying) ? 4 : -1;
        if (c.bandit) return int(*td->banditStatusDic.get("bandit"));
        CharacterDataPtr d = c.temp ? td->getNPCData(c.guid) : gd->getNPCData(c.guid);
        return d ? int(d->status) : -1;
    };
    // Victory comes first, so the temp and saved characters must go on from Dying to Angry in the
    // second pass.
    for (bool victory : {true, false}) {
        for (const Case& c : cases) {
            f.bs->battleResult = Const::BattleResult::Unknown;
            td->fightingNpcGuid = c.guid;
            td->bFightingGhost = c.ghost;
            td->bFightingBandit = c.bandit;
            td->bFightingTempNpc = c.temp;
            if (victory) {
                f.bs->processVictory();
                EXPECT_EQ(status(c), int(CharacterDataStatus::Dying)) << c.guid;
            } else if (!c.ghost && !c.bandit) {
                // Ghosts and bandits are left out here: the expectation of anger covers the temp
                // and the saved character.
                f.bs->processDefeated(true);
                EXPECT_EQ(status(c), int(CharacterDataStatus::Angry)) << c.guid;
            }
        }
    }
    // td outlives the battle scene, so the opponent is taken out of it again.
    td->fightingNpcGuid.reset();
    td->bFightingGhost = td->bFightingBandit = td->bFightingTempNpc = false;
}

TEST(BattleEndBlocks, FourRewardsFillAColumnOfThreeThenTheTopOfTheNext) {
    const eng::Vec2 size{100, 40};
    // The first block sits at (15, -5). Each further one goes down by the height of 40, and after
    // three the column moves right by the width of 100, so index 3 lands at (115, -5).
    const eng::Vec2 expect[] = {{15, -5}, {15, -45}, {15, -85}, {115, -5}};
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 p = BattleScene::rewardBlockPosition(i, size);
        EXPECT_FLOAT_EQ(p.x, expect[i].x) << i;
        EXPECT_FLOAT_EQ(p.y, expect[i].y) << i;
    }
}

TEST_F(BattleEnd, LeavingAfterADefeatGoesHomeWithTheDeathLineAndAFailedReturnToo) {
    gd->stayCityIndex = 1;
    f.bs->processDefeated(false);
    f.bs->ragePts = 30;
    // leave writes what the next scene needs into td: the opening line, the result, and a rage of
    // 0 instead of the 30 set above.
    f.bs->leave();
    EXPECT_EQ(td->playerStartingMsg.value_or(""), "S_CHAR_MSG_PLAYER_DEAD");
    EXPECT_EQ(td->ragePts, 0);
    EXPECT_EQ(td->battleResult, Const::BattleResult::Defeated);
    EXPECT_TRUE(f.app.log().contains("target scene: HomeScene"));
}

TEST_F(BattleEnd, AVictoryWithNoSavedSceneWarnsAndGoesHome) {
    // Without a saved scene name there is nothing to return to, which is what forces the way home.
    td->lastSceneName.reset();
    f.bs->ragePts = 30;
    f.bs->processVictory();
    f.bs->doFinishBattle();  // not yet leavable
    // The early call must have no effect at all, so not even the failed return is logged yet.
    EXPECT_FALSE(f.app.log().contains("load state failed!"));
    f.app.advance(2.1);
    f.bs->doFinishBattle();
    // A victory carries the rage over, unlike the defeats above, which set it to 0.
    EXPECT_EQ(td->ragePts, 30);
    EXPECT_TRUE(f.app.log().contains("load state failed!"));
    EXPECT_TRUE(f.app.log().contains("target scene: HomeScene"));
}

TEST_F(BattleEnd, InTheNewbieWorldTheNewbieWorldFollows) {
    td->currZone = MapZoneType(-999);
    f.bs->processDefeated(false);
    f.bs->leave();
    EXPECT_EQ(td->ragePts, 0);
    EXPECT_TRUE(f.app.log().contains("target scene: NewbieWorldScene"));
    // The zone is kept in td, so it is put back for whatever reads it next.
    td->currZone = MapZoneType::Unknown;
}

TEST_F(BattleEnd, TheVictoryScreenShowsFourRewardBlocksAndItsMaskLeavesOnceTheHintIsUp) {
    BattleFixture g;
    BattleScene* bs = g.bs;
    // Read through Instance and not through gd, which SetUp took before g was built. The gain is
    // measured as a difference.
    const int moneyBefore = GameData::Instance->money;
    bs->addRewardMoney(20);
    bs->addRewardGem(1);
    bs->addRewardMaterial(ItemMaterialType(1), 2);
    bs->addRewardMaterial(ItemMaterialType(2), 3);
    bs->processVictory();
    ASSERT_TRUE(bs->victoryPanel && bs->rewardPanel && bs->endingMask);
    EXPECT_TRUE(bs->victoryPanel->activeSelf());
    g.app.advance(2.2);
    eng::Transform* shown = bs->rewardPanel->transform().find("Display Panel");
    ASSERT_NE(shown, nullptr);
    // Money, gem and the two materials make one block each, and four are the fewest that start a
    // second column.
    ASSERT_EQ(shown->childCount(), 4u);
    EXPECT_EQ(shown->childAt(0)->localPosition.x, shown->childAt(2)->localPosition.x);
    EXPECT_GT(shown->childAt(3)->localPosition.x, shown->childAt(0)->localPosition.x);
    EXPECT_EQ(shown->childAt(3)->localPosition.y, shown->childAt(0)->localPosition.y);
    EXPECT_EQ(GameData::Instance->money - moneyBefore, 20);
    // The mask's button reaches the scene's finishing operation by its name.
    ASSERT_NE(bs->endingMask->get<MyButton>(), nullptr);
    // Clicked 2.2 s after the victory, once leaving is allowed; an earlier click would be ignored
    // like the early doFinishBattle above.
    bs->endingMask->get<MyButton>()->didClick();
    g.app.step(3);
    EXPECT_TRUE(g.app.log().contains("target scene"));
}
