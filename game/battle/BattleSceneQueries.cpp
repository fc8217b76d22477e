// The battle's questions about the board: hostiles and friends of a monster, its neighbours and
// those within a range, tombs, the closest target and cells to walk to. They change nothing but
// the search marks of the cell queries, and every scan keeps the first candidate on a tie.
#include <algorithm>
#include <cstdlib>

#include "game/battle/BattleScene.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace {
// An empty list answers null before a random number is drawn, so the random queries built on this
// need no check of their own but their callers must expect null.
template <class T>
T* pick(const std::vector<T*>& list) {
    return list.empty() ? nullptr : list[size_t(MyUtils::randomInt(int(list.size())))];
}
// The null test comes first, so a query may be handed a null monster and simply find nothing.
bool valid(const MonsterSprite* ms) { return ms && ms->isValid(); }
// An object's kind names its class (every monster sprite is made a Monster, every obstacle an
// Obstacle), so the scans cast on it rather than through the type table.
MonsterSprite* monsterOf(BattlefieldObject* o) { return o && o->isMonster() ? static_cast<MonsterSprite*>(o) : nullptr; }
// targetSide names a side outright and is not relative to the asking monster: 0 takes both, 1 the
// player's side, 2 the enemies. Another value matches nobody.
bool onSide(const MonsterSprite* ms, int targetSide) {
    return targetSide == 0 || (targetSide == 1 && !ms->bEnemy) || (targetSide == 2 && ms->bEnemy);
}
// The scans below visit what the list-returning queries list, in their order, so that a query
// built on another makes one list (its answer) rather than one per step.
template <class F>
void forEachOnSide(const BattleScene& bs, bool bEnemySide, F&& f) {
    // References that no longer resolve are skipped, but dead monsters are still visited, so
    // callers test isAlive themselves. The scene's own list is walked, so f must not add to it or
    // remove from it.
    for (const MonsterSpriteRef& r : bEnemySide ? bs.enemies : bs.monsters)
        if (MonsterSprite* ms = r.get()) f(ms);
}
// The objects on the cells next to the object's cell, or next to each cell of an epic's footprint.
template <class F>
void forEachNearbyObject(const BattleScene& bs, BattlefieldObject* refObj, F&& f) {
    // A null object has no neighbours, which lets callers pass one on without a check.
    if (!refObj) return;
    auto around = [&bs, &f](const MyGrid* g) {
        bs.board.forEachNearbyGrid(g, [&f](MyGrid* n) {
            if (BattlefieldObject* o = n->getOccupiedObject()) f(o);
        });
    };
    MonsterSprite* ms = monsterOf(refObj);
    // An epic whose footprint has not been filled yet is treated like a one-cell object and looked
    // up through getGrid.
    if (ms && ms->isEpic() && !ms->tmpOccupiedGrids.empty()) {
        // Nothing here removes repeats: an object that borders two cells of the footprint is
        // handed to f twice, so a list or a count built on this scan holds it twice.
        for (MyGrid* g : ms->tmpOccupiedGrids) around(g);
    } else if (MyGrid* g = bs.getGrid(refObj)) {
        around(g);
    }
}
template <class F>
void forEachNearbyMonster(const BattleScene& bs, BattlefieldObject* refObj, MonsterSprite* exceptMs, bool bOnlyAlive, F&& f) {
    forEachNearbyObject(bs, refObj, [&](BattlefieldObject* o) {
        MonsterSprite* ms = monsterOf(o);
        // The cells of an epic's footprint border each other, so its own scan can meet the epic
        // itself; the test against refObj drops it. A null exceptMs excludes nobody.
        if (!ms || ms == refObj || ms == exceptMs) return;
        if (bOnlyAlive && !ms->isAlive()) return;
        f(ms);
    });
}
template <class F>
void forEachMonsterWithin(const BattleScene& bs, MonsterSprite* refMonster, int range, bool bOnlyAlive, F&& f) {
    // Checked here as well as in the callers that build a SideOf, so a query without one, such as
    // getTombsWithin, can call this directly.
    if (!valid(refMonster)) return;
    // Only cells that had an occupant can hold a monster: the board lists those.
    bs.board.anyOccupantWithin(bs.getGrid(refMonster), range, [&](MyGrid* g) {
        // The occupant may have left its cell since the board listed it; monsterOf turns the null
        // into a skipped cell. refMonster is not filtered out here: SideOf does that for the
        // queries that use it.
        MonsterSprite* ms = monsterOf(g->getOccupiedObject());
        if (ms && (!bOnlyAlive || ms->isAlive())) f(ms);
        // True would end the board's scan at this cell, so false is what makes it go through the
        // whole range.
        return false;
    });
}
// The side tests of MonsterSprite::isHostile and isFriend for one monster against many, its
// Chaos looked up once for the scan rather than once per candidate.
struct SideOf {
    const MonsterSprite* ref;
    bool chaos;
    // Dereferences its argument, so each query checks valid before building one. Chaos is read at
    // this moment: make a new SideOf for each scan rather than keeping one.
    explicit SideOf(const MonsterSprite* r) : ref(r), chaos(r->isChaos()) {}
    // Chaos flips the side test. For a player's monster without it, an enemy gives (true) !=
    // false, so hostile; with it, an enemy gives (true) != true, so not hostile, while a team mate
    // becomes hostile. Any monster other than ref is therefore either hostile or a friend and not
    // both.
    bool hostile(const MonsterSprite* ms) const { return ms != ref && (ms->bEnemy != ref->bEnemy) != chaos; }
    bool isFriend(const MonsterSprite* ms) const { return ms != ref && (ms->bEnemy == ref->bEnemy) != chaos; }
};
// Steps along the two axes, with no regard to what stands between: cells at (1, 2) and (4, 0) are
// 3 + 2 = 5 apart.
int manhattan(int a, int b) {
    const eng::Vec2 x = BattleBoard::getAxisByIndex(a), y = BattleBoard::getAxisByIndex(b);
    return int(std::abs(x.x - y.x) + std::abs(x.y - y.y));
}
}  // namespace

std::vector<MonsterSprite*> BattleScene::sideOf(bool bEnemySide) const {
    std::vector<MonsterSprite*> out;
    // The size is an upper bound, since references that no longer resolve are left out.
    out.reserve((bEnemySide ? enemies : monsters).size());
    forEachOnSide(*this, bEnemySide, [&out](MonsterSprite* ms) { out.push_back(ms); });
    return out;
}

std::vector<MonsterSprite*> BattleScene::getHostileTargets(MonsterSprite* refMonster) {
    if (!valid(refMonster)) {
        logWarning("refMonster is invalid!");
        return {};
    }
    std::vector<MonsterSprite*> out;
    // The comparison picks the side to scan. A player's monster without Chaos gives false ==
    // false, so the enemies; with Chaos it gives false == true, so its own side. For an enemy the
    // two are swapped.
    forEachOnSide(*this, refMonster->bEnemy == refMonster->isChaos(), [&](MonsterSprite* ms) {
        // Under Chaos the scanned side is the monster's own, so it would otherwise be listed as
        // its own target.
        if (ms != refMonster && ms->isAlive()) out.push_back(ms);
    });
    return out;
}

std::vector<MonsterSprite*> BattleScene::getFriends(MonsterSprite* refMonster, bool bExceptSelf) {
    if (!valid(refMonster)) {
        logWarning("refMonster is invalid!");
        return {};
    }
    std::vector<MonsterSprite*> out;
    // The opposite choice to getHostileTargets: the monster's own side, or the other side under
    // Chaos. In that second case the monster is not on the scanned list, whatever bExceptSelf
    // says.
    forEachOnSide(*this, refMonster->bEnemy != refMonster->isChaos(), [&](MonsterSprite* ms) {
        if (ms->isAlive() && !(bExceptSelf && ms == refMonster)) out.push_back(ms);
    });
    return out;
}

MonsterSprite* BattleScene::getRandomHostileTarget(MonsterSprite* refMonster) { return pick(getHostileTargets(refMonster)); }

MonsterSprite* BattleScene::getRandomFriend(MonsterSprite* refMonster, bool bExceptSelf) {
    return pick(getFriends(refMonster, bExceptSelf));
}

// The tests of getHostileTargets plus isAttackable. getClosestHostileTarget repeats them in place
// instead of calling this, so a change to who counts as a target must be made there too.
std::vector<MonsterSprite*> BattleScene::getAttackableHostileTargets(MonsterSprite* refMonster) {
    std::vector<MonsterSprite*> out;
    if (!valid(refMonster)) {
        logWarning("refMonster is invalid!");
        return out;
    }
    forEachOnSide(*this, refMonster->bEnemy == refMonster->isChaos(), [&](MonsterSprite* ms) {
        if (ms != refMonster && ms->isAlive() && ms->isAttackable()) out.push_back(ms);
    });
    return out;
}

MonsterSprite* BattleScene::getRandomAttackableHostileTarget(MonsterSprite* refMonster) {
    return pick(getAttackableHostileTargets(refMonster));
}

std::vector<MonsterSprite*> BattleScene::sameLine(MonsterSprite* aMonster, bool bColumn) const {
    if (!valid(aMonster)) {
        logWarning("aMonster is null or invalid!");
        return {};
    }
    // Cells are numbered column by column, so dividing gives the column and the remainder gives
    // the row. With 6 cells to a column, index 20 would be column 3, row 2.
    auto line = [bColumn](int index) { return bColumn ? index / BATTLE_FIELD_ROW : index % BATTLE_FIELD_ROW; };
    std::vector<MonsterSprite*> out;
    // The side is taken from bEnemy alone, so Chaos has no effect here. The monster itself and the
    // dead of its side are listed too, and an epic counts by its currPosIndex, not by its whole
    // footprint.
    for (MonsterSprite* ms : sideOf(aMonster->bEnemy))
        if (line(ms->currPosIndex) == line(aMonster->currPosIndex)) out.push_back(ms);
    return out;
}

std::vector<MonsterSprite*> BattleScene::getSameColMonsters(MonsterSprite* aMonster) { return sameLine(aMonster, true); }
std::vector<MonsterSprite*> BattleScene::getSameRowMonsters(MonsterSprite* aMonster) { return sameLine(aMonster, false); }

std::vector<BattlefieldObject*> BattleScene::getNearbyObjects(BattlefieldObject* refObj) {
    std::vector<BattlefieldObject*> out;
    forEachNearbyObject(*this, refObj, [&out](BattlefieldObject* o) { out.push_back(o); });
    return out;
}

bool BattleScene::isNearbyObject(BattlefieldObject* refObj, const BattlefieldObject* obj) const {
    bool found = false;
    // Compares identity only, and f has no way to end the scan, so found is kept once set. A null
    // obj is not found, because empty cells are not passed on.
    forEachNearbyObject(*this, refObj, [&found, obj](BattlefieldObject* o) { found = found || o == obj; });
    return found;
}

std::vector<AttackableObject*> BattleScene::getNearbyAttackableObjects(BattlefieldObject* refObj) {
    std::vector<AttackableObject*> out;
    // Attackable is not tied to one kind of object, so this one asks for a real cast; objects that
    // fail it are left out before isAttackable is called.
    for (BattlefieldObject* o : getNearbyObjects(refObj))
        if (auto* a = eng::objectCast<AttackableObject>(o); a && a->isAttackable()) out.push_back(a);
    return out;
}

std::vector<Obstacle*> BattleScene::getNearbyObstacles(BattlefieldObject* refObj) {
    std::vector<Obstacle*> out;
    forEachNearbyObject(*this, refObj, [&out](BattlefieldObject* o) {
        if (o->isObstacle()) out.push_back(static_cast<Obstacle*>(o));
    });
    return out;
}

std::vector<MonsterSprite*> BattleScene::getNearbyMonsters(BattlefieldObject* refObj, MonsterSprite* exceptMs,
                                                           bool bOnlyAlive) {
    std::vector<MonsterSprite*> out;
    forEachNearbyMonster(*this, refObj, exceptMs, bOnlyAlive, [&out](MonsterSprite* ms) { out.push_back(ms); });
    return out;
}

std::vector<MonsterSprite*> BattleScene::getNearbyTombs(MonsterSprite* refMonster, int targetSide) {
    std::vector<MonsterSprite*> out;
    if (!valid(refMonster)) return out;
    // The false lets dead monsters through, which are the ones wanted here: they still count as
    // the occupants of their cells.
    forEachNearbyMonster(*this, refMonster, nullptr, false, [&](MonsterSprite* ms) {
        if (ms->isDead() && onSide(ms, targetSide)) out.push_back(ms);
    });
    return out;
}

std::vector<MonsterSprite*> BattleScene::getNearbyHostileTargets(MonsterSprite* refMonster, MonsterSprite* exceptMs) {
    std::vector<MonsterSprite*> out;
    if (!valid(refMonster)) return out;
    const SideOf side(refMonster);
    forEachNearbyMonster(*this, refMonster, exceptMs, true, [&](MonsterSprite* ms) {
        if (side.hostile(ms)) out.push_back(ms);
    });
    return out;
}

// Applies the same tests as getNearbyHostileTargets without building the list; keep the two in
// step, so that the number matches the list's length.
int BattleScene::countNearbyHostileTargets(MonsterSprite* refMonster, MonsterSprite* exceptMs) {
    int n = 0;
    if (!valid(refMonster)) return n;
    const SideOf side(refMonster);
    forEachNearbyMonster(*this, refMonster, exceptMs, true, [&](MonsterSprite* ms) {
        if (side.hostile(ms)) ++n;
    });
    return n;
}

std::vector<MonsterSprite*> BattleScene::getNearbyAttackableHostileTargets(MonsterSprite* refMonster,
                                                                           MonsterSprite* exceptMs) {
    std::vector<MonsterSprite*> out;
    if (!valid(refMonster)) return out;
    const SideOf side(refMonster);
    forEachNearbyMonster(*this, refMonster, exceptMs, true, [&](MonsterSprite* ms) {
        if (side.hostile(ms) && ms->isAttackable()) out.push_back(ms);
    });
    return out;
}

MonsterSprite* BattleScene::getRandomNearbyAttackableHostileTarget(MonsterSprite* refMonster, MonsterSprite* exceptMs) {
    return pick(getNearbyAttackableHostileTargets(refMonster, exceptMs));
}

MonsterSprite* BattleScene::getAllyNearbyAttackableHostileTarget(MonsterSprite* refMonster, MonsterSprite* exceptMs) {
    // The candidates getNearbyAttackableHostileTargets lists, in its order, without the list.
    MonsterSprite* best = nullptr;
    // Because the count must be greater than 0, a candidate with no enemies near it is not chosen,
    // and the answer can be null although candidates exist. With counts 0, 2, 3, 3 the third
    // candidate wins.
    int most = 0;
    if (!valid(refMonster)) return best;
    const SideOf side(refMonster);
    forEachNearbyMonster(*this, refMonster, exceptMs, true, [&](MonsterSprite* ms) {
        if (!side.hostile(ms) || !ms->isAttackable()) return;
        const int n = ms->getNearbyEnemies();
        if (n > most) {
            most = n;
            best = ms;
        }
    });
    return best;
}

std::vector<MonsterSprite*> BattleScene::getMonstersWithin(MonsterSprite* refMonster, int range,
                                                           MonsterSprite* /*exceptMs*/, bool bOnlyAlive) {
    std::vector<MonsterSprite*> out;
    // No side test is made, so both sides come back, and with bOnlyAlive false the dead as well.
    forEachMonsterWithin(*this, refMonster, range, bOnlyAlive, [&out](MonsterSprite* ms) { out.push_back(ms); });
    return out;
}

std::vector<MonsterSprite*> BattleScene::getHostileTargetsWithin(MonsterSprite* refMonster, int range,
                                                                 MonsterSprite* exceptMs) {
    std::vector<MonsterSprite*> out;
    if (!valid(refMonster)) return out;
    const SideOf side(refMonster);
    forEachMonsterWithin(*this, refMonster, range, true, [&](MonsterSprite* ms) {
        if (side.hostile(ms)) out.push_back(ms);
    });
    return out;
}

bool BattleScene::anyHostileTargetWithin(MonsterSprite* refMonster, int range) {
    if (!valid(refMonster)) return false;
    const SideOf side(refMonster);
    // The cells forEachMonsterWithin visits, up to the first hostile found.
    return board.anyOccupantWithin(getGrid(refMonster), range, [&side](MyGrid* g) {
        MonsterSprite* ms = monsterOf(g->getOccupiedObject());
        // True stops the scan. These are the tests getHostileTargetsWithin applies, so this
        // answers whether that list would hold anyone.
        return ms && ms->isAlive() && side.hostile(ms);
    });
}

std::vector<MonsterSprite*> BattleScene::getAttackableHostileTargetsWithin(MonsterSprite* refMonster, int range,
                                                                           MonsterSprite* exceptMs) {
    std::vector<MonsterSprite*> out;
    if (!valid(refMonster)) return out;
    const SideOf side(refMonster);
    forEachMonsterWithin(*this, refMonster, range, true, [&](MonsterSprite* ms) {
        if (side.hostile(ms) && ms->isAttackable()) out.push_back(ms);
    });
    return out;
}

MonsterSprite* BattleScene::getRandomAttackableHostileTargetsWithin(MonsterSprite* refMonster, int range,
                                                                    MonsterSprite* exceptMs) {
    return pick(getAttackableHostileTargetsWithin(refMonster, range, exceptMs));
}

std::vector<MonsterSprite*> BattleScene::getFriendsWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs) {
    std::vector<MonsterSprite*> out;
    if (!valid(refMonster)) return out;
    const SideOf side(refMonster);
    forEachMonsterWithin(*this, refMonster, range, true, [&](MonsterSprite* ms) {
        // Illusions, which createIllusions marks bFake, are left out here and in getNearbyFriends,
        // while getFriends does list them.
        if (side.isFriend(ms) && !ms->bFake) out.push_back(ms);
    });
    return out;
}

std::vector<MonsterSprite*> BattleScene::getNearbyFriends(MonsterSprite* refMonster, MonsterSprite* exceptMs) {
    std::vector<MonsterSprite*> out;
    if (!valid(refMonster)) return out;
    const SideOf side(refMonster);
    forEachNearbyMonster(*this, refMonster, exceptMs, true, [&](MonsterSprite* ms) {
        if (side.isFriend(ms) && !ms->bFake) out.push_back(ms);
    });
    return out;
}

MonsterSprite* BattleScene::getRandomFriendWithin(MonsterSprite* refMonster, int range, MonsterSprite* exceptMs) {
    return pick(getFriendsWithin(refMonster, range, exceptMs));
}

std::vector<MonsterSprite*> BattleScene::getTombsWithin(MonsterSprite* refMonster, int range, int targetSide) {
    std::vector<MonsterSprite*> out;
    // The false is needed to reach the dead at all. No valid check is made first, because the scan
    // makes its own and no SideOf is built.
    forEachMonsterWithin(*this, refMonster, range, false, [&](MonsterSprite* ms) {
        if (ms->isDead() && onSide(ms, targetSide)) out.push_back(ms);
    });
    return out;
}

MonsterSprite* BattleScene::getClosestHostileTarget(MonsterSprite* refMonster, bool bAttackable) {
    if (!valid(refMonster)) {
        logWarning("refMonster is invalid!");
        return nullptr;
    }
    // The candidates getHostileTargets or getAttackableHostileTargets list, in their order.
    MonsterSprite* best = nullptr;
    // Starts above the distances expected on the board; a candidate at 999 or more would not be
    // chosen.
    int d = 999;
    forEachOnSide(*this, refMonster->bEnemy == refMonster->isChaos(), [&](MonsterSprite* ms) {
        if (ms == refMonster || !ms->isAlive() || (bAttackable && !ms->isAttackable())) return;
        const int v = refMonster->getDistanceBetween(ms);
        if (v < d) {
            d = v;
            best = ms;
        }
    });
    return best;
}

MonsterSprite* BattleScene::getClosestFriend(MonsterSprite* refMonster, bool bExceptSelf) {
    MonsterSprite* best = nullptr;
    int d = 999;
    // An invalid refMonster gives an empty list, so the loop body does not touch it. With
    // bExceptSelf false and no Chaos, the monster itself is one of the candidates.
    for (MonsterSprite* ms : getFriends(refMonster, bExceptSelf)) {
        const int v = refMonster->getDistanceBetween(ms);
        if (v < d) {
            d = v;
            best = ms;
        }
    }
    return best;
}

MonsterSprite* BattleScene::getRandomMonster() { return pick(getMonsters()); }
MonsterSprite* BattleScene::getRandomEnemy() { return pick(getEnemies()); }

// ---- cells from a simulated reach search

MyGrid* BattleScene::getFrontestMovableGrid(MonsterSprite* refMonster) {
    if (!valid(refMonster)) return nullptr;
    // The player's side advances towards higher columns and the enemies towards lower ones.
    const bool toRight = !refMonster->bEnemy;
    // Starting from the monster's own column means that only a cell truly ahead counts; null says
    // it cannot advance. A player's monster in column 2 that can reach columns 1, 3, 5 and 5 gets
    // the first cell found in column 5.
    int best = refMonster->currPosIndex / BATTLE_FIELD_ROW;
    MyGrid* out = nullptr;
    for (MyGrid* g : board.simulateReach(*refMonster, refMonster->steps)) {
        if (toRight ? g->col > best : g->col < best) {
            best = g->col;
            out = g;
        }
    }
    return out;
}

MyGrid* BattleScene::getClosestGridForAttack(MonsterSprite* refMonster, int maxSteps) {
    if (!valid(refMonster)) return nullptr;
    return board.closestHeldCell(*refMonster, maxSteps);
}

MyGrid* BattleScene::getClosestGridNearbyTarget(MonsterSprite* refMonster, MonsterSprite* targetMonster, int maxSteps) {
    if (!valid(refMonster) || !targetMonster) return nullptr;
    MyGrid* out = nullptr;
    int best = 999;
    for (MyGrid* g : board.simulateReach(*refMonster, maxSteps)) {
        // Drops cells on their mark before the costlier look at the neighbours.
        if (!g->isNearbyEnemy()) continue;
        bool touches = false;
        // The occupant is compared with the target itself, so the mark left by some other enemy is
        // not enough.
        for (MyGrid* n : board.getNearbyGrids(g))
            if (n->getOccupiedObject() == targetMonster) touches = true;
        if (!touches) continue;
        const eng::Vec2 a = g->axis();
        log("###### grid: (" + std::to_string(int(a.x)) + ", " + std::to_string(int(a.y)) + "), req steps: " +
            std::to_string(g->tmpReqSteps));
        // tmpReqSteps holds the result of the search just made, so no other reach search may run
        // inside this loop.
        if (g->tmpReqSteps < best) {
            best = g->tmpReqSteps;
            out = g;
        }
    }
    return out;
}

MyGrid* BattleScene::getClosestMovableGridNearHostileTarget(MonsterSprite* refMonster) {
    if (!valid(refMonster)) return nullptr;
    // The target is chosen by getDistanceBetween, while the cells below are ranked by manhattan
    // distance to the target's currPosIndex.
    MonsterSprite* target = getClosestHostileTarget(refMonster, true);
    if (!target) return nullptr;
    // The cells searchPath lists, then the monster's own cell, read from the board's kept list.
    MyGrid* out = nullptr;
    int best = 999;
    auto consider = [&](MyGrid* g) {
        const int d = manhattan(g->index(), target->currPosIndex);
        if (d < best) {
            best = d;
            out = g;
        }
    };
    for (MyGrid* g : board.simulateReach(*refMonster, refMonster->steps)) consider(g);
    // Coming last, the monster's own cell wins only when it is strictly closer than the cells it
    // can reach. With reachable cells at 4 and 3 and its own at 3, it moves; with nothing in
    // reach, it stays where it is.
    if (MyGrid* own = getGrid(refMonster)) consider(own);
    return out;
}

MyGrid* BattleScene::getFurtherMovableGrid(MonsterSprite* refMonster) {
    if (!valid(refMonster)) return nullptr;
    MyGrid* out = nullptr;
    // A distance of 0 does not beat this, so the cell the monster stands on is not an answer; null
    // means there is nowhere else to go.
    int best = 0;
    // Searches with one step fewer than the monster has, so a walk to the chosen cell does not use
    // them all up.
    for (MyGrid* g : board.simulateReach(*refMonster, refMonster->steps - 1)) {
        const int d = manhattan(g->index(), refMonster->currPosIndex);
        if (d > best) {
            best = d;
            out = g;
        }
    }
    return out;
}
