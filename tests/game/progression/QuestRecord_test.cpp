// The quest record: prototypes from the quest table, the saved form and the random guild job.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/random.hpp"
#include "engine/platform/log.hpp"
#include "game/progression/Quest.hpp"
#include "tests/game/core/GameDataTestSupport.hpp"

using gamedata_test::SavedStateTest;

using QuestRecord = SavedStateTest;

// The prototype is looked up by identifier, and getInstance returns a quest even when the lookup
// fails. Callers therefore get a usable object with default fields and must not take a non-null
// result as proof that the table has an entry.
TEST_F(QuestRecord, AStoryQuestTakesItsPrototype) {
    QuestPtr q = Quest::getInstance(std::string("Q_Wolf_Den"));
    EXPECT_EQ(q->type, Quest::Type::Kill_Enemy);
    EXPECT_EQ(q->reqQuestId.value_or(""), "Q_Lost_Lamb");
    EXPECT_EQ(q->reqQuestState, Quest::State::Completed);
    EXPECT_EQ(q->enemyList, (std::vector<MonsterType>{MonsterType::Werewolf, MonsterType::Werewolf, MonsterType::Gnoll}));
    EXPECT_EQ(q->enemyItems.size(), 2u);
    EXPECT_EQ(q->triggerQuestChangeState, Quest::State::Accepted);
    EXPECT_EQ(q->removeObjIds, std::vector<std::string>{"Den Gate"});
    EXPECT_FALSE(q->msgKeyList.empty());
    QuestPtr flour = Quest::getInstance(std::string("Q_Miller_Flour"));
    ASSERT_TRUE(flour->consumeMaterials.has_value());
    EXPECT_EQ(gamedata_test::at(*flour->consumeMaterials, ItemMaterial::Type(3)), 5);
    // Without an entry the quest warns and keeps its defaults.
    QuestPtr none = Quest::getInstance(std::string("Q_Nowhere"));
    EXPECT_TRUE(app.log().contains("cannot retrieve the prototype data. identifier: Q_Nowhere", eng::Log::Warning));
    EXPECT_EQ(none->type, Quest::Type::Unknown);
    EXPECT_TRUE(none->bVisible);
    Quest::getInstance(std::string());
    EXPECT_TRUE(app.log().contains("identifier is empty!", eng::Log::Warning));
}

// A generated job cannot use its identifier as the table key, since that is a fresh GUID for each
// job. Its prototype is found by the type's name, which getDefaultIdentifier returns; the reward
// of 1000 comes from there.
TEST_F(QuestRecord, AGeneratedJobHasAGuidAndTheTypesPrototype) {
    QuestPtr q = Quest::getInstance(Quest::Type::Capture);
    EXPECT_TRUE(std::regex_match(q->identifier, std::regex("Q[0-9a-f]{32}"))) << q->identifier;
    EXPECT_EQ(q->getDefaultIdentifier(), "Capture");
    EXPECT_EQ(q->money, 1000);
    EXPECT_NE(Quest::getInstance(Quest::Type::Capture)->identifier, q->identifier);
}

// parseJSON reloads the lines from the prototype and looks at the saved state while doing so. At
// Completed it leaves the earlier conversations empty but still fills the completion lines and the
// redo message.
TEST_F(QuestRecord, ACompletedQuestReadsBackWithOnlyItsCompletionLines) {
    QuestPtr q = Quest::getInstance(std::string("Q_Lost_Lamb"));
    q->state = Quest::State::Completed;
    Quest back;
    ASSERT_TRUE(back.parseJSON(q->toJSON()));
    EXPECT_TRUE(back.msgKeyList.empty());
    EXPECT_TRUE(back.acceptMsgKeyList.empty());
    EXPECT_TRUE(back.solvedMsgKeyList.empty());
    EXPECT_FALSE(back.completedMsgKeyList.empty());
    EXPECT_EQ(back.redoMessage.value_or(""), "S_QUEST_Q_LOST_LAMB_REDO");
}

// The saved form holds what a job cannot get back from its prototype, such as the drawn target and
// factor. The helpers' GUIDs are not among the 13 keys, so they are gone after a reload.
TEST_F(QuestRecord, AGuildJobKeepsTargetFactorAndProgressThroughTheSavedForm) {
    QuestPtr q = Quest::getInstance(Quest::Type::Hunting);
    q->targetMonsterType = MonsterType::Goblin;
    q->diffcultyFactor = 0.6875f;
    q->targetNumber = 6;
    q->progress = 2;
    q->ownerZone = MapZoneType::City_3;
    q->helpingCharGuids = std::vector<std::string>{"a"};
    eng::Json j = q->toJSON();
    EXPECT_EQ(j.keys(), (std::vector<std::string>{"identifier", "type", "state", "ownerGuid", "ownerName",
                                                  "ownerZone", "startTime", "diffcultyFactor", "targetMonsterType",
                                                  "targetMatType", "targetNumber", "progress", "linkedMazeIdx"}));
    Quest back;
    ASSERT_TRUE(back.parseJSON(j));
    EXPECT_EQ(back.identifier, q->identifier);
    EXPECT_EQ(back.targetMonsterType, MonsterType::Goblin);
    EXPECT_FLOAT_EQ(back.diffcultyFactor, 0.6875f);
    EXPECT_EQ(back.progress, 2);
    EXPECT_EQ(back.ownerZone, MapZoneType::City_3);
    EXPECT_FALSE(back.helpingCharGuids.has_value());
    // Every saved key is required.
    for (const std::string& key : j.keys()) {
        // One key is erased at a time and the log is cleared first, so each refusal and its error
        // belong to that key alone.
        eng::Json partial = j;
        partial.erase(key);
        Quest broken;
        app.log().clear();
        EXPECT_FALSE(broken.parseJSON(partial)) << key;
        EXPECT_TRUE(app.log().contains("get exception: ", eng::Log::Error)) << key;
    }
}

// The winnings target grows with the money held: 20000 gives a base of 60000, three times as much,
// which the factor then scales. The money must therefore be set before the first draw.
TEST_F(QuestRecord, RandomJobsRoundTheirTargetsHalfToEven) {
    GameData::reset();
    standIn(MapZoneType::City_1);
    GameData::Instance->money = 20000;
    std::set<Quest::Type> seen;
    for (int i = 0; i < 200; ++i) {
        QuestPtr q = Quest::generateRandomGeneral();
        ASSERT_NE(q, nullptr);
        seen.insert(q->type);
        float f = q->diffcultyFactor;
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
        switch (q->type) {
            case Quest::Type::Hunting: EXPECT_EQ(q->targetNumber, eng::roundHalfEvenInt(8.0f * f)); break;
            case Quest::Type::Capture: EXPECT_EQ(q->targetNumber, eng::roundHalfEvenInt(5.0f * f)); break;
            case Quest::Type::CollectRes:
                EXPECT_EQ(q->targetNumber, eng::roundHalfEvenInt(8.0f * f));
                EXPECT_NE(static_cast<int>(q->targetMatType), 0);
                break;
            default: EXPECT_EQ(q->targetNumber, eng::roundHalfEvenInt(f * 60000.0f)); break;
        }
        // Monster jobs may only ask for monsters found near the current town, or the player could
        // be sent after something out of reach.
        if (q->type == Quest::Type::Hunting || q->type == Quest::Type::Capture) {
            std::vector<MonsterType> near = GameData::Instance->getCity(MapZoneType::City_1)->getNearbyMonsterTypeList();
            EXPECT_NE(std::find(near.begin(), near.end(), q->targetMonsterType), near.end());
        }
    }
    // 200 draws are expected to bring up five different kinds of job.
    EXPECT_EQ(seen.size(), 5u);
    // Outside a town a hunting or capture draw gives none.
    standIn(MapZoneType::Maze_2);
    int none = 0;
    for (int i = 0; i < 100; ++i) {
        QuestPtr q = Quest::generateRandomGeneral();
        if (!q) {
            ++none;
        } else {
            // The kinds that need no nearby monsters are still drawn here, so a caller has to
            // handle both a null result and a valid job in the same zone.
            EXPECT_TRUE(q->type != Quest::Type::Hunting && q->type != Quest::Type::Capture);
        }
    }
    EXPECT_GT(none, 0);
    EXPECT_TRUE(app.log().contains("cannot get the city data! currZone: Maze_2", eng::Log::Warning));
}

// Reputation 3 at factor 1.5 is 4.5 and rounds to the even 4. The punishment is half of that
// rounded reward, 4 / 2 = 2, not half of the table value.
TEST_F(QuestRecord, RewardsScaleByTheFactorHalfToEven) {
    Quest q;
    q.money = 1000;
    q.reputation = 3;
    q.diffcultyFactor = 1.5f;
    EXPECT_EQ(q.getRewardMoney(), 1500);
    EXPECT_EQ(q.getRewardReputation(), 4);  // 4.5 -> 4
    EXPECT_EQ(q.getPunishedRepuation(), 2);
    q.money = 0;
    EXPECT_EQ(q.getRewardMoney(), 0);
}
