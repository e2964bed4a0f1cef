#include <benchmark/benchmark.h>

#include "SlotListScene.h"

namespace {

using Game::Tidewend::Bench::SlotListScene;

// A pack of 60 slots shown again and again from a warm pool: every entry goes back to the
// pool and is taken, bound and parented again.
void BM_UpdateListOfSixtySlotsFromAWarmPool(benchmark::State& state) {
    SlotListScene scene;
    for (auto _ : state) {
        scene.List.UpdateList(&scene.Slots);
        benchmark::DoNotOptimize(scene.List.ContentList().data());
    }
    state.counters["entries"] = static_cast<double>(scene.List.ContentList().size());
}
BENCHMARK(BM_UpdateListOfSixtySlotsFromAWarmPool)->Unit(benchmark::kMicrosecond);

}  // namespace
