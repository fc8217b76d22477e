// The hand-over state: its marks, records and per-scene lists, and what a reset keeps.
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/test_app.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Item.hpp"
#include "game/model/Monster.hpp"

using namespace eng;

namespace {
// Sets only the guid, which is what the marks go by; the other fields keep their defaults.
MonsterPtr monsterWithGuid(const std::string& guid) {
    auto m = std::make_shared<Monster>();
    m->guid = guid;
    return m;
}
ItemPtr itemWithGuid(const std::string& guid) {
    auto i = std::make_shared<Item>();
    i->guid = guid;
    return i;
}
// The image index serves the test as a tag that tells apart records with the same guid.
RandomObjDataPtr randomObj(const std::string& guid, int imgIndex) {
    auto d = std::make_shared<RandomObjData>();
    d->guid = guid;
    d->imgIndex = imgIndex;
    return d;
}
}  // namespace

// The return values report a change: adding is true only for a mark that was not there, and
// removing is true only for one that was.
TEST(TempDataMarks, ItemAndMonsterMarksAreKeptApartByGuid) {
    TestApp app;
    MonsterPtr m = monsterWithGuid("m1");
    EXPECT_TRUE(TempData::addNewMonster(m));
    EXPECT_FALSE(TempData::addNewMonster(m));
    // The refused second add has left one entry, not two.
    EXPECT_EQ(TempData::Instance()->newMonstersDic.size(), 1u);
    EXPECT_TRUE(TempData::isNewMonster(m));
    EXPECT_TRUE(TempData::addNewMonster(monsterWithGuid("m2")));

    ItemPtr item = itemWithGuid("m1");  // the same text as a monster's guid is another mark
    EXPECT_FALSE(TempData::isNewItem(item));
    EXPECT_TRUE(TempData::addNewItem(item));
    EXPECT_TRUE(TempData::removeNewItem(item));
    EXPECT_FALSE(TempData::isNewItem(item));
    EXPECT_FALSE(TempData::removeNewItem(item));
    // Removing the item mark "m1" must not touch the monster mark with the same text.
    EXPECT_TRUE(TempData::isNewMonster(m));
    EXPECT_TRUE(TempData::removeNewMonster(m));
    EXPECT_FALSE(TempData::removeNewMonster(m));

    // Unlike the marks, the gained monsters are a plain list: adding the same one twice gives two
    // entries.
    TempData::addGainedMonster(m);
    TempData::addGainedMonster(m);
    EXPECT_EQ(TempData::Instance()->gainedMonsterList.size(), 2u);
}

TEST(TempDataRecords, EarnedExperienceAndCharacterRecords) {
    TestApp app;
    TempData& t = *TempData::Instance();
    MonsterPtr a = monsterWithGuid("a"), b = monsterWithGuid("b");
    // The first call creates the record and later ones add to it: 5 + 7 gives 12 for a, while b
    // keeps its own total of 1.
    t.increaseMonsterEarnedExpRecord(a, 5);
    t.increaseMonsterEarnedExpRecord(a, 7);
    t.increaseMonsterEarnedExpRecord(b, 1);
    EXPECT_EQ(t.getEarnedExpDic()[a], 12);
    EXPECT_EQ(t.getEarnedExpDic()[b], 1);
    t.clearEarnedExpDic();
    EXPECT_TRUE(t.earnedExpDic.empty());

    // Creating a record that exists returns false and keeps the one there. A new record starts
    // with status Unknown.
    EXPECT_TRUE(t.createNPCData("npc"));
    EXPECT_FALSE(t.createNPCData("npc"));
    ASSERT_NE(t.getNPCData("npc"), nullptr);
    EXPECT_EQ(t.getNPCData("npc")->status, CharacterDataStatus::Unknown);
    t.updateNPCStatus("npc", CharacterDataStatus::Angry);
    EXPECT_EQ(t.getNPCData("npc")->status, CharacterDataStatus::Angry);
    EXPECT_EQ(t.getNPCData("nobody"), nullptr);
    // An update never creates a record. For an unknown guid it only logs a warning, which is why
    // the count below is still 1.
    t.updateNPCStatus("nobody", CharacterDataStatus::Angry);
    EXPECT_TRUE(app.log().contains("there is no character data! guid: nobody", Log::Warning));
    EXPECT_EQ(t.tmpNpcDic.size(), 1u);

    // Triggering is idempotent: the second call finds the key and the dictionary stays at one
    // entry.
    t.setTmpObjTriggered("chest");
    t.setTmpObjTriggered("chest");
    EXPECT_EQ(t.tmpTriggeredObjDic.size(), 1u);
    EXPECT_TRUE(t.tmpTriggeredObjDic["chest"]);
}

TEST(TempDataRandomObjects, ObjectsWithoutGuidRecordOverSeveralVisits) {
    TestApp app;
    TempData& t = *TempData::Instance();
    // Two objects without a guid on the first visit, and both again on the second.
    for (int visit = 0; visit < 2; ++visit) {
        // The records of a scene are keyed by guid, and the empty text is a key like any other.
        // These four calls therefore share one slot, and with chest-1 the scene ends up with two
        // records.
        t.addSceneAppearedObjs("Map1Scene", randomObj("", 1));
        t.addSceneAppearedObjs("Map1Scene", randomObj("", 2));
    }
    t.addSceneAppearedObjs("Map1Scene", randomObj("chest-1", 3));
    auto& scene = t.sceneAppearedRandomObjs["Map1Scene"];
    EXPECT_EQ(scene.size(), 2u);
    EXPECT_EQ(scene[""]->imgIndex, 2);  // the latest record replaces the earlier one
    EXPECT_EQ(scene["chest-1"]->imgIndex, 3);

    EXPECT_TRUE(t.removeSceneAppearedObj("Map1Scene", "chest-1"));
    EXPECT_FALSE(t.removeSceneAppearedObj("Map1Scene", "chest-1"));
    // This scene has no records at all. The call must return false, although an object with the
    // empty guid is still recorded for Map1Scene.
    EXPECT_FALSE(t.removeSceneAppearedObj("Map2Scene", ""));

    // The chest is gone by now, so the scene is logged with only its record without a guid.
    t.logSeneAppearedObjs();
    EXPECT_TRUE(app.log().contains("======================== [logSeneAppearedObjs] ============================="));
    EXPECT_TRUE(app.log().contains("######### Key: Map1Scene"));
}

TEST(TempDataLifetime, TheKeptBattleActorReadsAsNoneOnceDestroyed) {
    TestApp app;
    TempData& t = *TempData::Instance();
    auto first = std::make_unique<MonsterSprite>();
    // The test owns the sprite and the hand-over state only refers to it. The reference must
    // notice the destruction by itself, because nobody clears it before the sprite goes.
    t.tmpMonsterSprite = first.get();
    EXPECT_EQ(t.tmpMonsterSprite.get(), first.get());
    TempData::reset();  // a reset keeps it
    EXPECT_EQ(t.tmpMonsterSprite.get(), first.get());
    first.reset();  // its scene ended
    EXPECT_FALSE(t.tmpMonsterSprite);
    EXPECT_EQ(t.tmpMonsterSprite.get(), nullptr);

    // The new sprite may be given the address of the destroyed one, and the reference must still
    // work for it.
    auto second = std::make_unique<MonsterSprite>();
    t.tmpMonsterSprite = second.get();
    EXPECT_EQ(t.tmpMonsterSprite.get(), second.get());
}

TEST(TempDataLifetime, ResetKeepsOnlyTheKeptFields) {
    TestApp app;
    TempData& t = *TempData::Instance();
    EXPECT_EQ(t.playerPos.x, -9999);
    EXPECT_EQ(t.playerPos.y, -9999);
    // The fields get values that differ from their defaults, so that the checks after the reset
    // can tell a cleared field from a kept one.
    t.playerPos = {3, 4};
    t.playerDir = {1, 0};
    t.currZone = MapZoneType::City_2;
    t.lastZone = MapZoneType::City_1;
    t.currMapArea = MapAreaType::Fire_3;
    t.currMapIndex = 4;
    t.battleResult = Const::BattleResult::Victory;
    t.drivingVehicleName = "Boat";
    t.arenaMonsterList.push_back(monsterWithGuid("arena"));
    t.generateEnemyRemainTime = 12;
    t.ragePts = 80;
    t.lostMoney = 300;
    t.ownedKeyGuids.push_back("key");
    t.lastSceneName = "Map2Scene";
    // The address is compared after the reset to show that it works in place: references to the
    // state and its lists taken earlier stay valid.
    std::vector<MonsterPtr>* oldEnemies = &t.comingEnemies;
    t.comingEnemies.push_back(monsterWithGuid("enemy"));
    t.enemyDic["e"] = EnemyData::getInstance("", EnemyDataType::Ghost, EnemyDataStatus::Normal, 3, -1);
    const DateTime before = t.lastSavePlayTime;
    // Moves the clock so that a renewed save time differs from a kept one: after the reset it must
    // be exactly 60 seconds later.
    app.wall().advance(60);

    TempData::reset();
    // The position goes back to -9999, not to 0, so 0 remains usable as a real coordinate.
    EXPECT_EQ(t.playerPos.x, -9999);
    EXPECT_EQ(t.playerPos.y, -9999);
    EXPECT_EQ(t.playerDir.x, 0);
    EXPECT_EQ(t.currZone, MapZoneType::Unknown);
    EXPECT_EQ(t.lastZone, MapZoneType::Unknown);
    EXPECT_EQ(t.currMapArea, MapAreaType::Unknown);
    EXPECT_TRUE(t.comingEnemies.empty());
    EXPECT_EQ(&t.comingEnemies, oldEnemies);
    EXPECT_EQ(t.ragePts, 0);
    EXPECT_EQ(t.lostMoney, 0);
    EXPECT_TRUE(t.ownedKeyGuids.empty());
    EXPECT_TRUE(t.enemyDic.empty());
    EXPECT_FALSE(t.lastSceneName);
    EXPECT_EQ(t.lastSavePlayTime, before.addSeconds(60));
    // Kept.
    EXPECT_EQ(t.battleResult, Const::BattleResult::Victory);
    EXPECT_EQ(t.drivingVehicleName, std::optional<std::string>("Boat"));
    EXPECT_EQ(t.arenaMonsterList.size(), 1u);
    EXPECT_EQ(t.currMapIndex, 4);
    EXPECT_EQ(t.generateEnemyRemainTime, 12);
}

TEST(TempDataLifetime, InitialisedOnceTheSavedStateExists) {
    TestApp app;
    TempData& t = *TempData::Instance();
    EXPECT_FALSE(t._bInitialized);
    // The saved state has to be set up before init() is called; the flag must then be true.
    GameData::reset();
    t.init();
    EXPECT_TRUE(t._bInitialized);
    // A reset also drops the flag, so init() has to be called again after it.
    TempData::reset();
    EXPECT_FALSE(t._bInitialized);
}

TEST(TempDataRecords, EnemyRecordsGetAGuidWhenGivenNone) {
    TestApp app;
    // A guid of blanks counts as none, just like an empty one. If it were kept, its size would be
    // 2 instead of 32.
    auto a = EnemyData::getInstance("  ", EnemyDataType::MapEnemy, EnemyDataStatus::Normal, 0, 20);
    auto b = EnemyData::getInstance("", EnemyDataType::MapEnemy, EnemyDataStatus::Normal, 0, 20);
    EXPECT_EQ(a->guid.size(), 32u);
    EXPECT_NE(a->guid, b->guid);
    auto g = EnemyData::getInstance("dead-npc", EnemyDataType::Ghost, EnemyDataStatus::Dying, 7, -1);
    // A given guid is kept as it is, so the record can be found again under it.
    EXPECT_EQ(g->guid, "dead-npc");
    // No position was passed, so the record has the same -9999 as a fresh player position.
    EXPECT_EQ(g->pos.x, -9999);
    EXPECT_EQ(g->ToString(), "[EnemyData: Ghost] guid: dead-npc, status: Dying, level: 7");
}
