// The main thread's share of the network phase: curl's non-blocking work and the hand-over of a
// finished transfer, with ten requests held unanswered by the loopback server and a 1 MB reply
// arriving. The callback does nothing, so only the phase itself is measured. Aim: under 0.1 ms a
// phase.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/platform/http_client.hpp"
#include "engine/testing/test_app.hpp"
#include "tools/menagerie-server/GameServer.hpp"

namespace {

void BM_NetworkPhase_TenInFlightAndAMegabyteReply(benchmark::State& state) {
    eng::TestApp app;
    eng::HttpClient::setTestMode(false);  // a real frame never waits for the network
    gameserver::GameServer server(gameserver::ServerOptions{});
    if (!server.start(0)) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    server.setFile("/big", std::string(1 << 20, 'x'), "application/octet-stream");
    server.setFault("/park", {gameserver::Fault::Park});
    for (int i = 0; i < 10; ++i) eng::HttpClient::send({server.baseUrl() + "/park"}, {});
    while (server.parkedCount() < 10) eng::HttpClient::poll();

    using Clock = std::chrono::steady_clock;
    double phases = 0, longest = 0;
    for (auto _ : state) {
        bool done = false;
        eng::HttpClient::send({server.baseUrl() + "/big"}, [&done](eng::HttpClient::Reply r) {
            benchmark::DoNotOptimize(r.body.size());
            done = true;
        });
        double busy = 0;
        int n = 0;
        while (!done) {
            const auto t0 = Clock::now();
            eng::HttpClient::poll();
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            busy += s, ++n, longest = std::max(longest, s);
        }
        phases += n;
        state.SetIterationTime(busy / n);  // the mean phase while the reply arrives
    }
    state.counters["phases_per_reply"] = benchmark::Counter(phases / double(state.iterations()));
    state.counters["longest_phase_us"] = benchmark::Counter(longest * 1e6);
    eng::HttpClient::cancelAll();
    server.stop();
}
BENCHMARK(BM_NetworkPhase_TenInFlightAndAMegabyteReply)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
