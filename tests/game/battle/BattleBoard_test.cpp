// The battle board: the cell scheme and cell sets, placement of obstacles and pick-ups over many
// seeds, an obstacle's hit and destruction, the scattered damage numbers, and the reach search
// with its steps, flags and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/core/random.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderer.hpp"
#include "game/battle/BattleBoard.hpp"
#include "game/combat/TalentPerformer.hpp"
#include "game/model/Effect.hpp"
#include "game/model/Talent.hpp"
#include "game/util/FlyingText.hpp"
#include "game/util/MyUtilsResources.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"
#include "tests/game/model/AbilityTestSupport.hpp"

using battle_test::BattleFixture;
using Dir = CommonConst::Direction;

namespace {
// Keeps the order of the cells, so the comparisons below check the order in which a method gives
// them and not only which ones it gives.
std::vector<int> indices(const std::vector<MyGrid*>& cells) {
    std::vector<int> out;
    for (const MyGrid* g : cells) out.push_back(g->index());
    return out;
}
}  // namespace

TEST(BattleCells, IndexSchemeNeighboursAndSets) {
    BattleBoard b;
    EXPECT_EQ(BattleBoard::getAxisByIndex(57), (eng::Vec2{3, 9}));
    EXPECT_EQ(BattleBoard::getAxisByIndex(6), (eng::Vec2{0, 1}));
    // Fractions are cut off, not rounded: 3.9 is row 3 and 9.2 column 9, which gives 9 * 6 + 3 =
    // 57. Rounding would give row 4 and cell 58.
    EXPECT_EQ(BattleBoard::getIndexByAxis(eng::Vec2{3.9f, 9.2f}), 57);
    EXPECT_EQ(b.getGrid(57)->row, 3);
    EXPECT_EQ(b.getGrid(0, 10), nullptr);  // off the board to the right

    // Top-left corner: Right, then Down; bottom-right corner: Left, then Up.
    EXPECT_EQ(indices(b.getNearbyGrids(b.getGrid(0, 0))), (std::vector<int>{6, 1}));
    EXPECT_EQ(indices(b.getNearbyGrids(b.getGrid(5, 9))), (std::vector<int>{53, 58}));
    EXPECT_EQ(b.getNextGrid(b.getGrid(0, 0), Dir::Up), nullptr);
    EXPECT_EQ(b.getNextGrid(b.getGrid(2, 3), Dir::Left), b.getGrid(2, 2));

    struct Case {
        const char* what;
        std::vector<MyGrid*> got;
        std::vector<int> want;
    };
    // The numbers follow from column * 6 + row. Row and column sets take in the starting cell and
    // are cut at the edge: from (2, 8) four to the right leaves only 8 * 6 + 2 = 50 and 56. A
    // range counts steps along rows and columns and leaves its centre out. The front sets start
    // one column past the cell. The footprint comes as upper left, upper, left, then the cell
    // itself.
    const Case cases[] = {
        {"same row from column 8, 4 to the right", b.getSameRowGrids(b.getGrid(2, 8), 4, true), {50, 56}},
        {"same row from column 1, 3 to the left", b.getSameRowGrids(b.getGrid(2, 1), 3, false), {8, 2}},
        {"same column", b.getSameColGrids(b.getGrid(4, 2)), {12, 13, 14, 15, 16, 17}},
        {"range 0", b.getGridsWithin(b.getGrid(2, 3), 0), {}},
        {"range 1 in index order", b.getGridsWithin(b.getGrid(2, 3), 1), {14, 19, 21, 26}},
        {"range 2 from the top-left corner", b.getGridsWithin(b.getGrid(0, 0), 2), {1, 2, 6, 7, 12}},
        {"range 3 from the bottom-right corner", b.getGridsWithin(b.getGrid(5, 9), 3),
         {41, 46, 47, 51, 52, 53, 56, 57, 58}},
        {"front line to the right", b.getFrontLineGrids(b.getGrid(1, 7), false), {49, 55}},
        {"front line to the left", b.getFrontLineGrids(b.getGrid(1, 2), true), {1, 7}},
        {"front area to the right", b.getFrontAllGrids(b.getGrid(1, 8), false),
         {54, 55, 56, 57, 58, 59}},
        {"epic footprint at 57", b.getBrotherGrids(b.getGrid(57)), {50, 56, 51, 57}},
    };
    for (const Case& c : cases) EXPECT_EQ(indices(c.got), c.want) << c.what;

    // Centres: half a width in from the top-left corner, the rows going down by the height.
    b.setGeometry({1.5f, 1.2f}, {-7.5f, 3.0f});
    EXPECT_FLOAT_EQ(b.getGrid(0, 0)->centre.x, -6.75f);
    // The drop to the first row is half the width as well, 3.0 - 0.75 = 2.25; half the height
    // would give 2.4.
    EXPECT_FLOAT_EQ(b.getGrid(0, 0)->centre.y, 2.25f);
    EXPECT_FLOAT_EQ(b.getGrid(2, 1)->centre.y, 3.0f - 0.75f - 2.4f);
    // Monsters stand on the lower edge of the cell, half of the height 1.2 below its centre.
    EXPECT_FLOAT_EQ(b.getGrid(2, 1)->getMonsterStandPosition().y, b.getGrid(2, 1)->centre.y - 0.6f);
}

TEST(BattleCells, BackgroundTable) {
    struct Case {
        int n;
        float y, s;
    };
    for (const Case& c : {Case{1, 2.0f, 3.2f}, Case{2, 2.0f, 3.2f}, Case{3, 1.0f, 3.8f}, Case{4, -0.5f, 3.2f},
                          Case{5, 2.0f, 3.2f}}) {
        // Backgrounds 1, 2 and 5 share one placement; 3 is drawn larger and 4 sits lower than the
        // rest.
        EXPECT_FLOAT_EQ(BattleScene::backgroundPlacement(c.n).y, c.y) << c.n;
        EXPECT_FLOAT_EQ(BattleScene::backgroundPlacement(c.n).scale, c.s) << c.n;
    }
}

TEST(BattleCells, ObjectOffTheBoardLogsAndGivesNoCell) {
    BattleFixture f;
    MonsterSprite* ms = f.place(3, false);
    // The board has cells 0 to 59, so 60 is the first number past the end. The lookup goes by this
    // number, not by cell 3, where the actor was put.
    ms->currPosIndex = 60;
    EXPECT_EQ(f.bs->getGrid(ms), nullptr);
    EXPECT_TRUE(f.app.log().contains("currPosIndex is out of range: 60"));
}

TEST(BattlePlacement, ObstaclesAndPickUpsOverManySeeds) {
    BattleFixture f;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        // One seed for each layout, and most checks print it when they fail, so a bad layout can
        // be made again by itself.
        eng::Random::seed(seed);
        f.bs->resetBattlefield();
        f.app.step();
        const int nObs = int(f.bs->obstacles.size());
        EXPECT_GE(nObs, 1) << seed;
        EXPECT_LE(nObs, 10) << seed;
        std::set<int> obstacleCells;
        for (const auto& ob : f.bs->obstacles) {
            ASSERT_TRUE(ob);
            ASSERT_EQ(ob->occupiedGrids.size(), 1u);
            const MyGrid* g = ob->occupiedGrids.front();
            // Obstacles keep to columns 2 to 7 and the pick-ups further down to 3 to 6, so the two
            // outer columns on each side stay free of both.
            EXPECT_GE(g->col, 2) << seed;
            EXPECT_LE(g->col, 7) << seed;
            EXPECT_EQ(g->getOccupiedObject(), ob.get());
            obstacleCells.insert(g->index());
        }
        // A set keeps a cell once, so equal counts show that no two obstacles share one.
        EXPECT_EQ(int(obstacleCells.size()), nObs);
        EXPECT_LE(f.bs->consumableList.size(), 2u) << seed;
        for (const auto& co : f.bs->consumableList) {
            ASSERT_TRUE(co);
            EXPECT_GE(co->belongGrid->col, 3);
            EXPECT_LE(co->belongGrid->col, 6);
            // A pick-up does not occupy its cell but hangs in extraObj, so the cell still counts
            // as free to walk onto.
            EXPECT_FALSE(co->belongGrid->isOccupied());
            EXPECT_EQ(co->belongGrid->extraObj.get(), co.get());
        }
    }
}

TEST(BattlePlacement, AWideObstacleTakesLeftRightAndSecondLeftCells) {
    BattleFixture f;
    struct Case {
        Obstacle::Type type;
        std::vector<int> cols;
    };
    // The cells are taken in the order anchor, left, right, second left, so the widest one around
    // column 5 has 5, 4, 6, 3. The unknown type takes none, yet it still gives an object with 200
    // points, only without a picture.
    const Case cases[] = {{Obstacle::Type::Rock_1, {5}},
                          {Obstacle::Type::Wood_1, {5, 4}},
                          {Obstacle::Type::Rock_3, {5, 4, 6}},
                          {Obstacle::Type::Wood_2, {5, 4, 6, 3}},
                          {Obstacle::Type::Unknown, {}}};
    for (const Case& c : cases) {
        // Clears what the case before put on the board: all cases use the same anchor and would
        // otherwise find it taken.
        f.bs->resetAllGrids(true);
        Obstacle* ob = f.bs->createObstacle(f.bs->getGrid(2, 5), c.type);
        ASSERT_NE(ob, nullptr);
        std::vector<int> cols;
        for (MyGrid* g : ob->occupiedGrids) cols.push_back(g->col);
        EXPECT_EQ(cols, c.cols) << Obstacle::typeName(c.type);
        EXPECT_EQ(ob->hp, 200);
        if (c.type == Obstacle::Type::Unknown) {
            EXPECT_EQ(ob->sr->sprite, nullptr);
        }
    }
}

TEST(BattleObstacle, AHitOf250ShowsNumberAndBarLeavesTheListAndFreesItsCells) {
    BattleFixture f;
    Obstacle* ob = f.bs->createObstacle(f.bs->getGrid(1, 4), Obstacle::Type::Rock_1);
    f.app.step();
    ability_test::SoundRecorder sounds;
    // An obstacle starts with 200 points. The damage is returned and shown as the full 250, not
    // cut to what was left.
    EXPECT_EQ(ob->hurt(250, nullptr), 250);
    f.app.step(2);
    bool shown = false;
    for (FlyingText* ft : eng::findAll<FlyingText>())
        if (auto* m = ft->gameObject().get<eng::MeshText>(); m && m->text == "-250") shown = true;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ob->healthBar->activeSelf());
    // The list and the cell are already free two frames after the hit, while the object itself
    // stays with its bar and goes only within the 1.5 s below. Code that looks for obstacles on
    // the board no longer meets it in that time.
    EXPECT_TRUE(f.bs->obstacles.empty());
    EXPECT_FALSE(f.bs->getGrid(1, 4)->isOccupied());
    EXPECT_TRUE(sounds.playedName("debris_sound"));
    eng::Ref<Obstacle> ref(ob);
    f.app.advance(1.5);
    EXPECT_FALSE(ref);
}

TEST(BattleObstacle, NumbersLessThanASecondApartScatterOneAfterAQuietSecondDoesNot) {
    BattleFixture f;
    Obstacle* ob = f.bs->createObstacle(f.bs->getGrid(1, 4), Obstacle::Type::Rock_2);
    f.app.step();
    EXPECT_EQ(ob->flyingDmgOffset, (eng::Vec2{0, 0}));
    ob->showFlyingDamage(10);
    // The number just shown leaves an offset behind for the next one, up to 1 sideways and 0.5 up
    // or down, so that numbers in quick succession do not cover each other.
    const eng::Vec2 scattered = ob->flyingDmgOffset;
    EXPECT_NE(scattered, (eng::Vec2{0, 0}));
    EXPECT_LE(std::abs(scattered.x), 1.0f);
    EXPECT_LE(std::abs(scattered.y), 0.5f);
    f.app.advance(1.1);
    EXPECT_EQ(ob->flyingDmgOffset, (eng::Vec2{0, 0}));
}

// ---- reach search

struct ReachSearch : ::testing::Test {
    BattleFixture f;
    MyGrid* cell(int r, int c) { return f.bs->getGrid(r, c); }
};

TEST_F(ReachSearch, AnAbleEnemyHoldsTheCellsNextToItStunnedOnesAndNotIllusionsLetPass) {
    MonsterSprite* me = f.place(BattleFixture::cellOf(2, 0), false);
    MonsterSprite* foe = f.place(BattleFixture::cellOf(2, 3), true);
    f.app.step();

    auto reached = f.bs->searchPath(me, 3, false);
    EXPECT_EQ(cell(2, 2)->tmpReqSteps, 2);
    EXPECT_TRUE(cell(2, 2)->bNearbyEnemy);
    EXPECT_EQ(cell(2, 2)->color, MyGrid::NEARBY_ENEMY_COLOR);
    // Three steps by way of (1, 1). The way through (2, 2) would be as long but is closed, since
    // the walk stops on a cell next to an able enemy.
    EXPECT_EQ(cell(1, 2)->tmpReqSteps, 3);
    // Four steps away, one more than the three allowed.
    EXPECT_FALSE(cell(1, 3)->isSearched());
    EXPECT_TRUE(std::find(reached.begin(), reached.end(), cell(2, 2)) != reached.end());
    // Nothing is reached through the held cell: (2, 4) lies beyond the foe.
    EXPECT_FALSE(cell(2, 4)->isSearched());
    // Offering mode: every reached cell is offered.
    for (MyGrid* g : reached) EXPECT_TRUE(g->colliderEnabled) << g->ToString();
    EXPECT_EQ(cell(1, 0)->color, MyGrid::HIGHLIGHT_COLOR);

    // Simulation only computes.
    f.bs->searchPath(me, 3, true);
    EXPECT_TRUE(cell(2, 2)->bNearbyEnemy);
    EXPECT_FALSE(cell(2, 2)->colliderEnabled);
    EXPECT_EQ(cell(1, 0)->color, eng::Color(0, 0, 0, 0));

    // Stunned: it holds nobody.
    foe->effectList.push_back(Effect::getInstance(foe, Effect::Type::Stunned, 2, 100));
    f.bs->searchPath(me, 3, true);
    EXPECT_FALSE(cell(2, 2)->bNearbyEnemy);
    EXPECT_EQ(cell(3, 2)->tmpReqSteps, 3);
    // The stun has to go first, or the foe would let the actor pass for that reason when it is
    // tested as an illusion.
    foe->effectList.clear();

    // An illusion holds like a real monster.
    foe->bFake = true;
    f.bs->searchPath(me, 3, true);
    EXPECT_TRUE(cell(2, 2)->bNearbyEnemy);
}

TEST_F(ReachSearch, CellsOfferedOrColouredAreClearedAfterAnActionAlsoWhenLitAgain) {
    MonsterSprite* me = f.place(BattleFixture::cellOf(2, 0), false);
    f.app.step();
    // True when no cell on the whole board can be clicked or has a colour; one cell left over is
    // enough to make it false.
    auto idle = [this] {
        for (const MyGrid* g : f.bs->board.grids)
            if (g->colliderEnabled || g->color != eng::Color(0, 0, 0, 0)) return false;
        return true;
    };
    f.bs->searchPath(me, 3, false);
    // Guards the check that follows: had the search lit nothing, the clearing would pass without
    // having done anything.
    ASSERT_FALSE(idle());
    f.bs->board.disableAllColliders();
    EXPECT_TRUE(idle());
    // Lit once more after the clearing: the next clearing still sees it.
    cell(4, 4)->highlight();
    f.bs->board.disableAllColliders();
    EXPECT_TRUE(idle());

    // Every way a cell is lit, on cells from the first to the last: one clearing undoes them all.
    struct Way {
        const char* what;
        void (*light)(MyGrid&);
    };
    const Way ways[] = {
        {"offered", [](MyGrid& g) { g.enableCollider(); }},
        {"highlighted", [](MyGrid& g) { g.highlight(); }},
        {"on a walk", [](MyGrid& g) { g.markMoving(); }},
        {"next to an enemy", [](MyGrid& g) { g.markNearbyEnemy(true); }},
        {"within a range", [](MyGrid& g) { g.markWithinRange(); }},
        {"marked", [](MyGrid& g) { g.mark(); }},
        {"appearing", [](MyGrid& g) { g.appear(); }},
    };
    for (const Way& w : ways) {
        // The first cell, one in between and the last, so a clearing that missed either end of the
        // board would be caught.
        for (int i : {0, 23, BattleBoard::GRID_COUNT - 1}) w.light(*f.bs->getGrid(i));
        EXPECT_FALSE(idle()) << w.what;
        f.bs->board.disableAllColliders();
        EXPECT_TRUE(idle()) << w.what;
    }
}

TEST_F(ReachSearch, ZeroStepsReachNothingAndTheOrderIsDepthFirstLeftRightDownUp) {
    MonsterSprite* me = f.place(BattleFixture::cellOf(0, 0), false);
    f.app.step();
    EXPECT_TRUE(f.bs->searchPath(me, 0, false).empty());
    // From the corner: Right first, then its own Right, then down that column, ...
    auto reached = indices(f.bs->searchPath(me, 2, true));
    // Cell 6 is (0, 1); from there Right gives 12 and Down gives 7, both at two steps. Back at the
    // corner, Down gives 1. Its Right neighbour 7 already has two steps and is not listed again,
    // and its Down neighbour 2 ends the list.
    EXPECT_EQ(reached, (std::vector<int>{6, 12, 7, 1, 2}));
    EXPECT_EQ(f.bs->getGrid(7)->tmpReqSteps, 2);
}

TEST_F(ReachSearch, AnEpicAt57MovesOnlyWhereItsWholeFootprintIsFree) {
    MonsterSprite* epic = f.place(57, true, MonsterKind::Epic);
    ASSERT_TRUE(epic->isEpic());
    EXPECT_EQ(epic->tmpOccupiedGrids.size(), 4u);
    f.place(BattleFixture::cellOf(0, 7), false);  // blocks footprints that reach row 0, column 7
    f.app.step();
    auto reached = f.bs->searchPath(epic, 2, true);
    for (MyGrid* g : reached) {
        EXPECT_LE(g->col, 9);
        // The epic's own cells count as free to it, since a move of one cell lands partly on cells
        // it still holds.
        for (MyGrid* b : f.bs->board.getBrotherGrids(g))
            EXPECT_TRUE(!b->isOccupied() || b->getOccupiedObject() == epic) << g->ToString();
    }
    EXPECT_FALSE(f.bs->getGrid(1, 7)->isSearched());  // its footprint would cover (0, 7)
    EXPECT_TRUE(f.bs->getGrid(3, 8)->isSearched());
}

// The search, written the plain way: a depth-first walk over the cells' neighbours (Left, Right,
// Down, Up) that lowers a cell's steps whenever it finds a shorter way, lists a cell when first
// reached and stops on a cell next to an able hostile.
namespace {
// Good for one run: steps, held and order start out blank and run() fills them. They take the
// place of the marks the board's search leaves on its cells, so the two results can be held side
// by side.
struct PlainWalk {
    const BattleBoard& board;
    MonsterSprite* me;
    int maxSteps;
    // DEFAULT_REQ_STEPS means not reached yet. It has to be above any real count, or the first way
    // found to a cell would not pass as a shorter one.
    std::vector<int> steps = std::vector<int>(BattleBoard::GRID_COUNT, MyGrid::DEFAULT_REQ_STEPS);
    std::vector<bool> held = std::vector<bool>(BattleBoard::GRID_COUNT, false);
    std::vector<int> order;

    bool hostileOn(const MyGrid* g) const {
        MonsterSprite* m = g->getOccupiedMonster();
        // Different sides make a hostile, and chaos on the searcher turns the answer round: for a
        // mate seen under chaos, false != true, so it is hostile. Chaos on the other monster is
        // not asked about. One that cannot act holds nobody.
        return m && m != me && (m->bEnemy != me->bEnemy) != me->isChaos() && m->isActionable(true, true);
    }
    bool enterable(const MyGrid* g) const {
        if (!me->isEpic()) return !g->isOccupied();
        // An epic needs every cell of the footprint, and those it holds itself do not stand in its
        // way.
        for (MyGrid* b : board.getBrotherGrids(g))
            if (b->isOccupied() && b->getOccupiedObject() != me) return false;
        return true;
    }
    bool holds(const MyGrid* g) const {
        if (!me->isEpic()) {
            for (MyGrid* n : board.getNearbyGrids(g))
                if (hostileOn(n)) return true;
            return false;
        }
        // The neighbours of each footprint cell include other cells of the footprint. These are
        // left out, so only what borders the whole footprint can hold the epic.
        const std::vector<MyGrid*> foot = board.getBrotherGrids(g);
        for (MyGrid* b : foot)
            for (MyGrid* n : board.getNearbyGrids(b))
                if (std::find(foot.begin(), foot.end(), n) == foot.end() && hostileOn(n)) return true;
        return false;
    }
    void walk(const MyGrid* g, std::vector<const MyGrid*>& path) {
        const int here = steps[size_t(g->index())];
        // The steps are used up. With maxSteps 0 this ends the walk at the start, and nothing is
        // listed.
        if (here >= maxSteps) return;
        for (MyGrid* n : board.getNearbyGrids(g)) {
            const size_t i = size_t(n->index());
            if (!enterable(n) || std::find(path.begin(), path.end(), n) != path.end()) continue;
            // Only a strictly shorter way goes on. That ends the recursion, since a cell's count
            // can only fall, it lets the first of two equal ways win, and it keeps the walk from
            // coming back to the start, which has 0.
            if (here + 1 >= steps[i]) continue;
            // Has to stand before the next line, which wipes out the sign of a first visit. A cell
            // whose count falls later keeps its old place in the list.
            if (steps[i] == MyGrid::DEFAULT_REQ_STEPS) order.push_back(n->index());
            steps[i] = here + 1;
            // A held cell can still get a lower count, but the walk does not go on from it. Being
            // held depends on the board and not on the way taken, so it is worked out once.
            if (held[i]) continue;
            if (holds(n)) {
                held[i] = true;
                continue;
            }
            path.push_back(n);
            walk(n, path);
            path.pop_back();
        }
    }
    void run() {
        const MyGrid* start = board.getGrid(me);
        // The start has 0 steps and is not put into order, so the list names the cells to move to
        // and not the one stood on.
        steps[size_t(start->index())] = 0;
        std::vector<const MyGrid*> path;
        walk(start, path);
    }
};
}  // namespace

TEST_F(ReachSearch, ListsStepsAndHeldCellsAsThePlainWalkOnCrowdedBoards) {
    // Movers for the crowd, one epic, and the order, steps and flags compared cell by cell over
    // many seeded layouts with blocked cells, stunned and chaotic monsters and short to long
    // reaches; the nearest held cell too, with and without a tie.
    std::vector<MonsterSprite*> crowd;
    for (int i = 0; i < 6; ++i) crowd.push_back(f.place(i, i % 2 == 0));
    MonsterSprite* epic = f.place(57, true, MonsterKind::Epic);
    f.app.step();
    // A fixed seed, and a plain remainder below instead of a standard distribution, whose results
    // may differ between libraries: round 120 is the same layout wherever the test runs.
    std::mt19937 rng(7);
    auto roll = [&rng](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 300; ++round) {
        f.bs->resetAllGrids(true);
        for (MonsterSprite* ms : crowd) {
            // The reset above is for the cells. The effects and each actor's own list of cells are
            // emptied here, or the last layout would leak into this one.
            ms->effectList.clear();
            ms->tmpOccupiedGrids.clear();
        }
        epic->tmpOccupiedGrids.clear();
        // In every fourth round the epic does the searching, 75 times out of 300; in the others it
        // holds no cell.
        const bool withEpic = round % 4 == 3;
        MonsterSprite* me = withEpic ? epic : crowd[0];
        auto putAt = [this](MonsterSprite* ms, int cell) {
            ms->currPosIndex = cell;
            MyGrid* g = f.bs->getGrid(cell);
            if (ms->isEpic()) ms->setOccuipedGrids(g);
            else g->setOccupiedObject(ms);
        };
        // Placed first, while the board is empty, on rows 1 to 5 and columns 1 to 8: the footprint
        // also needs the row above and the column to the left, which row 0 and column 0 do not
        // have.
        if (withEpic) putAt(epic, BattleFixture::cellOf(1 + roll(5), 1 + roll(8)));
        for (MonsterSprite* ms : crowd) {
            if (ms == me && withEpic) continue;
            if (ms != me && roll(4) == 0) {
                ms->currPosIndex = -1;  // off the board this time
                continue;
            }
            // Drawn again until a free cell comes up. There is always one: at this point at most
            // four cells of the epic and five of the crowd are taken, out of 60.
            int cell = roll(BattleBoard::GRID_COUNT);
            while (f.bs->getGrid(cell)->isOccupied()) cell = roll(BattleBoard::GRID_COUNT);
            putAt(ms, cell);
            ms->bEnemy = roll(2) == 0;
            if (roll(5) == 0) battle_test::giveEffect(ms, Effect::Type::Stunned, 1);
            if (roll(8) == 0) battle_test::giveEffect(ms, Effect::Type::Chaos, 1);
        }
        // Up to seven blocked cells with no occupant, which stand in the way but hold nobody. A
        // draw that hits a taken cell is lost, so there may be fewer.
        for (int k = roll(8); k > 0; --k)
            if (MyGrid* g = f.bs->getGrid(roll(BattleBoard::GRID_COUNT)); !g->isOccupied()) g->setAsOccupied();
        // From 0 to 10 steps, so searches that reach nothing are among them.
        const int maxSteps = roll(11);

        PlainWalk plain{f.bs->board, me, maxSteps};
        plain.run();
        // The walk toward an attack takes the first held cell listed among the nearest held ones,
        // and leaves the marks the listing search leaves.
        const MyGrid* nearestHeld = nullptr;
        int fewest = MyGrid::DEFAULT_REQ_STEPS;
        // Strictly fewer, so among equally near held cells the one listed first is kept. With no
        // held cell the pointer stays null, and closestHeldCell must then give null too.
        for (int i : plain.order)
            if (plain.held[size_t(i)] && plain.steps[size_t(i)] < fewest) {
                fewest = plain.steps[size_t(i)];
                nearestHeld = f.bs->getGrid(i);
            }
        // Has to be the first search of the round: the loop after it reads the steps and flags
        // that this very call leaves on the cells.
        ASSERT_EQ(f.bs->board.closestHeldCell(*me, maxSteps), nearestHeld) << "round " << round;
        for (const MyGrid* g : f.bs->board.grids) {
            ASSERT_EQ(g->tmpReqSteps, plain.steps[size_t(g->index())]) << "round " << round << " " << g->ToString();
            ASSERT_EQ(g->bNearbyEnemy, plain.held[size_t(g->index())]) << "round " << round << " " << g->ToString();
        }
        // The kept list of the computer's choices first: the search after it must still list the same.
        ASSERT_EQ(indices(f.bs->board.simulateReach(*me, maxSteps)), plain.order) << "round " << round;
        const std::vector<int> got = indices(f.bs->searchPath(me, maxSteps, true));
        ASSERT_EQ(got, plain.order) << "round " << round;
        // The marks are checked again because two more searches have run over the cells since.
        for (const MyGrid* g : f.bs->board.grids) {
            ASSERT_EQ(g->tmpReqSteps, plain.steps[size_t(g->index())]) << "round " << round << " " << g->ToString();
            ASSERT_EQ(g->bNearbyEnemy, plain.held[size_t(g->index())]) << "round " << round << " " << g->ToString();
        }
    }
}

TEST_F(ReachSearch, TheOccupancyMasksFollowEveryCellChangeAndTheRangeScansMissNoLiveOccupant) {
    // Cells set and cleared every way the game does it, occupants destroyed under their cells,
    // whole-board resets: the masks must still name every occupied cell and every cell whose
    // occupant lives, and a scan over them must meet the live occupants a walk over every cell meets.
    std::vector<MonsterSprite*> pool;
    for (int i = 0; i < 8; ++i) pool.push_back(f.place(i, i % 2 == 0));
    f.app.step();
    BattleBoard& board = f.bs->board;
    std::mt19937 rng(11);
    auto roll = [&rng](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 400; ++round) {
        MyGrid* g = board.grids[size_t(roll(BattleBoard::GRID_COUNT))];
        // Setting an occupant has two of the seven outcomes, so the board does not run empty.
        // Nothing is cleared before an actor is set again, so it may stand on several cells at
        // once. Destroying stops at two actors, and a full reset comes in only about one round in
        // 140.
        switch (roll(7)) {
            case 0:
            case 1: g->setOccupiedObject(pool[size_t(roll(int(pool.size())))]); break;
            case 2: g->clearOccupiedObject(); break;
            case 3: g->setAsOccupied(); break;
            case 4: g->setAsClear(); break;
            case 5:
                if (roll(4) == 0 && pool.size() > 2) {
                    // Destroyed while cells may still point to it. The frame makes sure it is gone
                    // before the masks are compared.
                    eng::destroy(&pool.back()->gameObject());
                    pool.pop_back();
                    f.app.step();
                }
                break;
            default:
                if (roll(20) == 0) board.resetAllGrids(true);
        }
        for (const MyGrid* c : board.grids) {
            // One bit for each cell. The 1 is made a Mask before the shift, because 60 cells need
            // more bits than an int commonly has.
            const BattleBoard::Mask b = BattleBoard::Mask(1) << c->index();
            ASSERT_EQ((board.occupiedCells & b) != 0, c->isOccupied()) << "round " << round << " " << c->ToString();
            // Checked one way only: a living occupant must have its bit, but a bit may stay on
            // after its occupant was destroyed. That is why the scan further down asks each cell
            // for its occupant again.
            if (c->getOccupiedObject()) {
                ASSERT_NE(board.occupantCells & b, 0u) << "round " << round << " " << c->ToString();
            }
        }
        const MyGrid* centre = board.grids[size_t(roll(BattleBoard::GRID_COUNT))];
        // From -1 to 15: a negative range is tried, and so is one past the greatest distance on
        // the board, which is 5 + 9 = 14.
        const int range = roll(17) - 1;
        std::vector<int> walked, scanned;
        // Returning false asks for the next cell, so the whole range is visited and the two lists
        // can be compared in full, order included.
        board.anyGridWithin(centre, range, [&walked](MyGrid* c) {
            if (c->getOccupiedObject()) walked.push_back(c->index());
            return false;
        });
        board.anyOccupantWithin(centre, range, [&scanned](MyGrid* c) {
            if (c->getOccupiedObject()) scanned.push_back(c->index());
            return false;
        });
        ASSERT_EQ(scanned, walked) << "round " << round << " range " << range << " from " << centre->ToString();
    }
}

// ---- pick-ups

namespace {
// Stands in for the battle's performer while it lives.
class TalentRecorder : public TalentPerformer {
public:
    // Takes over the static Instance and keeps the one before, which the destructor puts back. It
    // has to be declared after the fixture, so that it goes first and the old performer is back in
    // place while the battle is taken down.
    TalentRecorder() : previous(Instance) { Instance = this; }
    ~TalentRecorder() override { Instance = previous; }
    TalentPerformer* previous;
    std::vector<std::string> calls;
    float performMagicImplosion(MonsterSprite*, Talent* t) override {
        calls.push_back("Magic_Implosion level " + std::to_string(t->level));
        return 1.6f;
    }
    float performGuardian(MonsterSprite*, Talent* t) override {
        calls.push_back("Guardian level " + std::to_string(t->level));
        return 0;
    }
};
}  // namespace

TEST(BattlePickUps, EachOfTheEightAsksWhatItShouldAndReturnsItsWait) {
    using T = ConsumableObject::Type;
    using E = Effect::Type;
    struct Case {
        T type;
        bool enemy;
        Effect::Type effect;  // the effect the pick-up puts on, or Unknown
        int value;
        const char* asked;  // a log line the pick-up leaves, or none
        float wait;
        int rageAfter;      // from 30
    };
    // IncrRage has two rows, since the side matters there: 30 + 50 = 80 for the player, while an
    // enemy leaves the meter at 30 but still uses up the ball and the 0.7 s. The rows with Unknown
    // put no effect on the actor and are checked by other means further down.
    const Case cases[] = {
        {T::IncrRage, false, E::Unknown, 0, nullptr, 0.7f, 80},
        {T::IncrRage, true, E::Unknown, 0, nullptr, 0.7f, 30},  // an enemy consumes it for nothing
        {T::IncrHp, false, E::Unknown, 0, nullptr, 0.7f, 30},
        {T::IncrMaxSteps, false, E::Extra_Steps, 2, nullptr, 0.7f, 30},
        {T::IncrPhyDmg, false, E::Attack_Up, 1500, nullptr, 0.7f, 30},
        {T::MagicShield, false, E::Magic_Shield, 150, nullptr, 0.7f, 30},
        {T::CallCompanion, false, E::Unknown, 0, nullptr, 0.7f, 30},
        {T::Explosion, false, E::Unknown, 0, nullptr, 2.2f, 30},
        {T::Guardian, false, E::Unknown, 0, nullptr, 1.2f, 30},
    };
    for (const Case& c : cases) {
        BattleFixture f;
        TalentRecorder talents;
        MonsterSprite* ms = f.place(BattleFixture::cellOf(2, 4), c.enemy);
        // One point of health, so that full health afterwards can only come from IncrHp; all the
        // other rows must leave the actor below full.
        ms->dataobj->hp = 1;
        f.bs->ragePts = 30;
        // Laid under an actor that already stands there; checkCurrentGrid is then called directly,
        // without a walk.
        ConsumableObject* co = f.bs->createConsumableObj(f.bs->getGrid(2, 4), c.type);
        ASSERT_NE(co, nullptr);
        f.app.step();
        const std::string what = ConsumableObject::typeName(c.type) + (c.enemy ? " (enemy)" : "");
        EXPECT_FLOAT_EQ(ms->checkCurrentGrid(), c.wait) << what;
        EXPECT_TRUE(f.bs->consumableList.empty()) << what;
        EXPECT_EQ(f.bs->ragePts, c.rageAfter) << what;
        if (c.asked) {
            EXPECT_TRUE(f.app.log().contains(c.asked)) << what;
        }
        // The companion is a summoned ally of the walker's side on a start cell.
        const std::vector<MonsterSprite*> side = c.enemy ? f.bs->getEnemies() : f.bs->getMonsters();
        // The walker itself does not show up in this list, so the single entry expected for
        // CallCompanion is the companion.
        EXPECT_EQ(side.size(), c.type == T::CallCompanion ? 1u : 0u) << what;
        if (c.type == T::CallCompanion && side.size() == 1) {
            EXPECT_TRUE(side[0]->bSummoned);
            EXPECT_EQ(side[0]->summoner.get(), ms);
            // Cells below 12 are columns 0 and 1, the first two of the player's side.
            EXPECT_LT(side[0]->currPosIndex, 12);
        }
        if (c.effect != E::Unknown) {
            // 15 rounds, one more since the actor has no turn running now.
            const Effect* e = ms->getEffect(c.effect);
            ASSERT_NE(e, nullptr) << what;
            EXPECT_EQ(e->remainRounds, 16) << what;
            EXPECT_EQ(e->value1, c.value) << what;
        }
        EXPECT_EQ(ms->getHp() == ms->getMaxHp(), c.type == T::IncrHp) << what;
        // Only these two pick-ups go through the performer, each with one call at level 0; for the
        // rest the list must stay empty, so a stray call would show as well.
        const std::vector<std::string> talent = c.type == T::Explosion  ? std::vector<std::string>{"Magic_Implosion level 0"}
                                                : c.type == T::Guardian ? std::vector<std::string>{"Guardian level 0"}
                                                                        : std::vector<std::string>{};
        EXPECT_EQ(talents.calls, talent) << what;
        // The ball fades for a second, then is gone and frees its cell.
        eng::Ref<ConsumableObject> ref(co);
        f.app.advance(1.7);
        EXPECT_FALSE(ref) << what;
        EXPECT_FALSE(f.bs->getGrid(2, 4)->extraObj) << what;
    }
}

TEST(BattlePickUps, TheRageMeterAddsOnlyBelowFullAndIsNotCapped) {
    BattleFixture f;
    f.bs->ragePts = 80;
    f.bs->incrRagePts(50);
    // 80 is below full, so the whole 50 goes in and the meter ends at 130. There it counts as
    // full, and the same call adds nothing more.
    EXPECT_EQ(f.bs->ragePts, 130);
    EXPECT_TRUE(f.bs->isRageMaximum());
    f.bs->incrRagePts(50);
    EXPECT_EQ(f.bs->ragePts, 130);
}

TEST(BattleBadInput, AMissingSpriteDrawsAsAPlaceholderAndAZeroSizeIsLoggedAndReturned) {
    BattleFixture f;
    const eng::Sprite* s = MyUtils::getSpriteOrPlaceholder("bf_no_such_rock", "battlefield_atlas");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->placeholder);
    // The second request gives the same sprite and no second line in the log, so one missing
    // picture is reported once however often it is asked for.
    EXPECT_EQ(MyUtils::getSpriteOrPlaceholder("bf_no_such_rock", "battlefield_atlas"), s);
    EXPECT_EQ(f.app.log().count("drawn as a placeholder: battlefield_atlas/bf_no_such_rock"), 1);
    EXPECT_NE(MyUtils::getSpriteOrPlaceholder("bf_rock_1", "battlefield_atlas"), s);

    Obstacle* ob = f.bs->createObstacle(f.bs->getGrid(1, 4), Obstacle::Type::Rock_1);
    // A width of 0 is reported but not replaced: the caller gets the 0 and has to be ready for it,
    // for example before dividing by the size.
    ob->box2d->size = {0, 1.2f};
    EXPECT_EQ(ob->getSize().x, 0);
    EXPECT_TRUE(f.app.log().contains("the size is incorrect! [BattlefieldObject] kind: Obstacle, size: "));
}
