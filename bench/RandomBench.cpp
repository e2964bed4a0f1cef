/*
 * Measures the random number code at two levels: raw draws from the xorshift generator, and
 * weighted picks from a list of sixteen entries. The draw benches differ in where the generator's
 * state lives, the pick benches in whether the random source is a seeded local object or the
 * engine's shared one.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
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

// The generator as it is used, a member of an object: written back after every draw and
// read again for the next. Reported beside the same count of draws in registers, timed in
// the same run (x_registers; goal at most 1.3).
void BM_Xorshift128NextInMemory(benchmark::State& state) {
    constexpr int kDraws = 1024;
    Skerrow::Xorshift128 gen;
    gen.SetSeed(1);
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            // Handing the object itself to DoNotOptimize makes the compiler assume its memory was
            // read and changed, so the state has to be stored before the next draw and loaded
            // again for it.
            benchmark::DoNotOptimize(gen);
            benchmark::DoNotOptimize(gen.Next());
        }
    }
    state.SetItemsProcessed(state.iterations() * kDraws);

    // The count is final once the benchmark loop has ended. Both hand-timed loops below repeat it,
    // so each makes rounds times 1024 draws.
    const auto rounds = static_cast<int64_t>(state.iterations());
    Skerrow::Xorshift128 inRegisters;
    inRegisters.SetSeed(1);
    const auto begin = std::chrono::steady_clock::now();
    for (int64_t round = 0; round < rounds; ++round) {
        for (int i = 0; i < kDraws; ++i)
            benchmark::DoNotOptimize(inRegisters.Next());
    }
    const std::chrono::duration<double> registers = std::chrono::steady_clock::now() - begin;
    Skerrow::Xorshift128 inMemory;
    inMemory.SetSeed(1);
    const auto again = std::chrono::steady_clock::now();
    for (int64_t round = 0; round < rounds; ++round) {
        for (int i = 0; i < kDraws; ++i) {
            benchmark::DoNotOptimize(inMemory);
            benchmark::DoNotOptimize(inMemory.Next());
        }
    }
    const std::chrono::duration<double> memory = std::chrono::steady_clock::now() - again;
    // A zero register time would make the ratio meaningless, so the counter is then left out. A
    // value of 1.2 means the in-memory draws took 20 percent longer.
    if (registers.count() > 0.0)
        state.counters["x_registers"] = memory.count() / registers.count();
}
BENCHMARK(BM_Xorshift128NextInMemory);

struct Entry : Skerrow::IGenerator {
    explicit Entry(int p) : weight(p) {}
    int GetProbability() const override { return weight; }
    int weight;
};

std::vector<Entry> SixteenEntries() {
    std::vector<Entry> entries;
    // Multiplication and remainder bind before the addition, so the weights start 1, 8, 2, 9 and
    // stay within 1 to 13; none is zero.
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
