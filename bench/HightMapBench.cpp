/*
 * Times the height map generator against a plain scalar loop, both rated in samples per second so
 * that one figure can be divided by the other. The two share the same settings and octave offsets.
 * Before its timing starts, the generator must reproduce the loop's heights, so a change to the
 * arithmetic of either one can end that benchmark with an error.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/JobSystem.h"
#include "framework/core/ERandom.h"
#include "game/islandgen/CPUHightMapGenerator.h"
#include "game/islandgen/PerlinNoise2D.h"

namespace {

// A size-300 island's height map: 150 x 150 samples of four octaves.
constexpr int kSize = 150;

Skerrow::HightMapSetting IslandSetting() {
    Skerrow::HightMapSetting s;
    s.Scale = 40.0f;
    s.Octaves = 4;
    s.Persistence = 0.5f;
    s.Lacunarity = 2.0f;
    s.HightOffset = -2.0f;
    s.HightScale = 14.0f;
    return s;
}

std::vector<tw::Vector2> IslandOffsets() {
    // The fixed seed gives the same offsets on each call, which the comparison of the two maps
    // relies on.
    Skerrow::ERandom random(1);
    return IslandSetting().GetRandomOctaveOffset({0.0f, 0.0f}, random);
}

// The written loop, one noise call per sample and octave, nothing hoisted.
void ReferenceMap(const Skerrow::HightMapSetting& s, const std::vector<tw::Vector2>& offsets,
                  std::vector<float>& out) {
    const Skerrow::PerlinNoise2D noise;
    // Keeps the divisions below away from zero; a negative scale is replaced as well.
    const float scale = s.Scale <= 0.0f ? 0.0001f : s.Scale;
    const float half = static_cast<float>(kSize) * 0.5f;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            // Centres the samples: at scale 40, column 0 lies at (0 - 75) / 40 = -1.875 and column
            // 75 at 0.
            const float sx = (static_cast<float>(j) - half) / scale;
            const float sy = (static_cast<float>(i) - half) / scale;
            float frequency = 1.0f;
            float amplitude = 1.0f;
            float sum = 0.0f;
            for (int k = 0; k < s.Octaves; ++k) {
                const float n =
                    noise.Noise(sx * frequency + offsets[k].x, sy * frequency + offsets[k].y);
                // Stretches noise from [-0.69, 0.793] to [-1, 1]: -0.69 gives 0 * 2 - 1 = -1, and
                // 0.793 gives 1 * 2 - 1 = 1.
                sum += amplitude * (((n + 0.69f) / 1.483f) * 2.0f - 1.0f);
                amplitude *= s.Persistence;
                frequency *= s.Lacunarity;
            }
            out[static_cast<size_t>(i) * kSize + j] = s.HightOffset + sum * s.HightScale;
        }
    }
}

void SetRate(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

// The plain scalar loop, the yardstick of the generator below (same run, same buffer).
void BM_HightMapReference(benchmark::State& state) {
    const auto setting = IslandSetting();
    const auto offsets = IslandOffsets();
    std::vector<float> out(kSize * kSize);
    for (auto _ : state) {
        ReferenceMap(setting, offsets, out);
        benchmark::DoNotOptimize(out.data());
    }
    SetRate(state);
}
BENCHMARK(BM_HightMapReference)->Unit(benchmark::kMicrosecond);

// Goal: at least 4 x the reference's samples per second on one thread. Arg: workers.
void BM_HightMapGenerator(benchmark::State& state) {
    const auto setting = IslandSetting();
    const auto offsets = IslandOffsets();
    std::vector<float> reference(kSize * kSize);
    ReferenceMap(setting, offsets, reference);

    tw::JobSystem jobs(static_cast<int>(state.range(0)));
    Skerrow::CPUHightMapGenerator gen;
    // With one worker the generator gets no job system, so that run is the single-thread figure
    // the goal speaks of.
    if (jobs.WorkerCount() > 1)
        gen.SetJobSystem(&jobs);
    gen.Reset(kSize);
    gen.DoGenerator(setting, offsets);
    // An exact float comparison without tolerance: even a reordered sum that rounds differently
    // fails here.
    if (gen.Data() != reference) {
        state.SkipWithError("the generator's heights differ from the reference loop");
        return;
    }
    for (auto _ : state) {
        gen.DoGenerator(setting, offsets);
        benchmark::DoNotOptimize(gen.Data().data());
    }
    SetRate(state);
}
// Rated by wall clock, because the main thread's CPU time would leave out what the workers do.
BENCHMARK(BM_HightMapGenerator)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
