#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Format.h"

static void BM_FormatTwoArgs(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::Format("道具移除错误 Item(Id:{0}, Num:{1})", 30001, 5));
    }
}
BENCHMARK(BM_FormatTwoArgs);

// A text of nothing but '{': every brace once looked for its '}' through the whole rest.
static void BM_FormatOpenBraces(benchmark::State& state) {
    const std::string text(static_cast<size_t>(state.range(0)), '{');
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::Format(text, 1));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormatOpenBraces)
    ->Arg(100'000)
    ->Arg(400'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A long message text of the usual kind, placeholders and plain text mixed.
static void BM_FormatLongMessage(benchmark::State& state) {
    const std::string line = "第{0}天，{1} 拾取了 {2} 个木头（重量 {3}）。\n";
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0)))
        text += line;
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::Format(text, 12, "玩家", 4, 0.3f));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_FormatLongMessage)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
