// HTTP costs: a loopback round trip (goal: median under 1 ms) and what the frame pays to pump
// 20 requests in flight (goal: under 50 us a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

void BM_HttpGetRoundTripLoopback(benchmark::State& state) {
    tw::Log::SetConsoleEnabled(false);
    tw::test::LoopbackHttpServer server;
    server.SetReply("/ping", tw::test::HttpReply::Text("pong"));
    std::string url = server.Url("/ping");
    for (auto _ : state) {
        auto op = tw::Http::Get(url);
        while (!op->IsDone())
            tw::Http::WaitAndProcess(5);
        if (!op->Response().Ok()) {
            state.SkipWithError(op->Response().error.c_str());
            break;
        }
    }
    tw::Http::EndAll("the benchmark ended");
}
BENCHMARK(BM_HttpGetRoundTripLoopback)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HttpPumpTwentyInFlight(benchmark::State& state) {
    tw::Log::SetConsoleEnabled(false);
    tw::test::LoopbackHttpServer server;
    tw::test::HttpReply never = tw::test::HttpReply::Text("late");
    never.delayMs = 600'000;
    server.SetReply("/slow", never);
    std::vector<std::shared_ptr<tw::HttpOperation>> ops;
    for (int i = 0; i < 20; ++i)
        ops.push_back(tw::Http::Get(server.Url("/slow")));
    // Let every request reach the server, so the pump sees 20 quiet connections.
    while (server.RequestCount() < 20)
        tw::Http::WaitAndProcess(5);
    for (auto _ : state)
        tw::Http::ProcessPending();
    state.counters["pending"] = static_cast<double>(tw::Http::PendingCount());
    tw::Http::EndAll("the benchmark ended");
}
BENCHMARK(BM_HttpPumpTwentyInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
