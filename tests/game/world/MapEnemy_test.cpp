// Roaming enemies and ghosts on a world map: touching the player, their lives per tick, the spawn
// passes (the count limit and the reach), coming back after a visit, the ghosts' battles, and the
// hand-over fields each way into a battle writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tilemap/movers.hpp"
#include "game/core/SoundManager.hpp"
#include "game/scene/MyAlertDialog.hpp"
#include "game/world/Character.hpp"
#include "tests/game/world/WorldMapTestSupport.hpp"

using namespace eng;

// The first touch comes through the physics step and the second through a direct call, so both the
// trigger and the enemy's own guard against fighting twice are covered.
TEST_F(WorldMapVisit, AnEnemyTouchingThePlayerTwiceStartsOneBattle) {
    MapScene& s = enter();
    s.createEnemy({3, 3}, false);
    MapEnemy* e = living()[0];
    // It walks into the player: the trigger meets the player's body on the next fixed step.
    e->transform().setPosition(playerVolume().bounds().center);
    app.step(2);
    EXPECT_TRUE(s.isPaused());
    EXPECT_TRUE(s.isLeaving());
    EXPECT_EQ(heard("meet_enemy"), 1);
    EXPECT_TRUE(living().empty()) << "the enemy that fought is not made again after the battle";
    // The enemy has left the list, but its object is still there. Its collider is off and its
    // speed is zero, so it can neither touch the player again nor walk on.
    EXPECT_FALSE(e->m_collider->enabled());
    EXPECT_EQ(e->m_moving->maxSpeed, 0);
    // A second touch of the same enemy starts nothing.
    e->onVolumeEnter(playerVolume());
    // The direct call bypasses the disabled collider, so the sound count staying at one shows that
    // the handler itself refuses.
    app.step();
    EXPECT_EQ(heard("meet_enemy"), 1);
}

TEST_F(WorldMapVisit, WithEncountersOffATouchOnlyLogs) {
    MapScene& s = enter();
    // With this flag set, the touch must leave everything as it was: the enemy stays listed and is
    // not marked as triggered, so it could still fight later.
    TempData::Instance()->bDisableMeetEnemy = true;
    s.createEnemy({3, 3}, false);
    living()[0]->onVolumeEnter(playerVolume());
    EXPECT_TRUE(app.log().contains("meet enemy function is disabled."));
    EXPECT_FALSE(s.isPaused());
    EXPECT_EQ(living().size(), 1u);
    EXPECT_FALSE(living()[0]->bTriggered);
}

TEST_F(WorldMapVisit, ALifeOfOneEndsAtTheNextTickAndLeavesTheListLater) {
    MapScene& s = enter();
    s.createEnemy({3, 3}, false);
    MapEnemy* e = living()[0];
    // One tick takes life from 1 to 0, but removal is delayed. A loop over the list during that
    // tick does not have it shrink underneath.
    e->data->life = 1;
    s.tick();
    EXPECT_EQ(e->data->life, 0);
    EXPECT_EQ(living().size(), 1u) << "still listed right after its tick";
    // The two advances stand on either side of the 0.05 s delay: 0.04 s is too early, and 0.06 s
    // in total is past it.
    app.advance(0.04);
    EXPECT_EQ(living().size(), 1u);
    app.advance(0.02);
    EXPECT_TRUE(living().empty()) << "gone from the list 0.05 s later";
    // Leaving the list and leaving the layer are separate steps. The object stays on to dissolve
    // and is gone after this further wait.
    app.advance(0.4);
    EXPECT_TRUE(inLayer().empty()) << "and dissolved";
}

TEST_F(WorldMapVisit, TheSpawnPassKeepsToTheCountLimit) {
    // The spawn points are set before entering, because the scene is built from them.
    spots = {{1, 0}, {2, 0}, {3, 0}};
    // A chance of 99 falls just short of certain, so three spawns out of three depend on the raise
    // that the room left gives.
    MapScene& s = enter([](MapScene& m) {
        for (size_t i = 0; i < m.spawnLayer->childCount(); ++i)
            m.spawnLayer->childAt(i)->gameObject().get<MapEnemySpawnPoint>()->chanceNum = 99;
    });
    // These thirty stand far from the spawn points, so they cannot be mistaken for the ones
    // spawned later.
    for (int i = 0; i < 30; ++i) s.createEnemy({-5, -5}, false);
    s.attemptGenerateEnemies();
    EXPECT_TRUE(app.log().contains("enemies are too many!"));
    EXPECT_EQ(living().size(), 30u);
    // With 29 the room left raises each point's chance to 100: all three spawn in the one pass.
    s.removeEnemy(living().back());
    app.log().clear();
    s.attemptGenerateEnemies();
    EXPECT_FALSE(app.log().contains("enemies are too many!"));
    // The limit is checked once before the pass, not before each spawn. Starting from 29, all
    // three points may spawn and the count ends at 32, above 30.
    EXPECT_EQ(living().size(), 32u);
    // The list is held in one local so that both iterators come from the same vector. New enemies
    // are added at the end, so the last three are the spawned ones.
    const std::vector<MapEnemy*> all = living();
    for (MapEnemy* e : std::vector<MapEnemy*>(all.end() - 3, all.end())) {
        const Vec2 p = e->transform().position().xy();
        // The points stand at x = 1, 2 and 3, and each spawns within 0.3 of itself, which gives
        // 0.7 to 3.3 overall.
        EXPECT_GE(p.x, 0.7f);
        EXPECT_LE(p.x, 3.3f);
        EXPECT_NEAR(p.y, 0, 0.3f) << "within a spawn point's box";
    }
}

TEST_F(WorldMapVisit, OnlySpawnPointsNearerThanTwentyUnitsSpawn) {
    MapScene& s = enter();
    const Vec2 foot = player().getFootPos();
    struct Case {
        float distance;
        bool spawns;
    };
    // The comparison is strict: exactly 20 units is too far, while 19.99 is near enough.
    for (const Case c : {Case{20.0f, false}, Case{19.99f, true}}) {
        SCOPED_TRACE(c.distance);
        s.clearEnemies();
        s.mapEnemies.clear();
        // Only the first point stands at the tested distance; the others are moved 100 units away.
        // A chance of 100 removes the luck, so distance alone decides.
        for (size_t i = 0; i < s.spawnLayer->childCount(); ++i) {
            GameObject& p = s.spawnLayer->childAt(i)->gameObject();
            p.get<MapEnemySpawnPoint>()->chanceNum = 100;
            p.transform().setPosition({foot.x, foot.y + (i == 0 ? c.distance : 100.0f), 0});
        }
        // Adding the offset to the foot position could round it. Exact equality is required here,
        // since a tiny error at 20.0 would test the wrong side of the limit.
        ASSERT_EQ((s.spawnLayer->childAt(0)->position().xy() - foot).length(), c.distance);
        s.attemptGenerateEnemies();
        EXPECT_EQ(living().size(), c.spawns ? 1u : 0u);
    }
}

// Leaving records where each enemy stands, and returning makes new enemies there in the same
// order. The records and lifetimes are new, so enemies close to expiring get a full life again.
TEST_F(WorldMapVisit, ReturningRestoresEachEnemyWhereItWasWithAFreshLife) {
    enter();
    for (int i = 0; i < 12; ++i) scene->createEnemy({float(i), 1}, false);
    std::vector<std::string> oldGuids;
    for (MapEnemy* e : living()) {
        oldGuids.push_back(e->getGuid());
        e->data->life = 2;  // nearly run out
    }
    // Number 4 was created at (4, 1), so finding it at (7.5, 3) later shows that its last position
    // was kept, not its first.
    living()[4]->transform().setPosition({7.5f, 3, 0});  // it wandered
    leave();

    enter();
    ASSERT_EQ(living().size(), 12u);
    for (MapEnemy* e : living()) {
        EXPECT_GE(e->data->life, 17);
        EXPECT_LE(e->data->life, 23);
        // The full lifetime is reset together with the remaining life, so the two start equal.
        EXPECT_EQ(e->lifeTime, e->data->life);
        EXPECT_EQ(std::count(oldGuids.begin(), oldGuids.end(), e->getGuid()), 0) << "a new record";
    }
    EXPECT_FLOAT_EQ(living()[4]->transform().position().x, 7.5f);
    EXPECT_FLOAT_EQ(living()[4]->transform().position().y, 3);
}

// A ghost's record outlives the visit and its status decides the return. A dying ghost is shown
// once more, unlisted, while it fades, and its record moves on to Death.
TEST_F(WorldMapVisit, AGhostThatWonComesBackAndABeatenOneDissolvesForGood) {
    enter();
    scene->createGhost({1, 1}, "won-ghost", 5);
    scene->createGhost({2, 1}, "beaten-ghost", 8);
    leave();
    // The battle against the second was won by the player.
    TempData::Instance()->enemyDic.find("beaten-ghost")->second->status = EnemyData::Status::Dying;

    enter();
    ASSERT_EQ(living().size(), 1u);
    EXPECT_EQ(living()[0]->getGuid(), "won-ghost");
    EXPECT_EQ(living()[0]->data->level, 5);
    // The record becomes Death on entry, before the fade has ended. Leaving halfway through would
    // therefore not bring the ghost back.
    EXPECT_EQ(TempData::Instance()->enemyDic.find("beaten-ghost")->second->status, EnemyData::Status::Death);
    EXPECT_EQ(heard("death/death_ghost_sound"), 1);
    app.advance(3.1);
    // The layer is counted here because the list already left out the beaten ghost while its
    // object was still fading.
    EXPECT_EQ(inLayer<Ghost>().size(), 1u) << "the beaten one faded out over 3 s";
    leave();

    enter();
    ASSERT_EQ(living().size(), 1u) << "the dead ghost never returns";
    EXPECT_EQ(living()[0]->getGuid(), "won-ghost");
}

TEST_F(WorldMapVisit, AGhostOnAWorldMapOutlivesTenTicks) {
    MapScene& s = enter();
    s.createGhost({1, 1}, "ghost-guid", 3);
    s.createEnemy({2, 1}, false);
    // Ten ticks stay below the shortest roaming life of 17, so the enemy must still be there with
    // exactly ten less. The ghost's life of -1 is not counted down at all.
    for (int i = 0; i < 10; ++i) s.tick();
    // Removal follows a tick with a delay, so this wait gives a ghost wrongly expired by the ticks
    // time to disappear.
    app.advance(0.5);
    ASSERT_EQ(living().size(), 2u);
    EXPECT_EQ(living()[0]->data->life, -1);
    EXPECT_FALSE(living()[0]->gameObject().goingAway());
    EXPECT_EQ(living()[1]->data->life, living()[1]->lifeTime - 10) << "the roaming enemy counted down beside it";
}

namespace {
// What one battle entry leaves in the hand-over state.
struct HandOver {
    // The table below fills these by position, so the order matters: guid, level, temporary, epic,
    // ghost, bandit, type. Swapping two of the flags would still compile.
    std::string guid;
    int level;
    bool temp, epic, ghost, bandit;
    MonsterType type;
};
// Copies the fields out of TempData, with a missing guid read as an empty string, so that cases
// without an opponent can be compared too.
HandOver handOver() {
    TempData* td = TempData::Instance();
    return {td->fightingNpcGuid.value_or(""), td->fightingNpcLevel, td->bFightingTempNpc, td->bMeetEpicEnemy,
            td->bFightingGhost, td->bFightingBandit, td->meetEnemyType};
}
}  // namespace

// Each case starts from cleared fields and a new visit, starts one kind of battle and compares all
// seven fields. This catches both a value not written and one written by the wrong route.
TEST_F(WorldMapVisit, EachWayIntoABattleWritesItsOwnHandOverFields) {
    struct Case {
        const char* what;
        // Starts the battle; the enemy or character it used, when it still counts.
        std::function<void(MapScene&)> start;
        HandOver want;
        // Each round begins with one roaming enemy. One means that it was left alone, zero that it
        // fought and was dropped, and two that a ghost is listed beside it.
        size_t enemiesAfter;
        // Calling fight() on a character counts as an attack by the player; being walked into by
        // an enemy character does not.
        int attackCount;
    };
    // Every field that can be handed over gets a value different from the cleared state, so one
    // that is not passed on shows up in the comparison.
    auto character = [](MapScene& s, bool enemy, const char* kind = "Villager") -> Character& {
        GameObject* g = WorldMapVisit::copyOf(kind, s.characterLayer.get());
        Character& c = *g->get<Character>();
        c.guid = "0123456789abcdef0123456789abcdef";
        c.level = 12;
        c.bTempObject = true;
        c.bIsEpic = true;
        c.monsterType = MonsterType::Treant;
        c.bEnemy = enemy;
        return c;
    };
    const Case cases[] = {
        {"a random encounter", [](MapScene& s) {
             s.bEnemyTriggerable = true;
             s.player->attemptTriggerEenmy(100);
         },
         {"", 0, false, false, false, false, MonsterType::Unknown}, 1, 0},
        {"a roaming enemy", [](MapScene& s) { s.mapEnemies.back()->fight(); },
         {"", 0, false, false, false, false, MonsterType::Unknown}, 0, 0},
        {"a ghost", [](MapScene& s) { s.createGhost({1, 1}, "ghost-guid", 9, [](const GameObject* g) {
             // The callback is given a const object, so the cast is needed to call fight(). The
             // battle thus starts from within the ghost's creation.
             const_cast<GameObject*>(g)->get<Ghost>()->fight(); }); },
         {"ghost-guid", 9, false, false, true, false, MonsterType::Unknown}, 2, 0},
        {"a character", [&](MapScene& s) { character(s, false).fight(); },
         {"0123456789abcdef0123456789abcdef", 12, true, true, false, false, MonsterType::Treant}, 1, 1},
        {"an enemy character walked into", [&](MapScene& s) { character(s, true).onVolumeEnter(*s.player->gameObject().get<BoxVolume>()); },
         {"0123456789abcdef0123456789abcdef", 12, true, true, false, false, MonsterType::Treant}, 1, 0},
        {"a bandit at a boss", [&](MapScene& s) { character(s, false, "Bandit").fight(); },
         {"0123456789abcdef0123456789abcdef", 12, true, true, false, true, MonsterType::Treant}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The opponent's fields outlive a reset (the battle clears them): cleared as a battle does.
        TempData* td = TempData::Instance();
        td->fightingNpcGuid.reset();
        td->fightingNpcLevel = 0;
        td->bFightingTempNpc = td->bMeetEpicEnemy = td->bFightingGhost = td->bFightingBandit = false;
        td->meetEnemyType = MonsterType::Unknown;
        // Enemies recorded on the previous visit would be restored on entry and upset the count of
        // one that each case starts from.
        td->sceneEnemies.clear();
        MapScene& s = enter();
        s.createEnemy({4, 4}, false);
        // The statistic carries over from case to case, so only its growth during this battle is
        // compared.
        const int attacks = GameData::Instance->getStatisticsData(Const::StatisticsType::ATTACK_NPC_COUNT);
        c.start(s);
        const HandOver h = handOver();
        EXPECT_EQ(h.guid, c.want.guid);
        EXPECT_EQ(h.level, c.want.level);
        EXPECT_EQ(h.temp, c.want.temp);
        EXPECT_EQ(h.epic, c.want.epic);
        EXPECT_EQ(h.ghost, c.want.ghost);
        EXPECT_EQ(h.bandit, c.want.bandit);
        EXPECT_EQ(h.type, c.want.type);
        EXPECT_TRUE(s.isPaused() && s.isLeaving()) << "the scene's encounter started";
        EXPECT_EQ(living().size(), c.enemiesAfter);
        EXPECT_EQ(GameData::Instance->getStatisticsData(Const::StatisticsType::ATTACK_NPC_COUNT) - attacks, c.attackCount);
        // Characters other than the player must know that the scene is being left, whichever way
        // the battle began. The player is skipped because it is found as a Character too.
        for (Character* ch : findAll<Character>())
            if (ch != s.player.get()) {
                EXPECT_TRUE(ch->bLeavingScene);
            }
        // Leaving ends the visit, so the next case enters a scene that is neither paused nor
        // already being left.
        leave();
    }
}
