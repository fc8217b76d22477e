// The saved player state: a new game, the JSON form written and read back, and the guarded parse
// that never leaves a half-read state current.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/platform/data_dir.hpp"
#include "engine/platform/log.hpp"
#include "engine/text/localization_table.hpp"
#include "game/core/GameData.hpp"
#include "game/model/Baggage.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtilsTime.hpp"
#include "tests/game/core/GameDataTestSupport.hpp"

using gamedata_test::SavedStateTest;

namespace {
// The keys of the saved JSON in the order they are written. The list is compared as a sequence, so
// a new saved field must be added here at its exact position and not simply at the end.
const char* kWrittenKeys[] = {
    "bNewGame", "bInNewbieWorld", "applicationVersion", "playerName", "playerCharIdx", "playerZodiacSign",
    "worldCond", "playElaspedSeconds", "startPlayingTime", "lastDailyRewardCheckedDate",
    "lastGenerateRewardVideoTime", "lastGenerateGuildQuestTime", "money", "gem", "reputation", "notoriety",
    "stamina", "gambleMoney", "remainRewardVideo", "serialLoginDays", "selectedTeamIndex",
    "systemTimeAdjustment", "stayCityIndex", "maxActiveCompanions", "monsters", "capturedMonsters", "baggages",
    "guildQuests", "events", "settingDic", "tipCountDic", "achievementValDic", "newsDic", "redeemCodeDic",
    "materialDic", "sceneDataDic", "cityDic", "trainingDic", "questDic", "storyDic", "triggeredObjDic", "npcDic",
    "tutorialDic", "unlockedCreatureTypes", "goodsDic", "goodsValueDic", "mapMazeDic", "randomMazeResetDic",
    "statisticsDic", "highestBattleWave",
};
}  // namespace

using GameDataNewGame = SavedStateTest;

TEST_F(GameDataNewGame, ResetMakesTheStartingState) {
    // Taken before the reset; the fake clock stands still, so the times set during the reset must
    // equal it exactly.
    eng::DateTime now = MyUtils::getNowDate();
    eng::LocalizationTable::instance().setLanguage("en");
    GameData::reset();
    ASSERT_NE(GameData::Instance, nullptr);
    const GameData& d = *GameData::Instance;
    EXPECT_TRUE(app.log().contains("reset game data..."));
    EXPECT_TRUE(d.bNewGame);
    EXPECT_FALSE(d.bInNewbieWorld);
    EXPECT_EQ(d.applicationVersion.value_or(""), "0.1.0");
    EXPECT_EQ(d.money, 0);
    EXPECT_EQ(d.stamina, 100);
    EXPECT_EQ(d.remainRewardVideo, 3);
    EXPECT_EQ(d.selectedTeamIndex, 1);
    EXPECT_EQ(d.stayCityIndex, 1);
    EXPECT_EQ(d.maxActiveCompanions, 3);
    EXPECT_EQ(d.startPlayingTime, now);
    EXPECT_EQ(d.lastGenerateGuildQuestTime, now);
    ASSERT_EQ(d.baggages.size(), 1u);
    EXPECT_EQ(d.baggages[0]->level, 1);
    EXPECT_TRUE(d.monsters.empty());

    ASSERT_EQ(d.materialDic.size(), 16u);
    // Each material has an entry from the start, with amount 0, so the size is 16 although the
    // player owns nothing.
    for (const auto& [type, n] : d.materialDic) EXPECT_EQ(n, 0);
    EXPECT_EQ(d.goodsDic.size(), 30u);
    EXPECT_EQ(d.goodsValueDic.size(), 30u);

    ASSERT_EQ(d.cityDic.size(), 20u);
    std::vector<MapZoneType> zones;
    for (const auto& [zone, city] : d.cityDic) {
        zones.push_back(zone);
        EXPECT_EQ(city->value, City::BASE_VALUE);
        // Among the 20 towns the house is unlocked in City_1 alone; the comparison checks both the
        // one that is open and the 19 that are not.
        EXPECT_EQ(city->isHouseUnlocked(), zone == MapZoneType::City_1) << enum_support::nameOrNumber(zone);
    }
    // This compares order as well as content: walking the city table must give the zones in the
    // order of getAllZones.
    EXPECT_EQ(zones, City::getAllZones());
}

TEST_F(GameDataNewGame, ANewGameStartsWithAFullGuildBoardWhereverItIsStarted) {
    eng::LocalizationTable::instance().setLanguage("en");
    // Started from the title no town is current yet: the jobs are set near the home city then.
    struct Case {
        MapZoneType standingIn;
        MapZoneType jobsNear;
    };
    const Case cases[] = {
        {MapZoneType::Unknown, MapZoneType::City_1},
        {MapZoneType::Newbie_World, MapZoneType::City_1},
        {MapZoneType::City_2, MapZoneType::City_2},
        {MapZoneType::Village_Rendos, MapZoneType::Village_Rendos},
    };
    // The test does not choose the kinds of jobs. This counter makes sure that some hunting or
    // capture jobs appeared, as the species check would otherwise pass without having run.
    int huntingOrCapture = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(enum_support::nameOrNumber(c.standingIn));
        // The zone must be set before the reset, because the reset itself fills the guild board.
        standIn(c.standingIn);
        app.log().clear();
        GameData::reset();
        const GameData& d = *GameData::Instance;
        ASSERT_EQ(d.guildQuests.size(), 6u);
        // For the first two cases the expected species come from City_1, although the player
        // stands elsewhere.
        const std::vector<MonsterType> near = d.getCity(c.jobsNear)->getNearbyMonsterTypeList();
        for (const QuestPtr& q : d.guildQuests) {
            EXPECT_TRUE(q->isGeneralType());
            EXPECT_EQ(q->ownerName, "Adventurers' Guild");
            // The other kinds of jobs have no target species to compare.
            if (q->type != Quest::Type::Hunting && q->type != Quest::Type::Capture) continue;
            ++huntingOrCapture;
            EXPECT_NE(std::find(near.begin(), near.end(), q->targetMonsterType), near.end())
                << enum_support::nameOrNumber(q->targetMonsterType);
        }
        // Without a town the fallback must happen before the city lookup, so that no failed lookup
        // is logged.
        EXPECT_FALSE(app.log().contains("cannot get the city data!"));
    }
    EXPECT_GT(huntingOrCapture, 0);
}

TEST_F(GameDataNewGame, InATownTheGuildBoardIsFull) {
    GameData::reset();  // the towns exist only from here on
    standIn(MapZoneType::City_2);
    GameData::Instance->guildQuests.clear();
    // Ten jobs are requested and six arrive: the board limit cuts the request.
    GameData::Instance->generateNewGuildQuests(10);
    ASSERT_EQ(GameData::Instance->guildQuests.size(), 6u);
    for (const QuestPtr& q : GameData::Instance->guildQuests) {
        EXPECT_TRUE(q->isGeneralType());
        EXPECT_GT(q->targetNumber, 0);
        if (q->type == Quest::Type::Hunting || q->type == Quest::Type::Capture) {
            // A hunting or capture job without a species could not be fulfilled by any monster.
            EXPECT_NE(q->targetMonsterType, MonsterType::Unknown);
        }
    }
}

TEST_F(GameDataNewGame, ResetRemovesTheUserDataDirectoryAndNothingElse) {
    std::string root = eng::DataDir::root();
    ASSERT_TRUE(eng::DataDir::current().makeDirs(root + "/UserData"));
    // A file inside the directory makes sure that the removal also works on a directory that is
    // not empty. The file beside it must survive.
    ASSERT_TRUE(eng::DataDir::current().writeText(root + "/UserData/face.png", "x"));
    ASSERT_TRUE(eng::DataDir::current().writeText(root + "/keep.txt", "y"));
    GameData::reset();
    EXPECT_FALSE(eng::DataDir::current().exists(root + "/UserData"));
    EXPECT_TRUE(eng::DataDir::current().exists(root + "/keep.txt"));
    // Without the directory a reset completes without a message.
    app.log().clear();
    GameData::reset();
    EXPECT_FALSE(app.log().contains("UserData"));
    EXPECT_EQ(app.log().count("", eng::Log::Error), 0);
}

TEST_F(GameDataNewGame, ANewObjectWritesEveryKeyInOrder) {
    // Built directly and not through reset, so this shows the bare defaults: no towns, no version
    // and empty lists.
    GameData fresh;
    eng::Json j = fresh.toJSON();
    std::vector<std::string> expected(std::begin(kWrittenKeys), std::end(kWrittenKeys));
    EXPECT_EQ(j.keys(), expected);
    EXPECT_EQ(j["monsters"].dump(), "[]");
    EXPECT_EQ(j["cityDic"].dump(), "{}");
    // A float keeps its decimal part in the text even when it is zero.
    EXPECT_EQ(j["playElaspedSeconds"].dump(), "0.0");
    // The version is filled in by reset; until then it is written as null, not left out.
    EXPECT_TRUE(j["applicationVersion"].isNull());
    EXPECT_EQ(j["startPlayingTime"].asString().value_or(""), "2024-03-05 07:08:09");

    GameData::reset();
    eng::Json reset = GameData::Instance->toJSON();
    // Tables keyed by an enum are saved under the number of the value, so changing those numbers
    // would break existing saves. Statistics are the exception and use names.
    ASSERT_TRUE(reset["materialDic"].has("1"));
    ASSERT_TRUE(reset["materialDic"].has("16"));
    EXPECT_EQ(reset["materialDic"]["3"].asInt(), 0);
    EXPECT_TRUE(reset["cityDic"].has("501"));
}

TEST_F(GameDataNewGame, AnEmptyObjectReadsAsANewObjectNotANewGame) {
    // Missing keys are no error; the members concerned keep the defaults of a new object. The
    // contents that reset adds, such as towns, the first bag and the goods, therefore stay absent.
    ASSERT_TRUE(GameData::parseJsonString("{}"));
    const GameData& d = *GameData::Instance;
    EXPECT_FALSE(d.bNewGame);
    EXPECT_EQ(d.stamina, 100);
    EXPECT_TRUE(d.cityDic.empty());
    EXPECT_TRUE(d.baggages.empty());
    EXPECT_TRUE(d.materialDic.empty());
    EXPECT_TRUE(d.goodsDic.empty());
    // Such a state, saved again, has no version and still reads back.
    std::string again = GameData::getJsonString();
    EXPECT_NE(again.find("\"applicationVersion\":null"), std::string::npos);
    // Here null is a legal value, unlike a null amount of money, which makes the parse fail.
    EXPECT_TRUE(GameData::parseJsonString(again));
    EXPECT_FALSE(GameData::Instance->applicationVersion.has_value());
}

using GameDataJsonForm = SavedStateTest;

// The test puts a value into nearly every part of the state, writes it, reads it back and compares
// the two texts. Afterwards single fields are checked on the object that was read.
TEST_F(GameDataJsonForm, AFullStateReadsBackEqual) {
    GameData::reset();
    standIn(MapZoneType::City_1);
    GameData& d = *GameData::Instance;
    d.playerName = "Ael \xE5\xB0\x8F\xE9\xBE\x8D";  // non-ASCII letters survive
    d.playerZodiacSign = Const::ZodiacSign::Aquarius;
    d.worldCond = Const::WorldEndCond::Peace;
    // The fractions here, 1234.5, 12.25 and -3.5, are exact in binary, so the comparison of texts
    // is not disturbed by rounding.
    d.playElaspedSeconds = 1234.5f;
    d.money = 4567;
    d.gem = 89;
    d.reputation = 321;
    d.notoriety = 12;
    d.gambleMoney = 700;
    d.highestBattleWave = 4;
    d.monsters.push_back(Monster::getInstance(MonsterType::Treant, 3));
    d.monsters.push_back(Monster::getInstance(MonsterType::Hydra, 5));
    d.capturedMonsters.push_back(Monster::getInstance(MonsterType::Skeleton, 2));
    d.baggages[0]->addItem(Item::getInstance(ItemType::Holy_Grail, 2, 120));
    d.baggages.push_back(Baggage::getInstance(3));
    // The board is emptied and made again after the town is set, which also guarantees that
    // guildQuests[0] exists for the lines below.
    d.guildQuests.clear();
    d.generateNewGuildQuests(6);
    d.guildQuests[0]->state = Quest::State::Accepted;
    d.guildQuests[0]->progress = 2;
    QuestPtr story = Quest::getInstance(std::string("Q_Wolf_Den"));
    story->state = Quest::State::Solved;
    // Story quests are filed under their own identifier, so key and record must agree.
    d.questDic[story->identifier] = story;
    auto event = std::make_shared<GameEvent>();
    event->type = GameEvent::Type::Attack_City;
    event->value1 = 3;
    event->message = "S_EVENT_ATTACK";
    d.events.push_back(event);
    // The added value lifts the town to level 2, which is checked after reading.
    d.cityDic[MapZoneType::City_2]->incrValue(25000);
    d.cityDic[MapZoneType::City_2]->setMaterialType(1, ItemMaterial::Type(4));
    d.cityDic[MapZoneType::City_2]->collectMaterial(1);
    d.cityDic[MapZoneType::City_2]->posX = 12.25f;
    d.npcDic["c0ffee"] = CharacterData::getInstance(CharacterData::Status::Angry);
    d.npcDic["c0ffee"]->feeling = 40;
    auto maze = MapMaze::getInstance(201);
    maze->identifier = "c0ffee";
    maze->type = 4;
    maze->bVisible = true;
    maze->posX = -3.5f;
    d.mapMazeDic[201] = maze;
    d.randomMazeResetDic[4] = true;
    d.sceneDataDic["Map1Scene"] = SceneData::getInstance();
    d.sceneDataDic["Map1Scene"]->resCount = 7;
    // The call hands back the record it has just filed, so the level can be set on it directly.
    d.createAchievement(Achievement::Type::Warlord)->level = 2;
    d.statisticsDic["BATTLE_VICTORY_COUNT"] = 1;
    // Training entries go by the guid of the monster, which therefore has to survive the save
    // together with the monster itself.
    d.trainingDic[d.monsters[0]->guid] = MyUtils::getNow();
    d.storyDic["Begin"] = true;
    d.triggeredObjDic["chest-1"] = true;
    d.tutorialDic["battle"] = true;
    d.unlockedCreatureTypes[MonsterType::Treant] = true;
    d.newsDic[7] = true;
    d.redeemCodeDic["ABC"] = 1;
    d.tipCountDic["tip"] = 2;
    d.goodsDic[GoodsType(5)] = 11;
    d.goodsValueDic[GoodsType(5)] = 300;

    std::string text = GameData::getJsonString();
    // A successful parse makes a new object current. The reference d belongs to the earlier one
    // and must not be used after this point; r below is bound to the new state.
    GameData* before = GameData::Instance;
    ASSERT_TRUE(GameData::parseJsonString(text)) << app.log().tail();
    ASSERT_NE(GameData::Instance, before);
    // Writing the state again must give the same text, which covers all saved keys at once. It
    // cannot reveal a field that is missing from both texts, and that is the reason for the single
    // checks that follow.
    EXPECT_EQ(GameData::getJsonString(), text);

    const GameData& r = *GameData::Instance;
    EXPECT_EQ(r.playerName, "Ael \xE5\xB0\x8F\xE9\xBE\x8D");
    EXPECT_FLOAT_EQ(r.playElaspedSeconds, 1234.5f);
    ASSERT_EQ(r.monsters.size(), 2u);
    EXPECT_EQ(r.monsters[1]->type, MonsterType::Hydra);
    ASSERT_EQ(r.baggages.size(), 2u);
    ASSERT_EQ(r.baggages[0]->items.size(), 1u);
    EXPECT_EQ(r.baggages[0]->items[0]->quality, 120);
    EXPECT_EQ(r.guildQuests[0]->progress, 2);
    EXPECT_EQ(gamedata_test::at(r.questDic, "Q_Wolf_Den")->state, Quest::State::Solved);
    EXPECT_EQ(gamedata_test::at(r.questDic, "Q_Wolf_Den")->enemyList.size(), 3u);  // back from the prototype
    // The level is worked out from the town's value, so this also confirms that the 25000 arrived.
    EXPECT_EQ(gamedata_test::at(r.cityDic, MapZoneType::City_2)->level(), 2);
    EXPECT_EQ(gamedata_test::at(r.npcDic, "c0ffee")->status, CharacterData::Status::Angry);
    EXPECT_EQ(gamedata_test::at(r.mapMazeDic, 201)->identifier.value_or(""), "c0ffee");
    // The test set just the level; the three goals belong to the achievement table and must be
    // there after loading too.
    EXPECT_EQ(r.getAchievement(Achievement::Type::Warlord)->goalList.size(), 3u);
    EXPECT_EQ(gamedata_test::at(r.sceneDataDic, "Map1Scene")->resCount, 7);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.getStatisticsData(Const::StatisticsType::BATTLE_VICTORY_COUNT), 1);
    EXPECT_NE(text.find("\"statisticsDic\":{\"BATTLE_VICTORY_COUNT\":1}"), std::string::npos);
}

TEST_F(GameDataJsonForm, TimesAreSavedToTheSecond) {
    GameData::reset();
    // The 678 milliseconds have no place in the saved form and are gone after reading, so times
    // compared across a save should be whole seconds.
    GameData::Instance->startPlayingTime = eng::DateTime::fromCivil(2023, 1, 2, 3, 4, 5, 678);
    ASSERT_TRUE(GameData::parseJsonString(GameData::getJsonString()));
    EXPECT_EQ(GameData::Instance->startPlayingTime, eng::DateTime::fromCivil(2023, 1, 2, 3, 4, 5));
    // Any other form of a date-time reads as the earliest date (the daily streak sees a long gap).
    ASSERT_TRUE(GameData::parseJsonString(R"({"lastDailyRewardCheckedDate":"02/01/2023 03:04"})"));
    // The parse still succeeds: a date in another form does not make the whole save unreadable.
    EXPECT_EQ(GameData::Instance->lastDailyRewardCheckedDate, eng::DateTime::min());
}

// A stored refill base time that does not read would make the refills count centuries; it is
// taken as one period ago, so exactly one refill is due.
TEST_F(GameDataJsonForm, AnUnreadableRefillTimeIsOnePeriodAgo) {
    // Both refills use a period of 3600 seconds, so one expected time serves for both fields.
    eng::DateTime hourAgo = MyUtils::getNowDate().addSeconds(-3600);
    ASSERT_TRUE(GameData::parseJsonString(
        R"({"lastGenerateRewardVideoTime":"garbage","lastGenerateGuildQuestTime":"0000-00-00 00:00:00"})"));
    // The two inputs differ in kind: one is no date at all, the other has the right shape but
    // names month and day zero. Both end at the same time.
    EXPECT_EQ(GameData::Instance->lastGenerateRewardVideoTime, hourAgo);
    EXPECT_EQ(GameData::Instance->lastGenerateGuildQuestTime, hourAgo);
    EXPECT_EQ(app.log().count("the stored time cannot be read, taken as one period ago.", eng::Log::Warning), 2);
}

using GameDataGuardedParse = SavedStateTest;

TEST_F(GameDataGuardedParse, ABadValueLeavesThePreviousStateCurrent) {
    // Most cases carry a readable value ahead of the bad one, so that a parse writing straight
    // into the current state would be noticed.
    struct Case {
        const char* what;
        const char* json;
    } cases[] = {
        {"a null entry in a table", R"({"money":5,"materialDic":{"1":3,"2":null}})"},
        {"a null table", R"({"money":5,"cityDic":null})"},
        {"a null value", R"({"playerName":"x","money":null})"},
        {"a text that is no boolean", R"({"money":5,"storyDic":{"Begin":"yes"}})"},
        {"a null in a species table", R"({"money":5,"unlockedCreatureTypes":{"3":null}})"},
    };
    for (const auto& c : cases) {
        GameData::reset();
        GameData* previous = GameData::Instance;
        // The value 123 differs from the 5 in the JSON, so a partly applied parse would show as a
        // changed amount.
        previous->money = 123;
        app.log().clear();
        EXPECT_FALSE(GameData::parseJsonString(c.json)) << c.what;
        // The same object must stay current, not an equal copy, because other code may still hold
        // the pointer.
        EXPECT_EQ(GameData::Instance, previous) << c.what;
        EXPECT_EQ(GameData::Instance->money, 123) << c.what;
        EXPECT_EQ(GameData::Instance->cityDic.size(), 20u) << c.what;
        EXPECT_TRUE(app.log().contains("get exception: ", eng::Log::Error)) << c.what;
    }
}

TEST_F(GameDataGuardedParse, WithoutAPreviousStateAFailedParseLeavesNone) {
    // The fixture makes no game state of its own, so nothing is current before this call, and the
    // half-read object must not take the place.
    EXPECT_FALSE(GameData::parseJsonString(R"({"materialDic":{"1":null}})"));
    EXPECT_EQ(GameData::Instance, nullptr);
}

TEST_F(GameDataGuardedParse, TextThatIsNoObjectLeavesTheStateUntouched) {
    GameData::reset();
    GameData* previous = GameData::Instance;
    // The text breaks off after the colon and is no JSON. The array further down is valid JSON but
    // no object, and is refused as well.
    EXPECT_FALSE(GameData::parseJsonString("{\"money\":"));
    EXPECT_TRUE(app.log().contains("get exception: ", eng::Log::Error));
    EXPECT_FALSE(GameData::parseJsonString("[1,2]"));
    EXPECT_EQ(GameData::Instance, previous);
}

TEST_F(GameDataGuardedParse, AFailedRecordStaysInItsListPartlyFilled) {
    GameData::reset();
    // The second quest lacks its required keys: the quest logs and stays, the state still loads.
    ASSERT_TRUE(GameData::parseJsonString(
        R"({"guildQuests":[{"identifier":"Qa","type":103,"state":1,"ownerGuid":"","ownerName":"g","ownerZone":0,)"
        R"("startTime":"2024-03-05 07:00:00","diffcultyFactor":1.0,"targetMonsterType":0,"targetMatType":3,)"
        R"("targetNumber":8,"progress":1,"linkedMazeIdx":0},{"identifier":"Qb","type":101}]})"));
    // A fault inside a list record is contained there: the quest logs it and the state loads,
    // whereas a bad value in one of the state's own tables fails the whole parse.
    ASSERT_EQ(GameData::Instance->guildQuests.size(), 2u);
    // What was read before the fault stays, so code that walks the list can meet a quest with
    // little more than its identifier.
    EXPECT_EQ(GameData::Instance->guildQuests[1]->identifier, "Qb");
    EXPECT_TRUE(app.log().contains("parse error!!!!!!!!!!!!!!!!!!!!!!!! ", eng::Log::Warning));
    EXPECT_TRUE(app.log().contains("get exception: ", eng::Log::Error));
}

// A city attack on a town that does not exist, or on zone 0, can never be decided; such saved
// events are dropped as the state is read instead of being checked every second for good.
TEST_F(GameDataGuardedParse, UndecidableCityAttacksAreDroppedOnLoad) {
    GameData::reset();
    // The JSON comes from a full new game because the towns must be present to judge the events;
    // only the event list is then replaced.
    eng::Json j = GameData::Instance->toJSON();
    j.set("events", parse(R"([{"type":1,"message":"a","date":"2024-03-05 07:00:00","value1":9999,"value2":0},)"
                          R"({"type":1,"message":"b","date":"2024-03-05 07:00:00","value1":0,"value2":0},)"
                          R"({"type":1,"message":"c","date":"2024-03-05 07:00:00","value1":2,"value2":0}])"));
    ASSERT_TRUE(GameData::parseJsonData(j));
    // Of the city numbers 9999, 0 and 2, just the last belongs to a town that can be attacked.
    ASSERT_EQ(GameData::Instance->events.size(), 1u);
    EXPECT_EQ(GameData::Instance->events[0]->message, "c");
    EXPECT_TRUE(app.log().contains("cannot get the city data! cityType: 9999", eng::Log::Warning));
}

using GameDataRules = SavedStateTest;

TEST_F(GameDataRules, MaterialsFeedTheFirstAcceptedCollectJobOnly) {
    GameData::reset();
    GameData& d = *GameData::Instance;
    d.guildQuests.clear();
    // Each call adds a job to the end of the board, so the three calls below fix the search order
    // as denied, first, second.
    auto job = [&](QuestState s, int target) {
        QuestPtr q = Quest::getInstance(Quest::Type::CollectRes);
        q->targetMatType = ItemMaterial::Type(3);
        q->targetNumber = target;
        q->state = s;
        d.guildQuests.push_back(q);
        return q;
    };
    // The denied job wants the same material and stands in front. It must be passed over because
    // of its state.
    QuestPtr denied = job(QuestState::Denied, 10);
    QuestPtr first = job(QuestState::Accepted, 10);
    QuestPtr second = job(QuestState::Accepted, 10);
    EXPECT_FALSE(d.increaseMaterial(ItemMaterial::Type(3), 0));
    EXPECT_TRUE(d.increaseMaterial(ItemMaterial::Type(3), 4));
    EXPECT_EQ(d.getMaterialNumber(ItemMaterial::Type(3)), 4);
    EXPECT_EQ(first->progress, 4);
    EXPECT_EQ(second->progress, 0);
    EXPECT_EQ(denied->progress, 0);
    // 4 + 6 reaches the target of 10 exactly, and the job turns to Solved without a separate call.
    EXPECT_TRUE(d.increaseMaterial(ItemMaterial::Type(3), 6));
    EXPECT_EQ(first->state, QuestState::Solved);
    // The next material goes to the job that is now the first accepted one.
    EXPECT_TRUE(d.increaseMaterial(ItemMaterial::Type(3), 1));
    // The solved job no longer takes part in the search, so the unit goes to the second job and is
    // not added to the first as an eleventh.
    EXPECT_EQ(second->progress, 1);
}

TEST_F(GameDataRules, ReputationIsCappedAndRefusesNonPositiveAmounts) {
    GameData::reset();
    GameData& d = *GameData::Instance;
    // Zero is refused with the same warning that negative amounts give, and the amount stays as it
    // was.
    d.increaseReputation(0);
    EXPECT_TRUE(app.log().contains("value is negative", eng::Log::Warning));
    EXPECT_EQ(d.reputation, 0);
    d.reputation = 99998;
    // 99998 + 5 would be 100003; the result is held at 99999.
    d.increaseReputation(5);
    EXPECT_EQ(d.reputation, 99999);
}
