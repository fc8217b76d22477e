// The battle scene: its board queries, the enemies of a wave by the fight's description, the start
// cells, friends and illusions, the countdown to the next wave and the turn flow on the stubbed
// actions, and the developers' hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "game/progression/Quest.hpp"
#include "game/util/MyUtilsDisplay.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/TempData.hpp"
#include "game/model/Magic.hpp"
#include "game/model/Skill.hpp"
#include "game/model/Talent.hpp"
#include "game/town/City.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"
#include "tests/game/world/HomeTestSupport.hpp"

using battle_test::BattleFixture;

namespace {

// A battle fixture whose actors also stand in the scene's side lists.
struct SideFixture : BattleFixture {
    // Places an actor through the base fixture and then registers it in the list of its side. The
    // scene's side queries read these lists, and their order matters: ties between targets go to
    // the actor joined earlier.
    MonsterSprite* join(int cell, bool enemy, MonsterKind kind = MonsterKind::Normal) {
        MonsterSprite* ms = place(cell, enemy, kind);
        (enemy ? bs->enemies : bs->monsters).emplace_back(ms);
        return ms;
    }
    // Gives a test a second empty board within the same scene. The actors are removed while the
    // lists still name them. Then the lists are emptied and the grids reset, so that no cell still
    // counts as occupied when the next actors are joined, and one step is run before the caller
    // goes on.
    void clearSides() {
        for (MonsterSprite* ms : bs->getMonsters()) ms->removeSelf(0);
        for (MonsterSprite* ms : bs->getEnemies()) ms->removeSelf(0);
        bs->monsters.clear();
        bs->enemies.clear();
        bs->resetAllGrids(true);
        app.step();
    }
};

// GoogleTest builds a new fixture object for each TEST_F, so actors joined in one test do not
// reach the next. Repeats inside one test have to call clearSides themselves.
class BattleQueriesTest : public ::testing::Test, public SideFixture {};
class EnemyTables : public ::testing::Test, public SideFixture {};
class Placement : public ::testing::Test, public SideFixture {};

}  // namespace

// ---- queries

TEST_F(BattleQueriesTest, ChaosSwapsTheSidesAndTheMonsterIsNeverInEither) {
    // Three in a line in row 2: b stands right beside a, and e is two columns from a. The Chaos
    // checks below rely on this, since b is then both the hostile and the adjacent one.
    MonsterSprite* a = join(cellOf(2, 2), false);
    MonsterSprite* b = join(cellOf(2, 3), false);
    MonsterSprite* e = join(cellOf(2, 4), true);
    EXPECT_EQ(bs->getHostileTargets(a), (std::vector<MonsterSprite*>{e}));
    // With true as the second argument the asker is left out of its own friends, with false it is
    // listed too.
    EXPECT_EQ(bs->getFriends(a, true), (std::vector<MonsterSprite*>{b}));
    EXPECT_EQ(bs->getFriends(a, false), (std::vector<MonsterSprite*>{a, b}));
    // Rows and columns of the own side, Chaos or not.
    EXPECT_EQ(bs->getSameRowMonsters(a), (std::vector<MonsterSprite*>{a, b}));
    // Only a itself is found, because b is in column 3 and e in column 4.
    EXPECT_EQ(bs->getSameColMonsters(a), (std::vector<MonsterSprite*>{a}));
    auto chaos = std::make_shared<Effect>();
    chaos->type = Effect::Type::Chaos;
    a->effectList.push_back(chaos);
    // The effect alone turns the answer round. Neither the side lists nor a's own side flag were
    // touched, so the queries must look at the effect list on each call.
    EXPECT_EQ(bs->getHostileTargets(a), (std::vector<MonsterSprite*>{b}));
    EXPECT_EQ(bs->getFriends(a, true), (std::vector<MonsterSprite*>{e}));
    EXPECT_EQ(bs->getNearbyHostileTargets(a, nullptr), (std::vector<MonsterSprite*>{b}));
    // A null reference monster is answered with an empty list and a log line, so callers get no
    // targets rather than a crash.
    EXPECT_TRUE(bs->getHostileTargets(nullptr).empty());
    EXPECT_TRUE(app.log().contains("refMonster is invalid!"));
}

TEST_F(BattleQueriesTest, AnEpicIsListedOncePerCellItTouchesAndTiesGoToTheFirst) {
    // The epic on 57 holds 50, 51, 56, 57 (rows 2 and 3, columns 8 and 9).
    MonsterSprite* epic = join(57, true, MonsterKind::Epic);
    MonsterSprite* m = join(cellOf(1, 8), false);  // above 50 and left of 55: touches 50 only
    EXPECT_EQ(bs->getNearbyMonsters(m, nullptr, true), (std::vector<MonsterSprite*>{epic}));
    // The epic lists each neighbour once per footprint cell it touches.
    MonsterSprite* n = join(cellOf(3, 7), false);  // left of 51 (row 3, col 8)
    MonsterSprite* o = join(cellOf(2, 7), false);  // left of 50 (row 2, col 8)
    // Seen from the epic, m touches 50, o touches 50 and n touches 51. Each touches one cell of
    // the footprint, which is why the three counts below are 1.
    std::vector<MonsterSprite*> around = bs->getNearbyMonsters(epic, nullptr, true);
    EXPECT_EQ(std::count(around.begin(), around.end(), n), 1);
    EXPECT_EQ(std::count(around.begin(), around.end(), o), 1);
    EXPECT_EQ(std::count(around.begin(), around.end(), m), 1);
    // Not made unique: the epic finds itself through its own four cells, two neighbours each.
    std::vector<BattlefieldObject*> objs = bs->getNearbyObjects(epic);
    EXPECT_EQ(std::count(objs.begin(), objs.end(), static_cast<BattlefieldObject*>(epic)), 8);
    // Within a range every cell counts: the epic stands on four cells, two of them within 2 of m.
    std::vector<MonsterSprite*> within = bs->getHostileTargetsWithin(m, 2, nullptr);
    EXPECT_GE(std::count(within.begin(), within.end(), epic), 2);
    // Ties: two hostiles at the same distance, the first in side-list order wins.
    MonsterSprite* e1 = join(cellOf(0, 4), true);
    // r stands in row 1 of column 4, e1 in row 0 and e2 in row 2 of the same column, so both are
    // one cell away and only the list order can decide.
    MonsterSprite* e2 = join(cellOf(2, 4), true);
    MonsterSprite* r = join(cellOf(1, 4), false);
    EXPECT_EQ(bs->getClosestHostileTarget(r, false), e1);
    // Index 1 is e1 because the epic was joined first and holds index 0. The sprite itself stays
    // on its cell; leaving the list is enough to drop it from the hostile search.
    bs->enemies.erase(bs->enemies.begin() + 1);  // e1 out of the list
    EXPECT_EQ(bs->getClosestHostileTarget(r, false), e2);
    // The ally's concentrated attack: the hostile with most of our living monsters next to it.
    EXPECT_EQ(bs->getAllyNearbyAttackableHostileTarget(r, nullptr), e2);
}

TEST_F(BattleQueriesTest, IllusionsAreNeverFriendsButStillHostiles) {
    MonsterSprite* a = join(cellOf(2, 2), false);
    // The illusion on a's own side is adjacent to a, so the empty results below come from bFake
    // and not from the distance.
    MonsterSprite* fake = join(cellOf(2, 3), false);
    fake->bFake = true;
    MonsterSprite* enemyFake = join(cellOf(1, 2), true);
    enemyFake->bFake = true;
    EXPECT_TRUE(bs->getNearbyFriends(a, nullptr).empty());
    EXPECT_TRUE(bs->getFriendsWithin(a, 3, nullptr).empty());
    EXPECT_EQ(bs->getNearbyHostileTargets(a, nullptr), (std::vector<MonsterSprite*>{enemyFake}));
    // An enemy illusion remains a valid attack target, so a change that filters bFake out of the
    // friend queries must leave the hostile queries alone.
    EXPECT_EQ(bs->getAttackableHostileTargetsWithin(a, 1, nullptr), (std::vector<MonsterSprite*>{enemyFake}));
}

TEST_F(BattleQueriesTest, TombsBySideAndTheCellQueriesNoneCases) {
    MonsterSprite* r = join(cellOf(2, 2), true);
    MonsterSprite* tombMine = join(cellOf(2, 3), false);
    MonsterSprite* tombTheirs = join(cellOf(3, 2), true);
    // A tomb is a monster with 0 HP that still stands on its cell; no separate object is made for
    // it.
    tombMine->dataobj->hp = 0;
    tombTheirs->dataobj->hp = 0;
    // The number picks the side. With r on the enemy side, 1 finds the tomb of the player's side,
    // 2 the tomb of the enemy's side, and 0 further down takes both.
    EXPECT_EQ(bs->getNearbyTombs(r, 1), (std::vector<MonsterSprite*>{tombMine}));
    EXPECT_EQ(bs->getNearbyTombs(r, 2), (std::vector<MonsterSprite*>{tombTheirs}));
    EXPECT_EQ(bs->getTombsWithin(r, 2, 0).size(), 2u);

    // The frontmost column: nothing further forward.
    clearSides();
    // Column 9 is the last one and the player's side moves towards higher columns, so even three
    // steps lead nowhere. The answer is null, which callers have to handle.
    MonsterSprite* front = join(cellOf(0, 9), false);
    front->steps = 3;
    EXPECT_EQ(bs->getFrontestMovableGrid(front), nullptr);
    // One step searches none for the further cell.
    MonsterSprite* one = join(cellOf(3, 3), false);
    one->steps = 1;
    EXPECT_EQ(bs->getFurtherMovableGrid(one), nullptr);
    // Hostiles out of reach: no cell next to an enemy.
    join(cellOf(3, 9), true);
    // From column 3, two steps reach column 5 at most, while the nearest cell beside the enemy is
    // in column 8.
    EXPECT_EQ(bs->getClosestGridForAttack(one, 2), nullptr);
    // Five steps are exactly enough: from row 3, column 3 to row 3, column 8, the cell just in
    // front of the enemy in column 9.
    MyGrid* g = bs->getClosestGridForAttack(one, 5);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isNearbyEnemy());
    EXPECT_EQ(bs->getFrontestMovableGrid(one)->col, 4);
}

// ---- enemies of a wave

TEST_F(EnemyTables, DifficultyCharactersTestingNewbieAndDevildom) {
    // One row of the table. The counts are inclusive bounds, and the level is that of grown
    // enemies, since babies are checked separately against level 1.
    struct Case {
        const char* what;
        int reputation;
        bool character;
        MapZoneType zone;
        bool testing;
        int minCount, maxCount, level;
        bool babiesAllowed;
    };
    const Case cases[] = {
        {"difficulty 0", 0, false, MapZoneType::Unknown, false, 2, 3, 1, true},
        {"difficulty 10", 10000, false, MapZoneType::Unknown, false, 9, 10, 10, true},
        {"a character of level 8", 0, true, MapZoneType::Unknown, false, 9, 9, 8, false},
        {"testing mode", 0, false, MapZoneType::Unknown, true, 2, 2, 1, true},
        {"newbie world", 0, false, MapZoneType::Newbie_World, false, 3, 3, 1, true},
        {"devildom", 0, false, MapZoneType::Maze_Devildom, false, 10, 10, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In these cases a thousand points of reputation make one step of difficulty, so 10000
        // stands for difficulty 10. The character's case keeps reputation 0 and still expects
        // level 8, so there the level comes from the character.
        GameData::Instance->reputation = c.reputation;
        TempData* td = TempData::Instance();
        td->fightingNpcLevel = c.character ? 8 : 0;
        bs->bFightingNPC = c.character;
        // All the flags are written anew for each case, so a zone or the testing mode of the case
        // before cannot leak into the next one. They are set on the scene directly because it is
        // already loaded.
        bs->bInNewbieWorld = c.zone == MapZoneType::Newbie_World;
        bs->bInDevildom = c.zone == MapZoneType::Maze_Devildom;
        bs->bTesting = c.testing;
        bs->currArea = MapAreaType::Earth_1;
        // The number of enemies and the babies among them are drawn at random, so the bounds are
        // checked on eight fixed seeds. The seed is streamed into the count failures to make them
        // repeatable.
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            eng::Random::seed(seed);
            clearSides();
            // The wave number raises the count from the second wave on, so it is put back to 1
            // before each draw.
            bs->battleWave = 1;
            // Passing 0 leaves the number to the scene; a positive argument is used as the base
            // number instead.
            bs->createEnemies(0);
            const std::vector<MonsterSprite*> e = bs->getEnemies();
            EXPECT_GE(int(e.size()), c.minCount) << seed;
            EXPECT_LE(int(e.size()), c.maxCount) << seed;
            for (MonsterSprite* ms : e) {
                // Babies stay at level 1 whatever the difficulty, and a fight against a character
                // must not contain any.
                if (ms->isBaby()) {
                    EXPECT_TRUE(c.babiesAllowed);
                    EXPECT_EQ(ms->dataobj->level, 1);
                } else {
                    EXPECT_EQ(ms->dataobj->level, c.level);
                }
                if (c.zone == MapZoneType::Newbie_World) {
                    EXPECT_EQ(ms->dataobj->type, MonsterType::Goblin);
                }
                // Cells are numbered down the columns, six to a column, so 48 is row 0 of column
                // 8. Enemies start in the last two columns.
                EXPECT_GE(ms->currPosIndex, 48);
            }
        }
    }
}

TEST_F(EnemyTables, SurvivorsCountAgainstALaterWaveAndTheEncounterFieldsAreUsedOnce) {
    GameData::Instance->reputation = 0;
    bs->bTesting = false;
    bs->currArea = MapAreaType::Earth_1;
    // These two stand for the survivors of an earlier wave. They must be in the enemies list,
    // since they are subtracted from the number of the new wave.
    join(cellOf(0, 8), true);
    join(cellOf(1, 8), true);
    bs->battleWave = 3;
    // The number plus the waves gone by less the survivors: 4 + 3 - 1 - 2.
    EXPECT_EQ(bs->createEnemies(4).size(), 4u);

    clearSides();
    TempData* td = TempData::Instance();
    td->meetEnemyNumber = 5;
    td->meetEnemyLevel = 7;
    td->meetEnemyType = MonsterType::Troll;
    // Back to the first wave on an emptied board, so the encounter's 5 is neither raised by past
    // waves nor lowered by survivors.
    bs->battleWave = 1;
    const std::vector<MonsterSprite*> made = bs->createEnemies(0);
    EXPECT_EQ(made.size(), 5u);
    for (MonsterSprite* ms : made) {
        EXPECT_EQ(ms->dataobj->type, MonsterType::Troll);
        if (!ms->isBaby()) {
            EXPECT_EQ(ms->dataobj->level, 7);
        }
    }
    // The number and the type are consumed by the call. If they stayed set, a later wave would be
    // built from the same encounter again.
    EXPECT_EQ(td->meetEnemyNumber, 0);
    EXPECT_EQ(td->meetEnemyType, MonsterType::Unknown);
    EXPECT_EQ(td->meetEnemyLevel, 7);  // the level is not cleared here
}

TEST_F(EnemyTables, AnEpicEncounterPutsOneEpicOn57WithBossMusicAndNoSecondWave) {
    TempData::Instance()->bMeetEpicEnemy = true;
    bs->battleWave = 1;
    // Called instead of createEnemies because this is the step that reads bMeetEpicEnemy, places
    // the epic, sets the countdown and clears the flag.
    bs->decideEnemies();
    const std::vector<MonsterSprite*> e = bs->getEnemies();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(e[0]->isEpic());
    EXPECT_EQ(e[0]->currPosIndex, 57);
    // The footprint reaches from the epic's own cell one row up and one column back: 57 - 1 = 56,
    // 57 - 6 = 51 and 57 - 7 = 50. A set is compared, so the order of the occupied grids does not
    // matter.
    std::set<int> cells;
    for (MyGrid* g : e[0]->tmpOccupiedGrids) cells.insert(g->index());
    EXPECT_EQ(cells, (std::set<int>{50, 51, 56, 57}));
    // With a countdown of 1000 rounds no further wave arrives within a normal battle. Quest fights
    // use the same value.
    EXPECT_EQ(bs->remainRounds, 1000);
    EXPECT_FALSE(TempData::Instance()->bMeetEpicEnemy);
    EXPECT_EQ(SoundManager::getCurrBgmName().value_or(""), "bgm_battle_boss");
}

TEST_F(EnemyTables, AnEmptyQuestListAndAnAreaWithoutSpeciesMakeNoEnemyAndNoError) {
    // Nothing has filled the list of coming monsters here, so the call reports that in the log and
    // returns an empty list.
    EXPECT_TRUE(bs->createComingEnemies().empty());
    EXPECT_TRUE(app.log().contains("coming monsters data is empty!"));
    bs->bTesting = false;
    bs->currArea = MapAreaType::Unknown;  // no species
    bs->battleWave = 1;
    // Three enemies are asked for, but an area without species leaves the type at Unknown. The
    // wave then comes out empty and the side list is not touched.
    EXPECT_TRUE(bs->createEnemies(3).empty());
    EXPECT_TRUE(bs->getEnemies().empty());
    EXPECT_TRUE(app.log().contains("chosenType: Unknown"));
}

TEST(BattleArea, ATownZoneGivesItsCitysAreaAndNoneGivesTestingMode) {
    {
        eng::TestApp app;
        // The zone is set before the scene is loaded, because the scene derives its area and its
        // testing mode from it while starting.
        TempData::Instance()->currZone = MapZoneType::City_1;
        app.loadScene("BattleScene");
        app.step(2);
        CityPtr city = GameData::Instance->getCity(MapZoneType::City_1);
        ASSERT_TRUE(city);
        ASSERT_NE(city->belongArea, MapAreaType::Unknown);
        EXPECT_EQ(BattleScene::Instance->currArea, city->belongArea);
        EXPECT_FALSE(BattleScene::Instance->bTesting);
    }
    // The inner block has ended the first application before this one starts. No zone is set this
    // time, which leads the scene into testing mode.
    eng::TestApp app;
    app.loadScene("BattleScene");
    app.step(2);
    EXPECT_TRUE(BattleScene::Instance->bTesting);
    EXPECT_TRUE(app.log().contains("area is unknown, so it's testing mode."));
}

// ---- start cells, friends and illusions

TEST_F(Placement, KeptCellsLeaveTheFreeOnesAndTwoEqualKeptCellsNeverShare) {
    // The free cells are shuffled, so a clash between a kept cell and a drawn one shows only on
    // some seeds. Ten seeds are tried.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        clearSides();
        std::vector<MonsterPtr> list;
        for (int i = 0; i < 4; ++i) list.push_back(Monster::getInstance(MonsterType::Treant, 3));
        // One kept cell equal to what the shuffle may hand out first.
        list[0]->tmpStandPosIndex = 5;
        // Two monsters that both kept cell 3.
        list[1]->tmpStandPosIndex = 3;
        // The earlier monster in the list wins the shared cell: list[1] stays on 3 and list[2] is
        // given another free one. list[3] keeps nothing and also takes a free cell.
        list[2]->tmpStandPosIndex = 3;
        bs->decideMonstersPosIndex(list, false);
        std::set<int> cells;
        for (const MonsterPtr& m : list) {
            EXPECT_GE(m->tmpStandPosIndex, 0);
            // The player's side starts on cells 0 to 11, the first two columns of six.
            EXPECT_LT(m->tmpStandPosIndex, 12);
            cells.insert(m->tmpStandPosIndex);
        }
        // Four different cells for four monsters prove that no cell was given out twice.
        EXPECT_EQ(cells.size(), 4u) << seed;
        EXPECT_EQ(list[0]->tmpStandPosIndex, 5);
        EXPECT_EQ(list[1]->tmpStandPosIndex, 3);
        EXPECT_EQ(bs->generateMonsterSprites(list, false, false).size(), 4u);
    }
}

TEST_F(Placement, TheSurplusIsLeftOutAndTheTeamSlidesInTwoUnitsOverASecond) {
    std::vector<MonsterPtr> list;
    // One more than the twelve start cells, so the last monster ends with index -1 and
    // generateMonsterSprites has to skip it.
    for (int i = 0; i < 13; ++i) list.push_back(Monster::getInstance(MonsterType::Treant, 3));
    MonsterPtr dead = Monster::getInstance(MonsterType::Treant, 3);
    dead->hp = 0;
    bs->decideMonstersPosIndex(list, false);
    EXPECT_TRUE(app.log().contains("there is no available pos index"));
    // Added after the cells were decided, so it takes no part in the shortage. The 14 entries give
    // 12 sprites: one is dropped for its missing cell and one for its zero HP.
    list.push_back(dead);
    const std::vector<MonsterSprite*> made = bs->generateMonsterSprites(list, false, true);
    EXPECT_EQ(made.size(), 12u);
    EXPECT_TRUE(app.log().contains("index exceed grids count! index: -1"));
    EXPECT_TRUE(app.log().contains("this monster's HP is zero. "));
    MonsterSprite* ms = made.front();
    const float target = bs->getGrid(ms->currPosIndex)->getMonsterStandPosition().x;
    // The last argument of generateMonsterSprites asks for the slide, which begins two units to
    // the left of the stand position.
    EXPECT_NEAR(ms->transform().position().x, target - 2.0f, 1e-4);
    app.advance(0.5);
    // Half of the second has passed, so half of the two units remains. The tolerance of 0.06 units
    // equals 0.03 s of movement at two units a second.
    EXPECT_NEAR(ms->transform().position().x, target - 1.0f, 0.06);
    app.advance(0.6);
    // After 1.1 s the slide is over and the actor must stand on its place exactly, without
    // overshooting.
    EXPECT_NEAR(ms->transform().position().x, target, 1e-4);
}

TEST_F(Placement, FriendsAreSummonedOnAFreeStartCellAndNoneWithoutOne) {
    MonsterSprite* caster = join(cellOf(2, 3), false);
    // The cell -1 lets the scene choose a free start cell. The caster stands on cell 20, outside
    // the start columns, so it does not take one of the twelve.
    MonsterSprite* f = bs->createFriend(caster, MonsterType::Treant, 4, -1);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->bSummoned);
    EXPECT_EQ(f->summoner.get(), caster);
    EXPECT_LT(f->currPosIndex, 12);
    ASSERT_NE(f->iconSummoned.get(), nullptr);
    EXPECT_TRUE(f->iconSummoned->gameObject().activeSelf());
    for (int cell = 0; cell < 12; ++cell)
        if (!bs->getGrid(cell)->isOccupied()) join(cell, false);
    // The size is kept to show that a refused summoning adds nothing to the side list.
    const size_t before = bs->getMonsters().size();
    EXPECT_EQ(bs->createFriend(caster, MonsterType::Treant, 4, -1), nullptr);
    EXPECT_EQ(bs->getMonsters().size(), before);
    // An area without species: the factory refuses and nothing is fed.
    EXPECT_EQ(bs->createFriend(caster, MonsterType::Unknown, 4, 30), nullptr);
}

TEST_F(Placement, IllusionsCopyThePotentialsCarryNoAbilitiesAndLiveWithAtLeastOneHp) {
    struct Case {
        bool enemy;
        int casterHp;
        float factor;
        int hp;
        float opacity;
    };
    // The HP is the caster's HP times the factor, with a floor of 1: 40 * 0.5 gives 20, while 1 *
    // 0.5 would fall below one and is raised to 1. Illusions of the player's side are drawn at
    // opacity 0.4, those of the enemy fully opaque.
    for (const Case& c : {Case{false, 1, 0.5f, 1, 0.4f}, Case{true, 40, 0.5f, 20, 1.0f}}) {
        SCOPED_TRACE(c.enemy);
        clearSides();
        MonsterSprite* caster = join(cellOf(2, 4), c.enemy);
        caster->dataobj->hp = c.casterHp;
        const std::vector<MonsterSprite*> made = bs->createIllusions(caster, 2, c.factor);
        ASSERT_EQ(made.size(), 2u);
        app.advance(2.1);
        for (MonsterSprite* ms : made) {
            EXPECT_TRUE(ms->bFake);
            EXPECT_TRUE(ms->bSummoned);
            EXPECT_EQ(ms->bEnemy, c.enemy);
            EXPECT_EQ(ms->dataobj->pCon, caster->dataobj->pCon);
            EXPECT_EQ(ms->dataobj->pLuk, caster->dataobj->pLuk);
            // An illusion takes over the potentials but neither skills nor magics, even if its
            // caster has them.
            EXPECT_TRUE(ms->dataobj->skills.empty());
            EXPECT_TRUE(ms->dataobj->magics.empty());
            EXPECT_EQ(ms->getHp(), c.hp);
            EXPECT_TRUE(ms->isAlive());
            EXPECT_LE(caster->getDistanceBetween(ms), 2);
            ASSERT_NE(ms->sr.get(), nullptr);
            EXPECT_NEAR(ms->sr->color.a, c.opacity, 1e-3);
        }
    }
}

// ---- countdown and turn flow

namespace {

// A battle with a saved team of two, started by the scene itself, on the stubbed actions.
struct RunningBattle {
    eng::TestApp app;
    BattleScene* bs = nullptr;
    // The steps depend on each other. The presentation switch is static and must be set before the
    // scene is built, the team is added after the home scene has loaded the saved state, and the
    // zone is set before the battle scene reads it. The switch outlives this object, so a test
    // that turns it off has to turn it on again.
    explicit RunningBattle(int reputation = 0, bool presentation = true) {
        BattleScene::setPresentationEnabled(presentation);
        // The saved state comes with the first scene.
        homeSeenBefore();
        app.loadScene("HomeScene");
        app.step();
        GameData::Instance->reputation = reputation;
        for (int i = 0; i < 2; ++i) {
            MonsterPtr m = Monster::getInstance(MonsterType::Treant, 3);
            m->status = MonsterStatus::Active;
            GameData::Instance->monsters.push_back(m);
        }
        // A battle away from the towns (the home stands in the town stayed in).
        TempData::Instance()->currZone = MapZoneType::Unknown;
        app.loadScene("BattleScene");
        app.step();
        // Taken after the load and a step, when the instance is that of the new battle scene.
        bs = BattleScene::Instance;
        // The player's side plays by itself here.
        bs->bEnableAI = true;
    }
    float opacity(const eng::GameObject* g) { return MyUtils::getOpacity(const_cast<eng::GameObject*>(g)); }
};

}  // namespace

TEST(BattleCountdown, NewcomersDifficultyAndFightsWithoutASecondWave) {
    RunningBattle b;
    // A newcomer: 30 at the reset, 29 shown in round 1.
    ASSERT_TRUE(b.app.runUntil([&] { return b.bs->rounds == 1; }, 2.0));
    EXPECT_EQ(b.bs->remainRounds, 29);
    EXPECT_EQ(MyUtils::getTextFromComponent(b.bs->lblRemainRound->get<eng::Text>()).value_or(""), "29");
    // Difficulty 4, no newcomer: 19 to 22 rounds a wave.
    GameData::Instance->reputation = 4000;
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        eng::Random::seed(seed);
        b.bs->resetRemainRounds(0);
        seen.insert(b.bs->remainRounds);
    }
    // The set must equal the whole range, so the forty seeds have to reach both ends, 19 and 22,
    // and may not go beyond them.
    EXPECT_EQ(seen, (std::set<int>{19, 20, 21, 22}));
    // A quest fight: 1000.
    TempData::Instance()->battleTargetQuest = std::make_shared<Quest>();
    b.bs->resetRemainRounds(0);
    EXPECT_EQ(b.bs->remainRounds, 1000);
    // TempData is shared state, so the quest is taken out again once it has been checked.
    TempData::Instance()->battleTargetQuest.reset();
}

TEST(BattleCountdown, ANewcomerSeesWavesInRounds30And60) {
    RunningBattle b;
    ASSERT_TRUE(b.app.runUntil([&] { return b.bs->rounds == 1; }, 2.0));
    std::vector<int> waveRounds;
    int wave = b.bs->battleWave;
    // Rounds go by without their turns: each is started by hand.
    for (int r = 2; r <= 61; ++r) {
        // Stops the running turn first; otherwise its routines could start a round of their own
        // between two calls and shift the count.
        b.bs->stopAllRoutines();
        b.bs->processNextRound();
        // The countdown is 29 in round 1 and so reaches 0 in round 30. There the wave comes and
        // the count starts again from 30, which puts the next one in round 60. The loop runs to 61
        // to show that the round after brings none.
        if (b.bs->battleWave != wave) {
            waveRounds.push_back(b.bs->rounds);
            wave = b.bs->battleWave;
        }
    }
    EXPECT_EQ(waveRounds, (std::vector<int>{30, 60}));
}

TEST(BattleTurns, TheTurnLabelsTimingAndTheSideChangeAfterOneAndAHalfSeconds) {
    RunningBattle b;
    eng::GameObject* panel = b.bs->turnPanel.get();
    ASSERT_NE(panel, nullptr);
    // The text is a child with its own opacity: it reaches 1.0 while the panel behind it stops at
    // 0.6.
    eng::GameObject* text = &panel->transform().find("Text")->gameObject();
    b.bs->showTurnLabel(false, 1.5f, 0.6f);
    EXPECT_EQ(MyUtils::getTextFromComponent(text->get<eng::Text>()).value_or(""), "Enemy's Turn");
    b.app.advance(0.62);
    EXPECT_NEAR(b.opacity(panel), 0.6f, 0.02);
    EXPECT_NEAR(b.opacity(text), 1.0f, 0.02);
    // 0.62 + 0.56 = 1.18 s after the start, still before the fade-out.
    b.app.advance(0.56);
    EXPECT_NEAR(b.opacity(panel), 0.6f, 0.02);  // held
    // 1.18 + 0.36 = 1.54 s, just past the label's full 1.5 s, so the panel must have faded away.
    b.app.advance(0.36);
    EXPECT_NEAR(b.opacity(panel), 0.0f, 0.02);

    // The battle plays on with the auto battle on; the side change takes 1.5 s from its start.
    ASSERT_TRUE(b.app.runUntil([&] { return b.bs->rounds == 1; }, 2.0));
    // bAnimating marks the start of the side change, while bPlayerTurn still holds the old side.
    // The time between this moment and the flip of bPlayerTurn is what is measured.
    ASSERT_TRUE(b.app.runUntil([&] { return b.bs->bAnimating; }, 5.0));
    EXPECT_TRUE(b.bs->bPlayerTurn);
    const double start = eng::Time::time();
    ASSERT_TRUE(b.app.runUntil([&] { return !b.bs->bPlayerTurn; }, 3.0));
    EXPECT_NEAR(eng::Time::time() - start, 1.5, 0.03);
    // The enemy's side has then played too, and the new round begins with the player's turn again.
    ASSERT_TRUE(b.app.runUntil([&] { return b.bs->rounds == 2; }, 10.0));
    EXPECT_TRUE(b.bs->bPlayerTurn);
}

TEST(BattleTurns, ASecondRoutineStopsTheFirstAndAPauseStopsAfterTheCurrentMonster) {
    {
        RunningBattle b;
        ASSERT_TRUE(b.app.runUntil([&] { return b.bs->rounds == 1 && b.bs->bProcessingActions; }, 3.0));
        // While a monster acts, the next monster's routine of a second request replaces the first.
        b.bs->waitingActList->clear();
        b.bs->processNextMonsterAction();
        // The handle is copied because the second request stores a new routine in the same field.
        // The copy is what can still tell whether the first one was stopped.
        eng::RoutineHandle first = b.bs->processNextRoutine;
        EXPECT_TRUE(first.running());
        b.bs->processNextMonsterAction();
        EXPECT_FALSE(first.running());
        EXPECT_TRUE(b.bs->processNextRoutine.running());
    }

    // A pause: the monster acting ends its turn, the next does not start.
    RunningBattle c;
    ASSERT_TRUE(c.app.runUntil([&] { return c.bs->rounds == 1 && c.bs->bProcessingActions; }, 3.0));
    c.bs->bPaused = true;
    // Five seconds are ample for the acting monster to finish, yet the round and the side stay as
    // they were: the pause holds the battle between two monsters.
    c.app.advance(5.0);
    EXPECT_TRUE(c.app.log().contains("paused!!"));
    EXPECT_EQ(c.bs->rounds, 1);
    EXPECT_TRUE(c.bs->bPlayerTurn);
    EXPECT_FALSE(c.bs->bProcessingActions);
}

TEST(BattleTurns, AnAbsentActorInTheActionRoutineIsLoggedAndTheTurnMovesOn) {
    RunningBattle b;
    ASSERT_TRUE(b.app.runUntil([&] { return b.bs->rounds == 1; }, 2.0));
    b.bs->stopAllRoutines();
    // An empty queue is put in place, so that after the absent actor nobody is left to act and the
    // side change is the one possible next step.
    b.bs->waitingActList.emplace();
    b.bs->startRoutine(b.bs->processMonsterAction(nullptr));
    b.app.advance(0.7);
    EXPECT_TRUE(b.app.log().contains("ms is null or invalid!"));
    // The empty queue ends the side.
    ASSERT_TRUE(b.app.runUntil([&] { return b.bs->bAnimating; }, 1.0));
}

TEST(BattleTurns, PendingResurrectionsDeathRewardsLiftedEffectsAndTheEnd) {
    RunningBattle b;
    ASSERT_TRUE(b.app.runUntil([&] { return b.bs->rounds == 1; }, 2.0));
    b.bs->stopAllRoutines();
    std::vector<MonsterSprite*> enemies = b.bs->getEnemies();
    // Both enemies are needed by index below, so the test ends here if the wave has another size.
    ASSERT_EQ(enemies.size(), 2u);
    MonsterSprite* e1 = enemies[0];
    MonsterSprite* e2 = enemies[1];
    // A resurrection waiting for the enemy's side is started with the side change.
    e1->tmpResurrectHpPercent = 0.5f;
    // changeSide hands the turn to the other side, so it has to start from the player's turn to
    // reach the enemy's pending resurrections.
    b.bs->bPlayerTurn = true;
    b.bs->startRoutine(b.bs->changeSide());
    // Checked without advancing the clock: the resurrection starts in the part of changeSide that
    // runs at once, before its first wait.
    EXPECT_TRUE(e1->bResurrecting);
    // The pending percentage is cleared as soon as it is used, so a later side change does not
    // start the same resurrection again.
    EXPECT_EQ(e1->tmpResurrectHpPercent, 0);
    b.bs->stopAllRoutines();

    // Death rewards only for a first death.
    e1->dataobj->hp = 0;
    // Marks e1 as having died before, which is why onMonsterDead adds no money for it.
    e1->bEverDead = true;
    b.bs->onMonsterDead(e1);
    EXPECT_EQ(b.bs->rewardDic["money"], 0);
    // A resurrecting monster keeps its side alive, and the Hate the dead one cast is lifted.
    MonsterSprite* mine = b.bs->getMonsters().front();
    auto hate = std::make_shared<Effect>();
    hate->type = Effect::Type::Hate;
    hate->caster = e2;
    mine->effectList.push_back(hate);
    // e1 has 0 HP but is resurrecting, so the death of e2 leaves the enemy's side with someone who
    // counts and the battle goes on.
    e1->bResurrecting = true;
    e2->dataobj->hp = 0;
    b.bs->onMonsterDead(e2);
    // The sum is the reward of e2 alone, which also confirms that the earlier call for e1 added
    // nothing.
    EXPECT_EQ(b.bs->rewardDic["money"], e2->dataobj->getDeadReward());
    EXPECT_FALSE(b.bs->bEnding);
    EXPECT_TRUE(mine->effectList.empty());  // the Hate the dead one cast is gone
    // Only an enemy illusion left: the battle is won after a second.
    e1->bResurrecting = false;
    e2->bFake = true;
    // e2 now has HP again but is an illusion, and an illusion does not keep its side alive. With
    // e1 no longer resurrecting, the enemy's side counts as beaten.
    e2->dataobj->hp = 5;
    b.bs->onMonsterDead(e1);
    EXPECT_TRUE(b.bs->bEnding);
    b.app.advance(1.05);
    EXPECT_EQ(b.bs->battleResult, Const::BattleResult::Victory);
}

TEST(BattleHeadless, ASeededBattleLogsTheSameLinesWithTheDrawListOff) {
    // The set-up's shuffles draw from the seeded generator here, so that the two runs can agree.
    BattleScene::shuffleBytes = [](std::span<uint8_t> out) {
        // Each byte is the low eight bits of one draw, so the shuffles follow the seed and use up
        // the generator equally in both runs.
        for (uint8_t& b : out) b = uint8_t(eng::Random::next() & 0xff);
    };
    // Plays one battle for twelve seconds with drawing on or off. The log lines are copied out
    // because the application ends with the function, and drawing is turned on again for whatever
    // runs next.
    auto run = [](bool drawn) {
        eng::RenderSystem::setEnabled(drawn);
        RunningBattle b;
        b.app.advance(12.0);
        std::vector<std::string> lines;
        for (const auto& l : b.app.log().lines()) lines.push_back(l.text);
        eng::RenderSystem::setEnabled(true);
        return lines;
    };
    const std::vector<std::string> drawn = run(true);
    const std::vector<std::string> bare = run(false);
    // The hook is static, so it is emptied here to keep the seeded bytes out of other tests.
    BattleScene::shuffleBytes = {};
    // Guards the comparison below, since two empty logs would also be equal.
    EXPECT_GT(drawn.size(), 10u);  // a battle was played (its lines are few now the floating texts draw)
    EXPECT_EQ(drawn, bare);
}

TEST(BattleHeadless, WithoutThePresentationTheBattleKeepsItsScheduleAndShowsNothing) {
    // What the game does, second by second: rounds, side, and where each actor stands with its HP.
    struct Run {
        std::vector<std::string> trace;
        bool labelShown = false;
        int sceneSounds = 0;
    };
    auto run = [](bool presentation) {
        RunningBattle b(0, presentation);
        Run r;
        for (int s = 0; s < 12; ++s) {
            b.app.advance(1.0);
            // Each second becomes one text: the round and the side, such as 1P or 1E, then cell:HP
            // for each actor. The player's actors also carry their x position, so a slide that ran
            // differently without the presentation would show as a difference.
            std::string t = std::to_string(b.bs->rounds) + (b.bs->bPlayerTurn ? "P" : "E");
            for (MonsterSprite* ms : b.bs->getMonsters())
                t += " " + std::to_string(ms->currPosIndex) + ":" + std::to_string(ms->getHp()) + "@" +
                     std::to_string(ms->transform().position().x);
            for (MonsterSprite* ms : b.bs->getEnemies())
                t += " " + std::to_string(ms->currPosIndex) + ":" + std::to_string(ms->getHp());
            r.trace.push_back(t);
            // The panel is sampled once a second, and a single sighting in twelve seconds is
            // enough to set the flag.
            if (eng::GameObject* p = b.bs->turnPanel.get(); p && p->activeSelf()) r.labelShown = true;
        }
        // Read before the application goes away with the function. The two counts are summed
        // because the checks ask whether the scene made either sound.
        r.sceneSounds = b.app.audio().playCount("popup_sound") + b.app.audio().playCount("footstep_sound");
        // Restores the static switch, which would otherwise keep the presentation off for the
        // battles of later tests.
        BattleScene::setPresentationEnabled(true);
        return r;
    };
    const Run shown = run(true);
    const Run bare = run(false);
    EXPECT_EQ(shown.trace, bare.trace);
    // The shown run must really show and sound something; without that, the silence of the bare
    // run would prove nothing.
    EXPECT_TRUE(shown.labelShown);
    EXPECT_GT(shown.sceneSounds, 0);
    EXPECT_FALSE(bare.labelShown);
    EXPECT_EQ(bare.sceneSounds, 0);
}

// ---- developer hooks

TEST(BattleDeveloperHooks, TheHooksReplaceTheCurrentMonstersAbilitiesAndResetWithTwoBabies) {
    RunningBattle b;
    ASSERT_TRUE(b.app.runUntil([&] { return b.bs->rounds == 1; }, 2.0));
    ASSERT_FALSE(b.bs->getMonsters().empty());
    MonsterSprite* ms = b.bs->getMonsters().front();
    // The hooks work on the scene's current monster, so it is set by hand to an actor whose data
    // the checks below can look at.
    b.bs->currMonster = ms;
    Monster* m = ms->dataobj.get();
    // Pairs a hook, as a pointer to a member function, with its check. An ASSERT inside a check
    // leaves that check alone, so the cases after it still run.
    struct Case {
        const char* name;
        void (BattleScene::*hook)();
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"testing3 gives Nature_Force at level 1", &BattleScene::testing3,
         [&] {
             ASSERT_NE(m->talent, nullptr);
             EXPECT_EQ(m->talent->type, TalentType::Nature_Force);
             EXPECT_EQ(m->talent->level, 1);
             // The owner must point back to the monster that received the talent; the skill and
             // the magic below are held to the same rule.
             EXPECT_EQ(m->talent->owner, m);
         }},
        {"testing4 replaces the skills by Angel_Bless 5", &BattleScene::testing4,
         [&] {
             // Exactly one entry shows that the old skills were removed and the new one was not
             // merely added.
             ASSERT_EQ(m->skills.size(), 1u);
             EXPECT_EQ(m->skills[0]->type, SkillType::Angel_Bless);
             EXPECT_EQ(m->skills[0]->level, 5);
             EXPECT_EQ(m->skills[0]->owner, m);
         }},
        {"testing5 gives 999 MP and only Fireball", &BattleScene::testing5,
         [&] {
             EXPECT_EQ(m->mp, 999);
             ASSERT_EQ(m->magics.size(), 1u);
             EXPECT_EQ(m->magics[0]->type, MagicType::Fireball);
             EXPECT_EQ(m->magics[0]->owner, m);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (b.bs->*c.hook)();
        c.check();
    }

    // testing6: a new battle against two level 1 babies on the first two free cells of its list.
    b.bs->testing6();
    b.app.step();
    ASSERT_EQ(b.bs->getEnemies().size(), 2u);
    std::set<int> cells;
    for (MonsterSprite* e : b.bs->getEnemies()) {
        EXPECT_TRUE(e->dataobj->isBaby());
        EXPECT_EQ(e->dataobj->level, 1);
        cells.insert(e->currPosIndex);
    }
    // In columns of six, 19 and 20 are rows 1 and 2 of column 3, well ahead of the usual enemy
    // columns.
    EXPECT_EQ(cells, (std::set<int>{19, 20}));
    ASSERT_EQ(b.bs->getMonsters().size(), 2u);
    for (MonsterSprite* p : b.bs->getMonsters()) {
        // A monster without a talent is allowed, but a talent that is present must be at level 1.
        if (p->dataobj->talent) {
            EXPECT_EQ(p->dataobj->talent->level, 1);
        }
    }
    // Clears the shared list of coming monsters, so that the babies' fight is not carried over
    // into another battle.
    TempData::Instance()->comingMonsters.reset();
}
