#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "framework/core/ERandom.h"
#include "framework/core/ProbabilityGenerator.h"
#include "framework/core/Xorshift128.h"

namespace {

// Goal: at least 300 million Next per second on one core.
void BM_Xorshift128Next(benchmark::State& state) {
    Skerrow::Xorshift128 gen;
    gen.SetSeed(1);
    for (auto _ : state) {
        for (int i = 0; i < 1024; ++i)
            benchmark::DoNotOptimize(gen.Next());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Xorshift128Next);

struct Entry : Skerrow::IGenerator {
    explicit Entry(int p) : weight(p) {}
    int GetProbability() const override { return weight; }
    int weight;
};

std::vector<Entry> SixteenEntries() {
    std::vector<Entry> entries;
    for (int i = 0; i < 16; ++i)
        entries.emplace_back(1 + i * 7 % 13);
    return entries;
}

void BM_ProbabilityGenerator16Seeded(benchmark::State& state) {
    auto entries = SixteenEntries();
    Skerrow::ERandom random(7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Skerrow::ProbabilityGenerator::DoGenerator(entries, random));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProbabilityGenerator16Seeded);

void BM_ProbabilityGenerator16Engine(benchmark::State& state) {
    auto entries = SixteenEntries();
    tw::Random::InitState(7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Skerrow::ProbabilityGenerator::DoGenerator(entries));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProbabilityGenerator16Engine);

}  // namespace
