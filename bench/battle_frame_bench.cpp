// A battle frame with nothing due: the battle scene with its layout, 6 actors against 10,
// obstacles and pick-ups on the board, the turn flow standing still between two waits, headless
// with the draw list off as in a fast-forwarded battle. Such a frame should cost what is due (here
// nothing), not the size of the board, and as much with the layout (panels, labels, buttons) as
// with the board alone. A third run has a mouse resting over the board, as in a window, where
// the pointer's hover is looked up among the layout's graphics every frame.
#include <benchmark/benchmark.h>

#include "engine/core/application.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/time/time.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

namespace {

void runIdleBattle(benchmark::State& state, bool withLayout, bool mouse = false) {
    battle_test::BattleFixture f;
    BattleScene& bs = *f.bs;
    eng::RenderSystem::setEnabled(false);
    // The board alone: the battle's canvas with every panel, label and button taken away.
    if (!withLayout) bs.UICanvas->gameObject().setActive(false);
    bs.generateRandomObstacles();
    bs.generateRandomConsumableObjects();
    // The team on the free cells of the left columns, the enemies on those of the right ones.
    auto fill = [&](int count, bool enemy) {
        for (int col = enemy ? BattleBoard::BATTLE_FIELD_COL - 1 : 0; count > 0 && col >= 0 &&
                                                                      col < BattleBoard::BATTLE_FIELD_COL;
             col += enemy ? -1 : 1)
            for (int row = 0; row < BattleBoard::BATTLE_FIELD_ROW && count > 0; ++row) {
                const int cell = BattleBoard::getIndexByAxis(row, col);
                if (bs.getGrid(cell)->isOccupied()) continue;
                (enemy ? bs.enemies : bs.monsters).emplace_back(f.place(cell, enemy));
                --count;
            }
    };
    fill(6, false);
    fill(10, true);
    if (mouse) f.app.input().move({300, 300});
    f.app.advance(2.0);  // entry tweens and pick-up animations behind us
    const int64_t dt = eng::Time::toUs(0.02);
    for (auto _ : state) eng::Application::frame(dt);
    state.counters["actors"] = double(bs.monsters.size() + bs.enemies.size());
    state.counters["obstacles"] = double(bs.obstacles.size());
    state.counters["pickups"] = double(bs.consumableList.size());
    eng::RenderSystem::setEnabled(true);
}

void BM_BattleFrame(benchmark::State& state) { runIdleBattle(state, true); }
BENCHMARK(BM_BattleFrame);

void BM_BattleFrameBoardAlone(benchmark::State& state) { runIdleBattle(state, false); }
BENCHMARK(BM_BattleFrameBoardAlone);

void BM_BattleFrameMouseOver(benchmark::State& state) { runIdleBattle(state, true, true); }
BENCHMARK(BM_BattleFrameMouseOver);

}  // namespace
