#include "game/battle/BattleBoard.hpp"

#include <bit>
#include <cstdlib>

#include "game/battle/BattlefieldObject.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/util/MyUtilsLog.hpp"

namespace {

constexpr int ROWS = BattleBoard::BATTLE_FIELD_ROW;
constexpr int COLS = BattleBoard::BATTLE_FIELD_COL;
constexpr int N = BattleBoard::GRID_COUNT;
using Mask = BattleBoard::Mask;

constexpr Mask bit(int i) { return Mask(1) << i; }

// Neighbour of a cell in the search's direction order Left, Right, Down, Up; -1 off the board.
struct Tables {
    int next[N][4]{};
    Mask nbr[N]{};
    Mask brother[N]{};
    Mask epicSurround[N]{};  // neighbours of the footprint, the footprint itself left out
    static constexpr int MAX_RANGE = ROWS - 1 + COLS - 1;  // any range from here on covers the board
    Mask within[MAX_RANGE + 1][N]{};                       // the cell itself left out
    constexpr Tables() {
        for (int i = 0; i < N; ++i) {
            const int r = i % ROWS, c = i / ROWS;
            next[i][0] = c > 0 ? i - ROWS : -1;
            next[i][1] = c < COLS - 1 ? i + ROWS : -1;
            next[i][2] = r < ROWS - 1 ? i + 1 : -1;
            next[i][3] = r > 0 ? i - 1 : -1;
            for (int d = 0; d < 4; ++d)
                if (next[i][d] >= 0) nbr[i] |= bit(next[i][d]);
            for (int rr = r - 1; rr <= r; ++rr)
                for (int cc = c - 1; cc <= c + 1; ++cc)
                    if (rr >= 0 && rr < ROWS && cc >= 0 && cc < COLS) brother[i] |= bit(rr + cc * ROWS);
        }
        for (int i = 0; i < N; ++i) {
            Mask around = 0;
            for (int j = 0; j < N; ++j)
                if (brother[i] & bit(j)) around |= nbr[j];
            epicSurround[i] = around & ~brother[i];
        }
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                const int dr = i % ROWS - j % ROWS, dc = i / ROWS - j / ROWS;
                const int d = (dr < 0 ? -dr : dr) + (dc < 0 ? -dc : dc);
                for (int r = d; r <= MAX_RANGE; ++r)
                    if (j != i) within[r][i] |= bit(j);
            }
    }
};
constexpr Tables T;

constexpr Mask FULL = ~Mask(0) >> (64 - N);
constexpr Mask rowMask(int r) {
    Mask m = 0;
    for (int c = 0; c < COLS; ++c) m |= bit(r + c * ROWS);
    return m;
}
// Every cell next to a cell of the set (Left, Right, Down, Up), the set's own cells only where
// they neighbour each other.
constexpr Mask spread(Mask m) {
    return (m >> ROWS) | ((m << ROWS) & FULL) | ((m & ~rowMask(ROWS - 1)) << 1) | ((m & ~rowMask(0)) >> 1);
}

// The search of one monster over a snapshot of the board: occupancy and able hostiles as masks,
// the step counts in a small array; the cells are written back once at the end.
struct Search {
    bool epic = false;
    bool simulate = true;
    int maxSteps = 0;
    Mask occupied = 0;       // any occupant (the searcher's own cells included)
    Mask occupiedOther = 0;  // an occupant other than the searcher
    Mask hostile = 0;        // an able hostile monster stands there
    Mask nearby = 0;         // flagged next to an able hostile
    Mask inResult = 0;
    int steps[N];
    int result[N];  // the first resultCount entries only
    int resultCount = 0;
    Mask stopAt = 0;  // the search ends as soon as it first reaches one of these, found
    int found = -1;

    // avoid: the cells of the path walked so far and the cells the searcher cannot enter.
    void step(int begin, Mask avoid) {
        const int here = steps[begin];
        if (here >= maxSteps) return;
        // here < maxSteps, so every cell reached is within reach.
        const int b = here + 1;
        for (int d = 0; d < 4; ++d) {
            const int nx = T.next[begin][d];
            if (nx < 0 || (avoid & bit(nx))) continue;
            if (b >= steps[nx]) continue;
            steps[nx] = b;
            if (!(inResult & bit(nx))) {
                inResult |= bit(nx);
                result[resultCount++] = nx;
                if (stopAt & bit(nx)) {
                    found = nx;
                    return;
                }
            }
            if (nearby & bit(nx)) continue;
            const Mask around = epic ? T.epicSurround[nx] : T.nbr[nx];
            if (around & hostile) {
                nearby |= bit(nx);
                continue;
            }
            step(nx, avoid | bit(nx));
            if (found >= 0) return;
        }
    }
    // The cells the searcher cannot enter: occupied ones, or for an epic, those whose footprint
    // would overlap another occupant.
    Mask blocked() const {
        if (!epic) return occupied;
        Mask out = 0;
        for (int i = 0; i < N; ++i)
            if ((occupiedOther & bit(i)) || (T.brother[i] & occupiedOther)) out |= bit(i);
        return out;
    }
};

}  // namespace

BattleBoard::Mask BattleBoard::neighbourMask(int index) { return index >= 0 && index < N ? T.nbr[index] : 0; }
BattleBoard::Mask BattleBoard::brotherMask(int index) { return index >= 0 && index < N ? T.brother[index] : 0; }
BattleBoard::Mask BattleBoard::withinMask(int index, int range) {
    if (index < 0 || index >= N || range < 0) return 0;
    return T.within[std::min(range, Tables::MAX_RANGE)][index];
}

BattleBoard::BattleBoard() {
    grids.reserve(N);
    for (int i = 0; i < N; ++i) {
        MyGrid& g = cells_[size_t(i)];
        g.board = this;
        g.row = i % ROWS;
        g.col = i / ROWS;
        grids.push_back(&g);
    }
    setGeometry(gridSize, bfPos);
}

void BattleBoard::setGeometry(eng::Vec2 cellSize, eng::Vec2 topLeft) {
    gridSize = cellSize;
    bfPos = topLeft;
    for (MyGrid* g : grids) g->centre = getPositionOnAxis(g->row, g->col);
}

eng::Vec2 BattleBoard::getPositionOnAxis(int row, int col) const {
    const float w = gridSize.x, h = gridSize.y;
    return {bfPos.x + w / 2 + w * float(col), bfPos.y - w / 2 - h * float(row)};
}

eng::Vec2 BattleBoard::getPositionOnAxis(eng::Vec2 axis) const { return getPositionOnAxis(int(axis.x), int(axis.y)); }

MyGrid* BattleBoard::getGrid(int row, int col) const {
    const int i = getIndexByAxis(row, col);
    return (i >= 0 && i < N) ? grids[size_t(i)] : nullptr;
}

MyGrid* BattleBoard::getGrid(int posIndex) const {
    const eng::Vec2 a = getAxisByIndex(posIndex);
    return getGrid(int(a.x), int(a.y));
}

MyGrid* BattleBoard::getGrid(const BattlefieldObject* obj) const {
    if (!obj) return nullptr;
    if (obj->currPosIndex < 0 || obj->currPosIndex >= N) {
        MyUtils::logWarning("currPosIndex is out of range: " + std::to_string(obj->currPosIndex));
        return nullptr;
    }
    return grids[size_t(obj->currPosIndex)];
}

MyGrid* BattleBoard::getNextGrid(const MyGrid* currGrid, CommonConst::Direction dir) const {
    if (!currGrid) return nullptr;
    int r = currGrid->row, c = currGrid->col;
    switch (dir) {
        case CommonConst::Direction::Left: --c; break;
        case CommonConst::Direction::Right: ++c; break;
        case CommonConst::Direction::Down: ++r; break;
        case CommonConst::Direction::Up: --r; break;
        default: return nullptr;
    }
    if (r < 0 || r >= ROWS || c < 0 || c >= COLS) return nullptr;
    return getGrid(r, c);
}

std::vector<MyGrid*> BattleBoard::getNearbyGrids(const MyGrid* currGrid) const {
    std::vector<MyGrid*> out;
    out.reserve(4);
    forEachNearbyGrid(currGrid, [&out](MyGrid* g) { out.push_back(g); });
    return out;
}

std::vector<MyGrid*> BattleBoard::getNearbyEmptyGrids(const MyGrid* currGrid) const {
    std::vector<MyGrid*> out;
    for (MyGrid* g : getNearbyGrids(currGrid))
        if (!g->isOccupied()) out.push_back(g);
    return out;
}

std::vector<MyGrid*> BattleBoard::getSameColGrids(const MyGrid* currGrid) const {
    std::vector<MyGrid*> out;
    if (!currGrid) return out;
    for (int r = 0; r < ROWS; ++r) out.push_back(getGrid(r, currGrid->col));
    return out;
}

std::vector<MyGrid*> BattleBoard::getSameRowGrids(const MyGrid* currGrid, int number, bool bDirectRight) const {
    std::vector<MyGrid*> out;
    if (!currGrid) return out;
    for (int i = 0; i < number; ++i) {
        const int c = bDirectRight ? currGrid->col + i : currGrid->col - i;
        if (c < 0 || c >= COLS) continue;
        out.push_back(getGrid(currGrid->row, c));
    }
    return out;
}

std::vector<MyGrid*> BattleBoard::getGridsWithin(const MyGrid* currGrid, int range) const {
    std::vector<MyGrid*> out;
    forEachGridWithin(currGrid, range, [&out](MyGrid* g) { out.push_back(g); });
    return out;
}

std::vector<MyGrid*> BattleBoard::getEmptyGridsWithin(const MyGrid* currGrid, int range) const {
    std::vector<MyGrid*> out;
    for (MyGrid* g : getGridsWithin(currGrid, range))
        if (!g->isOccupied()) out.push_back(g);
    return out;
}

std::vector<MyGrid*> BattleBoard::getFrontAllGrids(const MyGrid* refGrid, bool bDirectLeft) const {
    std::vector<MyGrid*> out;
    if (!refGrid) return out;
    for (int r = 0; r < ROWS; ++r) {
        const int from = bDirectLeft ? 0 : refGrid->col + 1;
        const int to = bDirectLeft ? refGrid->col - 1 : COLS - 1;
        for (int c = from; c <= to; ++c) out.push_back(getGrid(r, c));
    }
    return out;
}

std::vector<MyGrid*> BattleBoard::getFrontLineGrids(const MyGrid* refGrid, bool bDirectLeft) const {
    std::vector<MyGrid*> out;
    if (!refGrid) return out;
    const int from = bDirectLeft ? 0 : refGrid->col + 1;
    const int to = bDirectLeft ? refGrid->col - 1 : COLS - 1;
    for (int c = from; c <= to; ++c) out.push_back(getGrid(refGrid->row, c));
    return out;
}

void BattleBoard::resetAllGrids(bool bClearOccuiped) {
    // Nothing lit: every cell is clear with its collider off, so only the search marks go (each
    // search of the computer's moves starts here).
    if (!litCells && !bClearOccuiped) {
        for (MyGrid* g : grids) {
            g->tmpReqSteps = MyGrid::DEFAULT_REQ_STEPS;
            g->bNearbyEnemy = false;
        }
        return;
    }
    for (MyGrid* g : grids) {
        g->reset(bClearOccuiped);
        g->disableCollider();
    }
    litCells = 0;
}

void BattleBoard::disableAllColliders() {
    // Every cell is cleared on its own, so the order they are visited in does not matter.
    for (Mask m = litCells; m; m &= m - 1) grids[size_t(std::countr_zero(m))]->disableCollider();
    litCells = 0;
}

std::vector<MyGrid*> BattleBoard::getBrotherGrids(const MyGrid* g) const {
    std::vector<MyGrid*> out;
    if (!g) return out;
    for (int r = g->row - 1; r <= g->row; ++r)
        for (int c = g->col - 1; c <= g->col + 1; ++c)
            if (r >= 0 && r < ROWS && c >= 0 && c < COLS) out.push_back(getGrid(r, c));
    return out;
}

std::vector<MyGrid*> BattleBoard::searchPath(MonsterSprite& refMonster, int maxSteps, bool bSimulate) {
    std::vector<MyGrid*> out;
    searchInto(refMonster, maxSteps, bSimulate, out);
    return out;
}

const std::vector<MyGrid*>& BattleBoard::simulateReach(MonsterSprite& refMonster, int maxSteps) {
    searchInto(refMonster, maxSteps, true, reached_);
    return reached_;
}

void BattleBoard::searchInto(MonsterSprite& refMonster, int maxSteps, bool bSimulate, std::vector<MyGrid*>& out) {
    out.clear();
    MyGrid* start = getGrid(&refMonster);
    // A search from scratch sees every cell unsearched and unflagged and then writes every cell's
    // marks, so on idle cells the clearing pass is left to the search itself.
    if (litCells || !start) resetAllGrids(false);
    if (!start) return;
    runSearch(refMonster, *start, 0, maxSteps, bSimulate, true, out);
}

std::vector<MyGrid*> BattleBoard::searchNextMovableGrid(MonsterSprite& refMonster, MyGrid& beginGrid,
                                                        const std::vector<MyGrid*>& path, int maxSteps,
                                                        bool bSimulate) {
    Mask pathMask = 0;
    for (const MyGrid* g : path)
        if (g) pathMask |= bit(g->index());
    std::vector<MyGrid*> out;
    runSearch(refMonster, beginGrid, pathMask, maxSteps, bSimulate, false, out);
    return out;
}

void BattleBoard::noteOccupants(MonsterSprite& refMonster, Mask& occupied, Mask& occupiedOther, Mask& hostile) const {
    // Hostility first: it is one flag comparison, and only hostile monsters need the fuller check.
    const bool chaos = refMonster.isChaos();
    // Only the occupied cells add to the masks: those the board's occupancy mask lists.
    occupied = occupiedCells;
    for (Mask rest = occupiedCells; rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        const MyGrid& g = cells_[size_t(i)];
        BattlefieldObject* o = g.occupiedObj.get();
        if (o == &refMonster) continue;
        occupiedOther |= bit(i);
        // The occupant as a monster, as MyGrid::getOccupiedMonster gives it.
        if (!o || o->kind != BattlefieldObject::Kind::Monster) continue;
        auto* m = static_cast<MonsterSprite*>(o);
        if ((m->bEnemy != refMonster.bEnemy) != chaos && m->isActionable(true, true)) hostile |= bit(i);
    }
}

MyGrid* BattleBoard::closestHeldCell(MonsterSprite& refMonster, int maxSteps) {
    MyGrid* start = getGrid(&refMonster);
    if (litCells || !start) resetAllGrids(false);
    reached_.clear();
    if (!start) return nullptr;
    Search s;
    s.epic = refMonster.isEpic();
    s.maxSteps = maxSteps;
    noteOccupants(refMonster, s.occupied, s.occupiedOther, s.hostile);
    // The cells a step onto holds (next to an able hostile): the search enters them but goes no
    // further from them.
    Mask hold = 0;
    if (!s.epic) {
        for (Mask rest = s.hostile; rest; rest &= rest - 1) hold |= T.nbr[std::countr_zero(rest)];
    } else if (s.hostile) {
        for (int i = 0; i < N; ++i)
            if (T.epicSurround[i] & s.hostile) hold |= bit(i);
    }
    // The search's step counts are the fewest steps over cells it goes on from (the start always),
    // so they come level by level; only its order is its own, and that matters only on a tie.
    const Mask open = ~s.blocked() & FULL;
    const int b0 = start->index();
    int steps[N];
    std::fill(std::begin(steps), std::end(steps), MyGrid::DEFAULT_REQ_STEPS);
    steps[b0] = 0;
    Mask seen = bit(b0), frontier = bit(b0), nearest = 0;
    for (int k = 1; k <= maxSteps && frontier; ++k) {
        const Mask from = k == 1 ? frontier : frontier & ~hold;
        const Mask next = spread(from) & open & ~seen;
        seen |= next;
        for (Mask rest = next; rest; rest &= rest - 1) steps[std::countr_zero(rest)] = k;
        if (!nearest) nearest = next & hold;
        frontier = next;
    }
    // Several held cells equally near: which one the search meets first decides, so it runs up
    // to the first of them it meets (the marks are the ones worked out above).
    int pick = nearest ? std::countr_zero(nearest) : -1;
    if (std::popcount(nearest) > 1) {
        Search walk;
        walk.epic = s.epic;
        walk.maxSteps = maxSteps;
        walk.hostile = s.hostile;
        std::fill(std::begin(walk.steps), std::end(walk.steps), MyGrid::DEFAULT_REQ_STEPS);
        walk.steps[b0] = 0;
        walk.stopAt = nearest;
        walk.step(b0, ~open & FULL);
        pick = walk.found;
    }
    // The marks as the search leaves them.
    for (int i = 0; i < N; ++i) {
        MyGrid& g = cells_[size_t(i)];
        g.tmpReqSteps = steps[i];
        g.bNearbyEnemy = false;
    }
    for (Mask m = seen & ~bit(b0) & hold; m; m &= m - 1) grids[size_t(std::countr_zero(m))]->markNearbyEnemy(false);
    return pick >= 0 ? grids[size_t(pick)] : nullptr;
}

void BattleBoard::runSearch(MonsterSprite& refMonster, MyGrid& beginGrid, Mask pathMask, int maxSteps, bool bSimulate,
                            bool fresh, std::vector<MyGrid*>& out) {
    Search s;
    s.epic = refMonster.isEpic();
    s.simulate = bSimulate;
    s.maxSteps = maxSteps;
    if (fresh) {
        std::fill(std::begin(s.steps), std::end(s.steps), MyGrid::DEFAULT_REQ_STEPS);
        s.steps[beginGrid.index()] = 0;
    }
    if (!fresh) {
        for (int i = 0; i < N; ++i) {
            const MyGrid& g = cells_[size_t(i)];
            s.steps[i] = g.tmpReqSteps;
            if (g.bNearbyEnemy) s.nearby |= bit(i);
        }
    }
    noteOccupants(refMonster, s.occupied, s.occupiedOther, s.hostile);
    const Mask flaggedBefore = s.nearby;
    s.step(beginGrid.index(), pathMask | s.blocked());

    if (fresh) {
        for (int i = 0; i < N; ++i) {
            MyGrid& g = cells_[size_t(i)];
            g.tmpReqSteps = s.steps[i];
            g.bNearbyEnemy = false;
        }
    } else {
        // Only the cells reached have new step counts.
        for (int k = 0; k < s.resultCount; ++k) cells_[size_t(s.result[k])].tmpReqSteps = s.steps[s.result[k]];
    }
    out.reserve(size_t(s.resultCount));
    for (int k = 0; k < s.resultCount; ++k) {
        const int i = s.result[k];
        MyGrid* g = grids[size_t(i)];
        out.push_back(g);
        // A cell reached while already flagged is not offered again; every other reached cell is.
        if (!bSimulate && !(flaggedBefore & bit(i))) g->enableCollider();
    }
    // Newly flagged cells in index order.
    for (Mask m = s.nearby & ~flaggedBefore; m; m &= m - 1) grids[size_t(std::countr_zero(m))]->markNearbyEnemy(!bSimulate);
}
