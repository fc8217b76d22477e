// Whole computer-against-computer battles of the simulator's own fixture (4 against 4 at level 5,
// with casters, healers and two talent users) on the real battle scene, fast-forwarded, one battle
// an iteration: the figure battlesim reports as battles per second, with each battle's frames and
// action routines beside it. Battle k of the run is seeded from (1, k), as battlesim seeds it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "tools/battlesim/BattleSim.hpp"
#include "tools/battlesim/Cli.hpp"

namespace {

void BM_SimulatedBattle(benchmark::State& state) {
    std::ifstream in(battlesim::defaultFixturePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    battlesim::Options opt;
    opt.fixture = TeamFixture::parse(text.str(), problem);
    if (!opt.fixture) {
        state.SkipWithError(problem.c_str());
        return;
    }
    battlesim::Simulator sim(opt);
    int k = 0;
    int64_t frames = 0, actions = 0;
    for (auto _ : state) {
        const battlesim::Outcome o = sim.runBattle(k++);
        frames += o.frames;
        actions += o.actions;
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["actions"] = benchmark::Counter(double(actions), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulatedBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
