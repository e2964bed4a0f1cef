#include <benchmark/benchmark.h>

#include "engine/core/Format.h"

static void BM_FormatTwoArgs(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::Format("道具移除错误 Item(Id:{0}, Num:{1})", 30001, 5));
    }
}
BENCHMARK(BM_FormatTwoArgs);
