// The actor's side of the board: its footprint, the reach-search step, paths, the walk, epic
// occupancy, tweened moves, the knock-away and the cells in front of it.
#include <algorithm>

#include "engine/tween/tween.hpp"
#include "game/battle/BattleBoard.hpp"
#include "game/battle/BattleScene.hpp"
#include "game/battle/MyGrid.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/util/MyUtilsRandom.hpp"

// Returns an empty list and leaves tmpSearchCount alone when there is no board or no begin cell,
// so the counter shows how many search steps really reached the board.
std::vector<MyGrid*> MonsterSprite::searchNextMovableGrid(MyGrid* beginGrid, const std::vector<MyGrid*>& path,
                                                          int maxSteps, bool bSimulate) {
    BattleBoard* b = board();
    if (!b || !beginGrid) return {};
    ++tmpSearchCount;
    return b->searchNextMovableGrid(*this, *beginGrid, path, maxSteps, bSimulate);
}

// Walks back from the target over ever smaller tmpReqSteps labels, then reverses. The own cell is
// left out and the target is last: with a target labelled 3 and labels falling by one, the list
// grows to cells 3, 2, 1, stops at the own cell, and returns 1, 2, 3. It reads labels a search
// left behind, so that search must come first.
std::vector<MyGrid*> MonsterSprite::findPath(MyGrid* targetGrid) const {
    MyGrid* own = getCurrGrid();
    if (!own || !targetGrid || !targetGrid->isSearched()) return {};
    std::vector<MyGrid*> path{targetGrid};
    const int n = targetGrid->tmpReqSteps;
    for (int i = 0; i < n; ++i) {
        MyGrid* c = path.back()->findNextSmallerOne();
        if (c == own) break;
        if (c) path.push_back(c);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Returns at once with the number of cells the walk will take, the smaller of steps and the path
// length. A result of 0 from the two guards means no walk was started and the callback is not
// kept.
int MonsterSprite::moveToGrid(MyGrid* targetGrid, MyUtils::MyCallback callback) {
    MyGrid* own = getCurrGrid();
    if (!own || !targetGrid || targetGrid == own) return 0;
    // A target held by this same actor passes, since an epic monster also occupies the cells
    // around its own.
    if (targetGrid->isOccupied() && targetGrid->getOccupiedObject() != this) return 0;
    std::vector<MyGrid*> path = findPath(targetGrid);
    const int result = std::min(steps, int(path.size()));
    for (MyGrid* g : path)
        if (g->tmpReqSteps <= steps) g->markMoving();
    // A new walk replaces the running one, which then never updates the board.
    stopRoutine(moveByPathRoutine);
    moveByPathRoutine = startRoutine(_moveByPath(std::move(path), std::move(callback)));
    return result;
}

// The path and callback are taken by value because the coroutine goes on after moveToGrid has
// returned. Each cell costs one step: four cells with steps at 2 give two moves, and path[1]
// becomes the new home.
eng::Routine MonsterSprite::_moveByPath(std::vector<MyGrid*> path, MyUtils::MyCallback callback) {
    const eng::Vec2 size = getSize();
    MyGrid* last = nullptr;
    for (size_t i = 0; i < path.size() && steps > 0; ++i) {
        MyGrid* cell = path[i];
        eng::Vec2 p = cell->getMonsterStandPosition();
        if (isEpic()) p.y += EPIC_MONSTER_OFFSET_Y;
        // Home is the sprite's centre, half its height above the standing point, the same point
        // moveTo aims at. moveBack later uses it unchanged.
        initialPos = {p.x, p.y + size.y / 2};
        moveTo(p, {}, MOVE_DURATION, eng::Ease::Linear, false);
        --steps;
        last = cell;
        co_await eng::Wait{MOVE_DURATION};
    }
    // The board changes once, after the last move; without a single move the old occupancy stays
    // as it was.
    if (last) {
        if (MyGrid* own = getCurrGrid(); own && own->occupiedObj.get() == this) own->clearOccupiedObject();
        // The old footprint must be released before setOccuipedGrids, which empties the list
        // without freeing its cells.
        if (isEpic()) clearOccupiedGrids();
        currPosIndex = last->index();
        last->setOccupiedObject(this);
        if (isEpic()) setOccuipedGrids(last);
    }
    // The drawing order follows the new row; without the display nothing is drawn.
    if (isDisplayEnabled()) initSortingOrder(0, 8);
    if (callback) callback();
}

// Claims the cells one by one and stops at the first one held by another object. Cells claimed
// until then stay claimed and listed, so clearOccupiedGrids can still release them.
bool MonsterSprite::setOccuipedGrids(MyGrid* g) {
    tmpOccupiedGrids.clear();
    for (MyGrid* c : getBrotherGrids(g)) {
        if (c->isOccupied() && c->getOccupiedObject() != this) {
            logWarning("ERROR!! the grid contain other monster! " + c->ToString());
            return false;
        }
        c->setOccupiedObject(this);
        tmpOccupiedGrids.push_back(c);
    }
    return true;
}

// A cell that another object has taken over since is left to it.
void MonsterSprite::clearOccupiedGrids() {
    for (MyGrid* c : tmpOccupiedGrids)
        if (c->getOccupiedObject() == this) c->clearOccupiedObject();
    tmpOccupiedGrids.clear();
}

std::vector<MyGrid*> MonsterSprite::getBrotherGrids(const MyGrid* g) const {
    BattleBoard* b = board();
    return b ? b->getBrotherGrids(g) : std::vector<MyGrid*>{};
}

// Counts rows plus columns, without diagonals: axes (1, 2) and (3, 5) are 2 + 3 = 5 apart. A null
// partner gives 0, the same as an actor on the same cell.
int MonsterSprite::getDistanceBetween(const MonsterSprite* another) const {
    if (!another) return 0;
    const eng::Vec2 a = BattleBoard::getAxisByIndex(currPosIndex);
    const eng::Vec2 b = BattleBoard::getAxisByIndex(another->currPosIndex);
    return int(std::abs(a.x - b.x) + std::abs(a.y - b.y));
}

// bRevertDir means facing lower columns: from column 3 the cell in front is column 2 with it set
// and column 4 without.
MyGrid* MonsterSprite::getFrontGrid() const {
    BattleBoard* b = board();
    MyGrid* own = getCurrGrid();
    if (!b || !own) return nullptr;
    return b->getGrid(own->row, bRevertDir ? own->col - 1 : own->col + 1);
}

std::vector<MyGrid*> MonsterSprite::getFrontAllGrids() const {
    BattleBoard* b = board();
    return b ? b->getFrontAllGrids(getCurrGrid(), bRevertDir) : std::vector<MyGrid*>{};
}

std::vector<MyGrid*> MonsterSprite::getFrontLineGrids() const {
    BattleBoard* b = board();
    return b ? b->getFrontLineGrids(getCurrGrid(), bRevertDir) : std::vector<MyGrid*>{};
}

// Takes a standing point, not a centre, and adds half the height itself. It returns the duration
// immediately; bMoving and the callback follow when that time has passed.
float MonsterSprite::moveTo(eng::Vec2 pos, MyUtils::MyCallback callback, float duration, eng::Ease ease,
                            bool bSkipChangeDirection) {
    bMoving = true;
    const eng::Vec2 target{pos.x, pos.y + getSize().y / 2};
    if (!bSkipChangeDirection) autoChangeDirection(target);
    eng::TweenHandle walk = eng::tw::move(transform(), {target.x, target.y, transform().position().z}, duration);
    walk.ease(ease);
    // The delayed step can outlive the actor, so it holds a reference it can test. The callback
    // runs even if the actor has gone and must check for itself.
    eng::Ref<MonsterSprite> self(this);
    delayProcess(duration, [self, walk, callback = std::move(callback)]() mutable {
        // The walk's own last step comes after this in the frame: it is taken first, so that
        // what the callback reads (the new home) is where the walk ends, not where the last frame
        // drew it.
        if (walk.active()) walk.complete();
        if (self) self->bMoving = false;
        if (callback) callback();
    });
    return duration;
}

float MonsterSprite::moveTo(const BattlefieldObject* target, MyUtils::MyCallback callback, float duration,
                            eng::Ease ease) {
    const eng::Vec2 p = getAttackPos(target, 0);
    return moveTo(p, std::move(callback), duration, ease, false);
}

void MonsterSprite::jumpTo(eng::Vec2 endPos, float power, float duration, MyUtils::MyCallback callback) {
    jumpTo(endPos, power, duration, std::move(callback), false);
}

// Turns the actor only when the landing point lies behind it; an equal x keeps the direction.
void MonsterSprite::jumpTo(eng::Vec2 endPos, float power, float duration, MyUtils::MyCallback callback,
                           bool bSkipChangeDirection) {
    AttackableObject::jumpTo(endPos, power, duration, std::move(callback));
    if (bSkipChangeDirection || !hasObject()) return;
    const float x = transform().position().x;
    if ((endPos.x > x && bRevertDir) || (endPos.x < x && !bRevertDir)) changeDirection();
}

// initialPos is already a centre, so the tween goes there directly instead of through moveTo,
// which would add half the height again.
void MonsterSprite::moveBack(float duration) {
    if (!hasObject()) return;
    eng::tw::move(transform(), {initialPos.x, initialPos.y, transform().position().z}, duration)
        .ease(eng::Ease::Linear)
        .delay(MOVE_BACK_DELAY);
}

void MonsterSprite::moveToEmptyPosition(int range) {
    BattleBoard* b = board();
    if (!b) {
        logWarning("battle scene is null!");
        return;
    }
    // A knock-away moves one cell; an epic monster's footprint would be left behind, so it stays.
    if (isEpic()) return;
    std::vector<MyGrid*> free = b->getEmptyGridsWithin(getCurrGrid(), range);
    if (free.empty()) {
        log("there is no empty position.");
        return;
    }
    MyGrid* chosen = free[size_t(MyUtils::randomInt(int(free.size())))];
    // Unlike a walk, the knock-away changes the board before the picture moves, so the chosen cell
    // counts as taken during the move. The move skips the turn, so the monster keeps facing as it
    // did.
    if (MyGrid* own = getCurrGrid(); own && own->getOccupiedObject() == this) own->clearOccupiedObject();
    currPosIndex = chosen->index();
    chosen->setOccupiedObject(this);
    eng::Ref<MonsterSprite> self(this);
    moveTo(chosen->getMonsterStandPosition(), [self] {
        if (self) self->initialPos = self->getCenterPosition();
    }, MOVE_DURATION, eng::Ease::Linear, true);
}

// Hands the actor to a consumable lying on its cell and returns what process gives; no cell,
// nothing on it, or another kind of object gives 0.
float MonsterSprite::checkCurrentGrid() {
    MyGrid* g = getCurrGrid();
    if (!g) return 0;
    auto* co = dynamic_cast<ConsumableObject*>(g->extraObj.get());
    return co ? co->process(this) : 0;
}
