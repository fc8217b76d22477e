// The rules of the saved player state: caps and refusals of money, gems, reputation and
// notoriety; stocks; statistics; the daily streak; training slots; containers; the refills on the
// fake wall clock, including a stored time that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtilsTime.hpp"

namespace {

// Each test starts from a fresh new game. The app member exists before SetUp runs and supplies the
// fake clock and the log that the tests read. Because gd is a plain copy of GameData::Instance, a
// test that makes another state current has to fetch the pointer again.
struct GameDataRulesFixture : ::testing::Test {
    eng::TestApp app;
    GameData* gd = nullptr;
    void SetUp() override {
        GameData::reset();
        gd = GameData::Instance;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use gd without
        // a null check.
        ASSERT_NE(gd, nullptr);
    }
    // The clock moves when a test calls advance and stands still otherwise. That is why tests can
    // compare a stored time with a later call of now() for exact equality.
    eng::DateTime now() const { return MyUtils::getNowDate(); }
    // The count runs over everything logged so far, not just the last call. Tests that loop over
    // cases therefore take the number before the operation and compare the difference.
    int warnings(std::string_view text) { return app.log().count(text, eng::Log::Warning); }

    // Jobs go to the end of the board, so the order of calls is the order in which the board is
    // searched. The target of 100 keeps small deliveries from completing a job, and the returned
    // pointer shares the object on the board, so progress shows through it.
    QuestPtr acceptedJob(QuestType type) {
        QuestPtr q = Quest::getInstance(type);
        q->state = QuestState::Accepted;
        q->targetNumber = 100;
        gd->guildQuests.push_back(q);
        return q;
    }
};

// ---- money, gems, reputation, notoriety --------------------------------------------------------------

struct AmountCase {
    const char* name;
    int start;
    std::function<bool(GameData&)> op;  // the operation; its bool result (true for the void ones)
    // A pointer to member lets one loop set and check any of the four amounts.
    int GameData::*field;
    bool result;
    int after;
    bool warned;
};

TEST_F(GameDataRulesFixture, AmountsKeepTheirCapsFloorsAndRefuseZeroOrLess) {
    // Limits come from the constants, so the money rows follow a changed cap: M - 1 plus 5 must
    // give M, not M + 4.
    const int M = Const::MAX_MONEY;
    const std::vector<AmountCase> cases = {
        {"money: zero counts as negative", 70, [](GameData& d) { d.increaseMoney(0); return true; }, &GameData::money, true, 70, true},
        {"money: negative", 70, [](GameData& d) { d.increaseMoney(-5); return true; }, &GameData::money, true, 70, true},
        {"money: one below the cap gives the cap", M - 1, [](GameData& d) { d.increaseMoney(5); return true; }, &GameData::money, true, M, false},
        {"money: short without force", 50, [](GameData& d) { return d.decreaseMoney(100, false); }, &GameData::money, false, 50, false},
        {"money: short with force", 50, [](GameData& d) { return d.decreaseMoney(100, true); }, &GameData::money, true, 0, false},
        {"money: enough", 150, [](GameData& d) { return d.decreaseMoney(100, false); }, &GameData::money, true, 50, false},
        {"money: decrease by zero", 150, [](GameData& d) { return d.decreaseMoney(0, true); }, &GameData::money, false, 150, true},
        {"gem: cap", Const::MAX_GEM - 2, [](GameData& d) { d.increaseGem(10); return true; }, &GameData::gem, true, Const::MAX_GEM, false},
        {"gem: zero", 3, [](GameData& d) { d.increaseGem(0); return true; }, &GameData::gem, true, 3, true},
        {"gem: short", 3, [](GameData& d) { return d.decreaseGem(10); }, &GameData::gem, false, 3, false},
        {"gem: short forced", 3, [](GameData& d) { return d.decreaseGem(10, true); }, &GameData::gem, true, 0, false},
        {"reputation: cap", 99990, [](GameData& d) { d.increaseReputation(50); return true; }, &GameData::reputation, true, Const::MAX_REPUTATION, false},
        {"reputation: short amount taken down to 0", 200, [](GameData& d) { return d.decreaseReputation(500); }, &GameData::reputation, true, 0, false},
        {"reputation: decrease by zero", 200, [](GameData& d) { return d.decreaseReputation(0); }, &GameData::reputation, false, 200, true},
        {"notoriety: cap", 99999, [](GameData& d) { d.increaseNotoriety(1); return true; }, &GameData::notoriety, true, Const::MAX_NOTORIETY, false},
        {"notoriety: floor", 10, [](GameData& d) { return d.decreaseNotoriety(11); }, &GameData::notoriety, true, 0, false},
        {"notoriety: negative", 10, [](GameData& d) { d.increaseNotoriety(-1); return true; }, &GameData::notoriety, true, 10, true},
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the field directly bypasses the rules under test and cuts the tie to the
        // previous row, since all rows share one state.
        gd->*c.field = c.start;
        int before = warnings("value is negative");
        EXPECT_EQ(c.op(*gd), c.result);
        EXPECT_EQ(gd->*c.field, c.after);
        // Two kinds of refusal differ here. An amount of zero or less logs exactly one warning,
        // while a short balance such as 50 against 100 returns false silently.
        EXPECT_EQ(warnings("value is negative") - before, c.warned ? 1 : 0);
    }
}

// ---- stocks --------------------------------------------------------------------------------------------

TEST_F(GameDataRulesFixture, MaterialsRefuseShortOrZeroUnlessForcedAndFeedOneCollectJob) {
    const auto iron = ItemMaterialType::Iron;
    // With 3 in stock, a request for 5 is short by 2. Unforced it must change nothing, and forced
    // it must stop at 0 instead of going to -2.
    gd->materialDic[iron] = 3;
    EXPECT_FALSE(gd->decreaseMaterial(iron, 5, false));
    EXPECT_EQ(gd->getMaterialNumber(iron), 3);
    // Force covers a short stock but not an amount of zero, which is refused either way.
    EXPECT_FALSE(gd->decreaseMaterial(iron, 0, true));
    EXPECT_TRUE(gd->decreaseMaterial(iron, 5, true));
    EXPECT_EQ(gd->getMaterialNumber(iron), 0);
    EXPECT_FALSE(gd->increaseMaterial(iron, 0));

    // A new game brings its own guild jobs. They are removed so that the three made below are the
    // whole board and their order is known.
    gd->guildQuests.clear();
    // The wood job stands first on purpose: being first is not enough, the material has to match
    // as well.
    QuestPtr other = acceptedJob(QuestType::CollectRes);
    other->targetMatType = ItemMaterialType::Wood;
    QuestPtr first = acceptedJob(QuestType::CollectRes);
    first->targetMatType = iron;
    QuestPtr second = acceptedJob(QuestType::CollectRes);
    second->targetMatType = iron;
    // All 4 units are credited to the first matching job. The second iron job gets nothing, so one
    // delivery is neither split nor counted twice.
    EXPECT_TRUE(gd->increaseMaterial(iron, 4));
    EXPECT_EQ(gd->getMaterialNumber(iron), 4);
    EXPECT_EQ(first->progress, 4);
    EXPECT_EQ(second->progress, 0);
    EXPECT_EQ(other->progress, 0);

    gd->clearMaterials();
    // Clearing sets the amounts to zero and keeps an entry for each of the 16 materials, in
    // contrast to clearStatisticsData, which empties its table.
    EXPECT_EQ(gd->materialDic.size(), 16u);
    EXPECT_EQ(gd->getMaterialNumber(iron), 0);
}

TEST_F(GameDataRulesFixture, GoodsAreCutToTheirCapAndRefuseAShortSale) {
    const auto t = static_cast<GoodsType>(1);
    // Four below the cap plus 10 would overshoot by 6; the surplus is dropped.
    gd->goodsDic[t] = Const::MAX_GOODS - 4;
    gd->incrGoods(t, 10);
    EXPECT_EQ(gd->goodsDic[t], Const::MAX_GOODS);
    gd->goodsDic[t] = 5;
    // A sale is all or nothing: 6 out of 5 leaves the 5 untouched, whereas selling exactly 5 may
    // empty the stock.
    EXPECT_FALSE(gd->decrGoods(t, 6));
    EXPECT_EQ(gd->goodsDic[t], 5);
    EXPECT_TRUE(gd->decrGoods(t, 5));
    EXPECT_EQ(gd->goodsDic[t], 0);

    // The new game's one bag of level 1 carries 10 places of 1000 grams.
    EXPECT_EQ(gd->getLoadingCapacity(), 10000);
    // The level 2 bag adds 15000 grams to the 10000 already there. Capacity is the sum over all
    // bags, not that of the best one.
    ASSERT_TRUE(gd->addBaggage(Baggage::getInstance(2)));
    EXPECT_EQ(gd->getLoadingCapacity(), 25000);
}

TEST_F(GameDataRulesFixture, StatisticsAreKeptByTheValueName) {
    // No entry exists beforehand: the first call creates it at 1 and the second brings it to 2.
    gd->increaseStatisticsData(Const::StatisticsType::BATTLE_VICTORY_COUNT, 1);
    gd->increaseStatisticsData(Const::StatisticsType::BATTLE_VICTORY_COUNT, 1);
    // The table is looked up directly by text because this name is also the key in the saved form.
    // Renaming the enum value would cut old saves off from their counts.
    ASSERT_NE(gd->statisticsDic.get("BATTLE_VICTORY_COUNT"), nullptr);
    EXPECT_EQ(*gd->statisticsDic.get("BATTLE_VICTORY_COUNT"), 2);
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::BATTLE_VICTORY_COUNT), 2);
    // Unlike money and materials, statistics accept a negative change and may fall below zero: 0 -
    // 3 gives -3.
    gd->increaseStatisticsData(Const::StatisticsType::KILL_MONSTER_COUNT, -3);
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::KILL_MONSTER_COUNT), -3);
    // A statistic that was not counted yet reads as 0.
    EXPECT_EQ(gd->getStatisticsData(Const::StatisticsType::OPEN_CHEST_COUNT), 0);
    gd->clearStatisticsData();
    EXPECT_TRUE(gd->statisticsDic.empty());
}

TEST_F(GameDataRulesFixture, DailyStreakGrowsOnTheNextDayWrapsAfterSevenAndBreaksOnAMissedDay) {
    struct Step {
        const char* name;
        // Hours between the reset of the streak and the check; a negative number turns the clock
        // back.
        double advanceHours;
        int streakBefore;
        int streakAfter;
        bool result;
    };
    // The clock starts at 07:08:09; the last check is "now" after a reset of the streak.
    const std::vector<Step> steps = {
        {"same day", 10, 3, 3, true},
        {"next calendar day, only a few hours later", 20, 3, 4, true},
        {"after a streak of seven the next day gives one", 24, 7, 1, true},
        {"two days later the streak breaks", 48, 5, 0, false},
        {"the clock went back a day", -24, 5, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The clock is not put back between steps, so each step must first make the present moment
        // its last check. Step one ends at 17:08, and 20 hours later it is 13:08 on the next day:
        // a new calendar day although less than 24 hours passed.
        gd->resetDailyReward(s.streakBefore);
        app.wall().advance(s.advanceHours * 3600);
        // True covers both an unchanged streak on the same day and a grown one. False means the
        // streak was broken and stands at 0, not at 1.
        EXPECT_EQ(gd->checkDailyReward(), s.result);
        EXPECT_EQ(gd->serialLoginDays, s.streakAfter);
    }
}

TEST_F(GameDataRulesFixture, TrainingHoldsThreeAndCountsFromItsStart) {
    std::vector<MonsterPtr> team;
    for (int i = 0; i < 4; ++i) {
        auto m = std::make_shared<Monster>();
        // Training slots are kept by guid, so the four monsters need different ones to compete for
        // three slots.
        m->guid = "m" + std::to_string(i);
        team.push_back(m);
    }
    // A monster without a slot gives -1, which cannot be mistaken for an elapsed time of 0, and
    // leaves a warning.
    EXPECT_EQ(gd->getTrainingMonsterElaspsedTime(team[0]), -1);
    EXPECT_EQ(warnings("monster data is null!"), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(gd->addTrainingMonster(team[size_t(i)]));
    // All three slots are taken here too, yet the log must name the duplicate as a reason.
    EXPECT_FALSE(gd->addTrainingMonster(team[0]));
    EXPECT_TRUE(app.log().contains("the monster is already in training."));
    EXPECT_FALSE(gd->addTrainingMonster(team[3]));
    EXPECT_TRUE(app.log().contains("the training monsters are full!"));

    app.wall().advance(125);
    // The elapsed time is in seconds and follows the wall clock from the moment the monster was
    // added.
    EXPECT_EQ(gd->getTrainingMonsterElaspsedTime(team[1]), 125);
    gd->finishAllTrainingMonsters();
    // The clock has not moved since the last check, but the elapsed time now equals the full
    // interval.
    EXPECT_EQ(gd->getTrainingMonsterElaspsedTime(team[2]), Const::TRAINING_INTERVAL);

    team[0]->setAsTraining();
    // Clearing also returns the monsters to standby, which is checked through the team list. Hence
    // team[0] is marked as training and placed there first.
    gd->monsters = {team[0], team[1]};
    gd->clearTrainingMonsters();
    EXPECT_TRUE(gd->trainingDic.empty());
    EXPECT_TRUE(team[0]->isStandby());
}

TEST_F(GameDataRulesFixture, ContainersKeepTheirLimits) {
    // Events: the fourth drops the oldest.
    std::vector<GameEventPtr> evs;
    for (int i = 0; i < 4; ++i) {
        evs.push_back(std::make_shared<GameEvent>());
        // For a city attack value1 holds the city number, so evs[0] attacks city 1 and evs[3]
        // attacks city 4.
        evs.back()->value1 = i + 1;
        evs.back()->type = GameEventType::Attack_City;
        gd->addEvent(evs.back());
    }
    ASSERT_EQ(gd->events.size(), 3u);
    EXPECT_EQ(gd->events.front(), evs[1]);
    // City 3 belongs to evs[2], as numbers start at 1 and indices at 0. City 1 was attacked in the
    // dropped event and finds nothing.
    EXPECT_EQ(gd->getEventByFightingCityIdx(3), evs[2]);
    EXPECT_EQ(gd->getEventByFightingCityIdx(1), nullptr);

    // Bags: an item goes to the first bag that takes it.
    gd->baggages.clear();
    // Three equal bags take indices 0 to 2. The loop below fills the first two until they report
    // no room, leaving the third as the only place for the next item.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(gd->addBaggage(Baggage::getInstance(1)));
    for (int b = 0; b < 2; ++b)
        while (gd->baggages[size_t(b)]->isEnoughCapacity())
            ASSERT_TRUE(gd->baggages[size_t(b)]->addItem(Item::getInstance(ItemType(1), 1, 100)));
    ItemPtr item = Item::getInstance(ItemType(1), 1, 100);
    EXPECT_TRUE(gd->addBaggageItem(item));
    EXPECT_TRUE(gd->baggages[2]->hasItem(item));
    EXPECT_TRUE(gd->addBaggage(Baggage::getInstance(1)));
    // The bag limit is four: the one added just before was the fourth, this would be the fifth.
    EXPECT_FALSE(gd->addBaggage(Baggage::getInstance(1)));
    // Valid indices are now 0 to 3. Both ends are probed, and an index outside gives null or false
    // without touching the bags.
    EXPECT_EQ(gd->getBaggage(4), nullptr);
    EXPECT_EQ(gd->getBaggageItems(-1), nullptr);
    EXPECT_FALSE(gd->removeBaggage(4));

    // Captured monsters: at most 12.
    gd->capturedMonsters.clear();
    for (int i = 0; i < Const::MAX_CAPTURED_MONSTERS; ++i) EXPECT_TRUE(gd->addCapturedMonster(std::make_shared<Monster>()));
    // The query and the add have to agree at the limit, since callers may ask before they add.
    EXPECT_FALSE(gd->isAbleToCaptureMonster());
    EXPECT_FALSE(gd->addCapturedMonster(std::make_shared<Monster>()));

    // Team: at most 30, a held monster moves to the tail.
    gd->monsters.clear();
    for (int i = 0; i < Const::MAX_MONSTERS; ++i) EXPECT_TRUE(gd->addMonster(std::make_shared<Monster>()));
    EXPECT_FALSE(gd->addMonster(std::make_shared<Monster>()));
    MonsterPtr head = gd->monsters.front();
    // The list is full at this point, so the unchanged size shows that a move neither needs a free
    // place nor leaves a second entry behind.
    gd->moveMonsterToTail(head);
    EXPECT_EQ(gd->monsters.back(), head);
    EXPECT_EQ(gd->monsters.size(), size_t(Const::MAX_MONSTERS));
}

TEST_F(GameDataRulesFixture, CharacterFeelingIsClampedAndUnknownCharactersAreNeutral) {
    ASSERT_TRUE(gd->createNPCData("npc"));
    // A second creation under the same id is refused.
    EXPECT_FALSE(gd->createNPCData("npc"));
    // Pairs of value set and value stored. The range is 0 to 100, both ends included: 150 becomes
    // 100 and -5 becomes 0.
    const std::vector<std::pair<int, int>> feelings = {{150, 100}, {-5, 0}, {42, 42}, {100, 100}, {0, 0}};
    for (auto [in, stored] : feelings) {
        gd->setNPCFeeling("npc", in);
        EXPECT_EQ(gd->getNPCFeeling("npc"), stored) << in;
    }
    // The value -999 lies outside the clamped range, so it marks a missing character and cannot be
    // a real feeling.
    EXPECT_EQ(gd->getNPCFeeling("stranger"), -999);
    EXPECT_EQ(gd->getNPCStatus("stranger"), CharacterDataStatus::Unknown);
    // Writes to an unknown character warn once per call and create no record. The count of 2 also
    // shows that the two reads above do not log this message.
    gd->setNPCFeeling("stranger", 10);
    gd->updateNPCStatus("stranger", CharacterDataStatus::Angry);
    EXPECT_EQ(warnings("there is no character data! guid: stranger"), 2);
    EXPECT_EQ(gd->getNPCData("stranger"), nullptr);

    gd->updateNPCStatus("npc", CharacterDataStatus::Angry);
    EXPECT_EQ(gd->getNPCStatus("npc"), CharacterDataStatus::Angry);
    gd->resetNPCStatus("npc");
    EXPECT_EQ(gd->getNPCStatus("npc"), CharacterDataStatus::Normal);
}

TEST_F(GameDataRulesFixture, TipsFlagsAndSettings) {
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) counts.push_back(gd->increaseTipCount("tip", 3));
    // The second argument of increaseTipCount is a ceiling: the fourth call stays at 3.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3}));
    // Setting a tip count needs an existing entry, whereas setSettingVal below creates its own.
    gd->setTipCount("missing", 2);
    EXPECT_EQ(warnings("missing doesn't exist."), 1);
    EXPECT_EQ(gd->getTipCount("missing"), 0);
    EXPECT_EQ(gd->getSettingVal("volume"), -1);
    gd->setSettingVal("volume", 4);
    EXPECT_EQ(gd->getSettingVal("volume"), 4);

    // The result tells whether this call changed anything, so repeating it gives false. Redeem
    // codes follow the same pattern.
    EXPECT_TRUE(gd->unlockCreatureType(MonsterType(5)));
    EXPECT_FALSE(gd->unlockCreatureType(MonsterType(5)));
    gd->unlockedAllCreatureTypes();
    // Type 5 was unlocked before, and the total is still 100, so it is not counted twice.
    EXPECT_EQ(gd->getUnlockedCreatureTypes().size(), 100u);
    EXPECT_TRUE(gd->setRedeemCodeAsUsed("ABC"));
    EXPECT_FALSE(gd->setRedeemCodeAsUsed("ABC"));
    gd->setObjTriggered("chest");
    EXPECT_TRUE(gd->isObjTriggered("chest"));
    EXPECT_TRUE(gd->removeObjTriggered("chest"));
    EXPECT_FALSE(gd->removeObjTriggered("chest"));
    EXPECT_EQ(gd->getSceneData("NoScene"), nullptr);
    EXPECT_EQ(warnings("cannot get the scene data! key: NoScene"), 1);

    // An adjustment of 600 seconds is still tolerated; 601 below zero is already an error.
    gd->systemTimeAdjustment = -601;
    EXPECT_TRUE(gd->isSystemTimeError());
    gd->systemTimeAdjustment = 600;
    EXPECT_FALSE(gd->isSystemTimeError());
}

// ---- refills on the fake wall clock ---------------------------------------------------------------------

TEST_F(GameDataRulesFixture, RewardVideosCreditWholeHoursAndCarryTheRest) {
    struct Case {
        const char* name;
        int remain;
        double baseOffset;  // base time - now, seconds
        bool force;
        bool result;
        int remainAfter;
        // Where the base time must stand afterwards, again relative to now. It decides how much
        // waiting time the player keeps.
        double baseOffsetAfter;
        bool warned;
    };
    // In the first row 9000 seconds hold two whole hours: 1 + 2 = 3, and the base moves on by 7200
    // to -1800. In the second 2 + 2 passes the cap of 3, so the rest is dropped. Hours round
    // toward zero, so 700 seconds ahead counts as 0 hours, while 3600 ahead gives -1 and is
    // treated as a clock error.
    const std::vector<Case> cases = {
        {"1 left, 2.5 h: the half hour carries over", 1, -9000, false, true, 3, -1800, false},
        {"2 left, 2.5 h: the cap moves the base to now", 2, -9000, false, true, 3, 0, false},
        {"59 minutes: nothing yet", 1, -3540, false, false, 1, -3540, false},
        {"forced within the first hour: one, base an hour on", 1, -600, true, true, 2, 3000, false},
        {"base an hour in the future: clock error, reset", 1, 3600, false, false, 1, 0, true},
        {"base far in the future: clock error, reset", 0, 86400, false, false, 0, 0, true},
        {"base 700 s in the future: nothing changes", 1, 700, false, false, 1, 700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gd->remainRewardVideo = c.remain;
        // The base is set relative to the standing clock, so the offset is exact to the second.
        gd->lastGenerateRewardVideoTime = now().addSeconds(c.baseOffset);
        int before = warnings("the reward video count is less than zero. lastGenerateRewardVideoTime: ");
        EXPECT_EQ(gd->attemptGenerateRewardVideos(c.force), c.result);
        EXPECT_EQ(gd->remainRewardVideo, c.remainAfter);
        EXPECT_EQ(gd->lastGenerateRewardVideoTime, now().addSeconds(c.baseOffsetAfter));
        EXPECT_EQ(warnings("the reward video count is less than zero. lastGenerateRewardVideoTime: ") - before,
                  c.warned ? 1 : 0);
    }
}

TEST_F(GameDataRulesFixture, GuildJobsRefillByWholeHoursUpToSix) {
    // A town is current, so every kind of job can be made.
    TempData::Instance()->currZone = MapZoneType::City_1;
    gd->guildQuests.clear();
    // Five jobs leave one free place while three hours are due. One job is added, and the two
    // surplus hours are lost because the base moves to now.
    for (int i = 0; i < 5; ++i) gd->guildQuests.push_back(Quest::getInstance(QuestType::CollectRes));
    gd->lastGenerateGuildQuestTime = now().addSeconds(-3 * 3600);
    EXPECT_TRUE(gd->attemptGenerateGuildQuests(false));
    EXPECT_EQ(gd->guildQuests.size(), 6u);
    EXPECT_EQ(gd->lastGenerateGuildQuestTime, now());

    gd->lastGenerateGuildQuestTime = now().addSeconds(-4000);
    // 3600 - 4000 = -400: the remaining time is not cut at zero, and a negative value means that a
    // refill is overdue.
    EXPECT_EQ(gd->getGenerateGuildQuestsRemainTime(), -400);

    gd->guildQuests.clear();
    // One second short of the hour. The emptied board proves that no job is made early.
    gd->lastGenerateGuildQuestTime = now().addSeconds(-3599);
    EXPECT_FALSE(gd->attemptGenerateGuildQuests(false));
    EXPECT_TRUE(gd->guildQuests.empty());

    // An hour ahead gives a count of -1. The base is pulled back to now, so the player waits one
    // hour from here instead of two.
    gd->lastGenerateGuildQuestTime = now().addSeconds(3600);
    EXPECT_FALSE(gd->attemptGenerateGuildQuests(false));
    EXPECT_EQ(warnings("the generating count is less than zero. lastGenerateGuildQuestsTime: "), 1);
    EXPECT_EQ(gd->lastGenerateGuildQuestTime, now());
    EXPECT_TRUE(gd->guildQuests.empty());
}

TEST_F(GameDataRulesFixture, AStoredRefillTimeThatCannotBeReadCountsAsOnePeriod) {
    TempData::Instance()->currZone = MapZoneType::City_1;
    // What a damaged save reads as: the earliest date.
    eng::DateTime unreadable = MyUtils::parseTimestamp(std::string_view("not a time"));
    // The rest of the test depends on unreadable text giving this date, so that is settled first.
    ASSERT_EQ(unreadable, eng::DateTime::min());

    gd->remainRewardVideo = 0;
    gd->lastGenerateRewardVideoTime = unreadable;
    EXPECT_TRUE(gd->attemptGenerateRewardVideos(false));
    // One period is credited, not a full set of three. The base then ends at now, because one hour
    // ago plus one hour is the present.
    EXPECT_EQ(gd->remainRewardVideo, 1);
    EXPECT_EQ(gd->lastGenerateRewardVideoTime, now());

    gd->guildQuests.clear();
    gd->lastGenerateGuildQuestTime = unreadable;
    EXPECT_TRUE(gd->attemptGenerateGuildQuests(false));
    EXPECT_EQ(gd->guildQuests.size(), 1u);
    EXPECT_EQ(gd->lastGenerateGuildQuestTime, now());

    // One warning from each of the two refills.
    EXPECT_EQ(warnings("the stored time cannot be read"), 2);
}

}  // namespace
