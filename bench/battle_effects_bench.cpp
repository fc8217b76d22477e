// A battle frame while effects play (argument 1): the large explosion at a point (its fire child
// included) and the four status markers on each of 8 actors, the draw list built as on screen;
// against the same frame without them (argument 0). What the particles cost per frame, simulated
// and drawn.
#include <benchmark/benchmark.h>

#include "engine/core/application.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/time/time.hpp"
#include "tests/game/battle/BattleTestSupport.hpp"

namespace {

void BM_BattleFrameWithEffects(benchmark::State& state) {
    battle_test::BattleFixture f;
    BattleScene& bs = *f.bs;
    std::vector<MonsterSprite*> actors;
    for (int i = 0; i < 8; ++i) actors.push_back(f.place(battle_test::BattleFixture::cellOf(i % 6, i < 6 ? 1 : 8), i >= 6));
    const bool effects = state.range(0) != 0;
    for (MonsterSprite* ms : effects ? actors : std::vector<MonsterSprite*>{}) {
        ms->playChaosStatus();
        ms->playHateStatus();
        ms->playStunnedStatus();
        ms->playParalyzedStatus();
    }
    f.app.advance(1.0);
    const int64_t dt = eng::Time::toUs(0.02);
    int frame = 0;
    for (auto _ : state) {
        // A new explosion every half second keeps one or two running.
        if (effects && frame++ % 25 == 0) bs.playExplosionEffect({0, 0}, false);
        eng::Application::frame(dt);
    }
    state.counters["draw_items"] = double(eng::RenderSystem::lastList().items.size());
}

}  // namespace

BENCHMARK(BM_BattleFrameWithEffects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
