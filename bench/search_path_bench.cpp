// The reach search as the battle and the simulator run it: an open board with a one-cell monster
// at depths 8 and 12 and an epic one at cell 57, and a mid-battle board of four against four with
// obstacles at depth 8.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/object.hpp"
#include "engine/testing/test_app.hpp"
#include "game/battle/BattleBoard.hpp"
#include "game/combat/MonsterSprite.hpp"
#include "game/model/Monster.hpp"

namespace {

struct Board {
    eng::TestApp app;
    BattleBoard board;
    std::vector<MonsterSprite*> actors;

    MonsterSprite* place(int cell, bool enemy, MonsterKind kind = MonsterKind::Normal) {
        eng::GameObject* go = eng::create("Actor");
        auto& ms = go->add<MonsterSprite>();
        ms.dataobj = Monster::getInstance(MonsterType::Treant, 5, kind);
        ms.bEnemy = enemy;
        ms.currPosIndex = cell;
        MyGrid* g = board.getGrid(cell);
        if (ms.isEpic()) {
            for (MyGrid* b : board.getBrotherGrids(g)) b->setOccupiedObject(&ms);
        } else {
            g->setOccupiedObject(&ms);
        }
        actors.push_back(&ms);
        return &ms;
    }
};

void BM_SearchPath(benchmark::State& state) {
    const int scenario = int(state.range(0));
    const int depth = int(state.range(1));
    Board b;
    MonsterSprite* me = nullptr;
    if (scenario == 0) {
        me = b.place(BattleBoard::getIndexByAxis(2, 0), false);
    } else if (scenario == 1) {
        me = b.place(57, true, MonsterKind::Epic);
    } else {
        // Four against four in the middle of a fight, with three rocks between them.
        me = b.place(BattleBoard::getIndexByAxis(2, 2), false);
        for (int c : {BattleBoard::getIndexByAxis(0, 1), BattleBoard::getIndexByAxis(4, 3),
                      BattleBoard::getIndexByAxis(5, 1)})
            b.place(c, false);
        for (int c : {BattleBoard::getIndexByAxis(1, 6), BattleBoard::getIndexByAxis(3, 5),
                      BattleBoard::getIndexByAxis(4, 7), BattleBoard::getIndexByAxis(0, 8)})
            b.place(c, true);
        for (int c : {BattleBoard::getIndexByAxis(2, 4), BattleBoard::getIndexByAxis(5, 5),
                      BattleBoard::getIndexByAxis(1, 3)})
            b.board.getGrid(c)->setAsOccupied();
    }
    b.app.step();
    size_t reached = 0;
    for (auto _ : state) {
        auto cells = b.board.searchPath(*me, depth, true);
        reached = cells.size();
        benchmark::DoNotOptimize(cells.data());
    }
    state.counters["reached"] = double(reached);
    state.SetItemsProcessed(state.iterations());
}
// (scenario, depth): 0 open one-cell, 1 open epic at 57, 2 mid-battle 4 v 4.
BENCHMARK(BM_SearchPath)->Args({0, 8})->Args({0, 12})->Args({1, 8})->Args({2, 8});

}  // namespace
