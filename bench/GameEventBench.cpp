#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/hub/GameEvent.h"

namespace {

using Game::Tidewend::GameEvent;

// A panel-like subscriber: an engine object with a member handler.
struct Counter : tw::Object {
    int64_t Sum = 0;
    void OnAddItem(int32_t nItemId, int32_t nCount) { Sum += nItemId + nCount; }
};

// One raise of an event with state.range(0) member handlers (goal: under 100 ns for 10).
void BM_GameEventRaise(benchmark::State& state) {
    GameEvent hub;
    std::vector<std::unique_ptr<Counter>> counters;
    for (int64_t i = 0; i < state.range(0); ++i) {
        counters.push_back(std::make_unique<Counter>());
        hub.OnAddItem += {counters.back().get(), &Counter::OnAddItem};
    }
    int32_t id = 0;
    for (auto _ : state) {
        hub.BroadcastAddItem(++id, 1);
    }
    int64_t total = 0;
    for (const auto& c : counters)
        total += c->Sum;
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_GameEventRaise)->Arg(0)->Arg(1)->Arg(10);

// A panel being shown and hidden: unsubscribe-then-subscribe, then unsubscribe.
void BM_GameEventResubscribe(benchmark::State& state) {
    GameEvent hub;
    std::vector<std::unique_ptr<Counter>> others;
    for (int i = 0; i < 9; ++i) {
        others.push_back(std::make_unique<Counter>());
        hub.OnAddItem += {others.back().get(), &Counter::OnAddItem};
    }
    Counter panel;
    for (auto _ : state) {
        hub.OnAddItem -= {&panel, &Counter::OnAddItem};
        hub.OnAddItem += {&panel, &Counter::OnAddItem};
        hub.OnAddItem -= {&panel, &Counter::OnAddItem};
    }
}
BENCHMARK(BM_GameEventResubscribe);

}  // namespace
