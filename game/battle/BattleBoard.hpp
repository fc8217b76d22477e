#pragma once
// The battle board as a plain model: 6 rows by 10 columns of cells, index row + col x 6, kept in
// index order (column by column). It answers every cell lookup and cell set the battle asks, holds
// the board's geometry, and runs the reach search. The battle scene owns one and draws it; the
// simulator and the tests use it without drawing anything.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"
#include "game/battle/MyGrid.hpp"
#include "game/core/CommonConst.hpp"

class BattlefieldObject;
class MonsterSprite;

class BattleBoard {
public:
    static constexpr int BATTLE_FIELD_ROW = 6;
    static constexpr int BATTLE_FIELD_COL = 10;
    static constexpr int GRID_COUNT = BATTLE_FIELD_ROW * BATTLE_FIELD_COL;
    static constexpr int BATTLE_FIELD_PUTTABLE_COL_NUMBER = 2;
    static constexpr int MIN_OBSTACLES = 2;
    static constexpr int MAX_OBSTACLES = 10;
    static constexpr int MAX_CONSUMABLE_OBJECTS = 2;
    static constexpr int EPIC_MONSTER_POS_INDEX = 57;

    BattleBoard();
    BattleBoard(const BattleBoard&) = delete;
    BattleBoard& operator=(const BattleBoard&) = delete;

    // The cells in index order; the cell of index i is element i.
    std::vector<MyGrid*> grids;
    // Cells marked within an ability's range (MyGrid::markWithinRange appends here).
    std::vector<MyGrid*> markedGrids;

    // Geometry: a cell of size (w, h) whose top-left board corner is bfPos. A cell's centre is
    // (bfPos.x + w/2 + w col, bfPos.y - w/2 - h row): the vertical half offset is half the width.
    eng::Vec2 gridSize{1, 1};
    eng::Vec2 bfPos;
    void setGeometry(eng::Vec2 cellSize, eng::Vec2 topLeft);
    eng::Vec2 getPositionOnAxis(eng::Vec2 axis) const;
    eng::Vec2 getPositionOnAxis(int row, int col) const;

    static int getIndexByAxis(int row, int col) { return row + col * BATTLE_FIELD_ROW; }
    static int getIndexByAxis(eng::Vec2 axis) { return getIndexByAxis(int(axis.x), int(axis.y)); }
    static eng::Vec2 getAxisByIndex(int posIndex) {
        return {float(posIndex % BATTLE_FIELD_ROW), float(posIndex / BATTLE_FIELD_ROW)};
    }

    MyGrid* getGrid(int row, int col) const;
    MyGrid* getGrid(int posIndex) const;
    // The cell at the object's index; an index off the board logs "currPosIndex is out of range: ".
    MyGrid* getGrid(const BattlefieldObject* obj) const;
    MyGrid* getNextGrid(const MyGrid* currGrid, CommonConst::Direction dir) const;
    // Existing neighbours in the order Left, Right, Down, Up.
    std::vector<MyGrid*> getNearbyGrids(const MyGrid* currGrid) const;
    // The cells getNearbyGrids and getGridsWithin list, handed to f one by one in the same
    // order: the AI asks these many times a turn, and a list each time would cost more than
    // the answer.
    template <class F>
    void forEachNearbyGrid(const MyGrid* currGrid, F&& f) const {
        if (!currGrid) return;
        const int i = currGrid->index(), r = currGrid->row, c = currGrid->col;
        if (c > 0) f(grids[size_t(i - BATTLE_FIELD_ROW)]);
        if (c < BATTLE_FIELD_COL - 1) f(grids[size_t(i + BATTLE_FIELD_ROW)]);
        if (r < BATTLE_FIELD_ROW - 1) f(grids[size_t(i + 1)]);
        if (r > 0) f(grids[size_t(i - 1)]);
    }
    template <class F>
    void forEachGridWithin(const MyGrid* currGrid, int range, F&& f) const {
        anyGridWithin(currGrid, range, [&f](MyGrid* g) {
            f(g);
            return false;
        });
    }
    // The same cells in the same order until pred answers true for one; whether one did.
    template <class P>
    bool anyGridWithin(const MyGrid* currGrid, int range, P&& pred) const {
        if (!currGrid || range < 0) return false;
        // Index order is column by column, so the columns within reach are a run of indices.
        const int c0 = std::max(0, currGrid->col - range), c1 = std::min(BATTLE_FIELD_COL - 1, currGrid->col + range);
        for (int c = c0; c <= c1; ++c) {
            const int left = range - std::abs(c - currGrid->col);
            const int r0 = std::max(0, currGrid->row - left), r1 = std::min(BATTLE_FIELD_ROW - 1, currGrid->row + left);
            for (int r = r0; r <= r1; ++r) {
                MyGrid* g = grids[size_t(r + c * BATTLE_FIELD_ROW)];
                if (g != currGrid && pred(g)) return true;
            }
        }
        return false;
    }
    // The cells anyGridWithin visits that had an occupant object set since they were last
    // cleared, in the same order, until pred answers true for one; whether one did. Every cell
    // whose occupant is alive is among them, so a pred that passes over cells without a live
    // occupant answers as anyGridWithin would.
    template <class P>
    bool anyOccupantWithin(const MyGrid* currGrid, int range, P&& pred) const {
        if (!currGrid) return false;
        // Index order is the column-by-column order anyGridWithin walks.
        for (Mask m = withinMask(currGrid->index(), range) & occupantCells; m; m &= m - 1)
            if (pred(grids[size_t(std::countr_zero(m))])) return true;
        return false;
    }
    std::vector<MyGrid*> getNearbyEmptyGrids(const MyGrid* currGrid) const;
    std::vector<MyGrid*> getSameColGrids(const MyGrid* currGrid) const;
    std::vector<MyGrid*> getSameRowGrids(const MyGrid* currGrid, int number, bool bDirectRight) const;
    // Every other cell within the Manhattan range, in index order.
    std::vector<MyGrid*> getGridsWithin(const MyGrid* currGrid, int range) const;
    std::vector<MyGrid*> getEmptyGridsWithin(const MyGrid* currGrid, int range) const;
    std::vector<MyGrid*> getFrontAllGrids(const MyGrid* refGrid, bool bDirectLeft) const;
    std::vector<MyGrid*> getFrontLineGrids(const MyGrid* refGrid, bool bDirectLeft) const;
    void resetAllGrids(bool bClearOccuiped);
    // Every cell's collider off and colour cleared, as after each action; only the cells coloured
    // or offered since the cells were last cleared have anything to undo.
    void disableAllColliders();
    // Bit masks of cell sets (bit i = cell i), shared with the search.
    using Mask = uint64_t;
    // A cell's bit is set when it takes a colour or its collider: it may no longer be idle. Every
    // cell may be lit on a new board.
    Mask litCells = ~Mask(0) >> (64 - GRID_COUNT);
    void noteLit(const MyGrid& g) { litCells |= Mask(1) << g.index(); }
    // Occupancy as masks, kept by MyGrid's occupancy setters: the cells marked occupied, and the
    // cells given an occupant object since they were last cleared (every cell whose occupant is
    // still alive among them). The range scans and the search visit these instead of every cell.
    Mask occupiedCells = 0;
    Mask occupantCells = 0;
    void noteOccupancy(const MyGrid& g) {
        const Mask b = Mask(1) << g.index();
        occupiedCells = g.bOccupied ? occupiedCells | b : occupiedCells & ~b;
        occupantCells = g.occupiedObj ? occupantCells | b : occupantCells & ~b;
    }
    // The cells within the Manhattan range of the cell of that index, the cell itself left out;
    // none for a negative range.
    static Mask withinMask(int index, int range);

    // The epic footprint around an anchor: rows row-1 and row, columns col-1..col+1, on the board,
    // upper row first, columns ascending.
    std::vector<MyGrid*> getBrotherGrids(const MyGrid* g) const;

    // The reach search from the monster's cell: every cell reachable in at most maxSteps steps,
    // each once, in depth-first order (Left, Right, Down, Up), the start cell excluded. Offering
    // mode (not bSimulate) also enables and colours the reached cells.
    std::vector<MyGrid*> searchPath(MonsterSprite& refMonster, int maxSteps, bool bSimulate);
    // What searchPath(refMonster, maxSteps, true) lists, in a list the board keeps until its next
    // such call: for the computer's choices, which read the cells at once and hold none.
    const std::vector<MyGrid*>& simulateReach(MonsterSprite& refMonster, int maxSteps);
    // What the computer's walk toward an attack takes from simulateReach(refMonster, maxSteps): the
    // first cell listed that is held next to an able hostile among those fewest steps away, none
    // without one; the cells' marks end as that search leaves them (the kept list is emptied).
    MyGrid* closestHeldCell(MonsterSprite& refMonster, int maxSteps);
    // One step of that search from beginGrid with the cells of path already walked; the cells'
    // step counts and next-to-enemy flags are read and updated.
    std::vector<MyGrid*> searchNextMovableGrid(MonsterSprite& refMonster, MyGrid& beginGrid,
                                               const std::vector<MyGrid*>& path, int maxSteps, bool bSimulate);

    static Mask neighbourMask(int index);
    static Mask brotherMask(int index);

private:
    // The search itself; fresh: every cell is unsearched and unflagged, and all cells' marks are
    // written (the cells' own marks are not read).
    void runSearch(MonsterSprite& refMonster, MyGrid& beginGrid, Mask pathMask, int maxSteps, bool bSimulate,
                   bool fresh, std::vector<MyGrid*>& out);
    void searchInto(MonsterSprite& refMonster, int maxSteps, bool bSimulate, std::vector<MyGrid*>& out);
    // The search's occupancy masks: any occupant, an occupant other than refMonster, an able
    // hostile of refMonster.
    void noteOccupants(MonsterSprite& refMonster, Mask& occupied, Mask& occupiedOther, Mask& hostile) const;
    std::array<MyGrid, GRID_COUNT> cells_;
    std::vector<MyGrid*> reached_;
};
