#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/serialize/FieldJson.h"
#include "engine/serialize/JsonValue.h"

// Heap use while a read runs: every allocation of the program goes through here, but bytes are
// only counted while gCounting is set, so other benchmarks pay one relaxed load.
namespace {

std::atomic<bool> gCounting{false};
std::atomic<long long> gLive{0};
std::atomic<long long> gPeak{0};
// Every allocation, counted always (one relaxed add), for benches that want none.
std::atomic<long long> gAllocations{0};

void* CountedAlloc(size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p)
        throw std::bad_alloc();
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gCounting.load(std::memory_order_relaxed)) {
        long long live = gLive.fetch_add(static_cast<long long>(malloc_usable_size(p)),
                                         std::memory_order_relaxed) +
                         static_cast<long long>(malloc_usable_size(p));
        long long peak = gPeak.load(std::memory_order_relaxed);
        while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
        }
    }
    return p;
}

void CountedFree(void* p) {
    if (!p)
        return;
    if (gCounting.load(std::memory_order_relaxed))
        gLive.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

long long BenchAllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

void* operator new(size_t n) {
    return CountedAlloc(n);
}
void* operator new[](size_t n) {
    return CountedAlloc(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    CountedFree(p);
}
void operator delete[](void* p) noexcept {
    CountedFree(p);
}
void operator delete(void* p, size_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, size_t) noexcept {
    CountedFree(p);
}

namespace {

struct ReadBenchSlot {
    int Id = 0;
    int Count = 0;
    float Rate = 0;
    std::string Note;
};

struct ReadBenchSave {
    std::vector<ReadBenchSlot> Slots;
    std::vector<int> Values;
};

void Register() {
    static bool done = false;
    if (done)
        return;
    done = true;
    tw::Class<ReadBenchSlot>("Bench.ReadBenchSlot")
        .Field("Id", &ReadBenchSlot::Id)
        .Field("Count", &ReadBenchSlot::Count)
        .Field("Rate", &ReadBenchSlot::Rate)
        .Field("Note", &ReadBenchSlot::Note);
    tw::Class<ReadBenchSave>("Bench.ReadBenchSave")
        .Field("Slots", &ReadBenchSave::Slots)
        .Field("Values", &ReadBenchSave::Values);
}

constexpr size_t kTextBytes = size_t{5} << 20;

// A saved text of about 5 MB, written by the real writer: a list of small records, or a list
// of integers.
const std::string& SaveText(bool records) {
    static std::string texts[2];
    std::string& text = texts[records ? 1 : 0];
    if (!text.empty())
        return text;
    Register();
    const char* notes[] = {"木板", "绳子", "Stone", ""};
    ReadBenchSave save;
    if (records) {
        for (int i = 0; save.Slots.size() * 50 < kTextBytes; ++i)
            save.Slots.push_back(
                {30001 + i % 977, i % 50, 0.37f + 0.001f * (i % 13), notes[i % 4]});
    } else {
        for (int i = 0; save.Values.size() * 6 < kTextBytes; ++i)
            save.Values.push_back((i * 7919) % 100000);
    }
    text = tw::ToJson(save);
    return text;
}

struct Peak {
    long long bytes;
};

template <class Read>
Peak MeasurePeak(Read&& read) {
    gLive.store(0);
    gPeak.store(0);
    gCounting.store(true);
    read();
    gCounting.store(false);
    return {gPeak.load()};
}

void Report(benchmark::State& state, const std::string& text, Peak peak) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["text_MB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["peak_extra_MB"] = static_cast<double>(peak.bytes) / (1 << 20);
    state.counters["peak_per_text_byte"] =
        static_cast<double>(peak.bytes) / static_cast<double>(text.size());
}

// The text into a value tree, as every reader of outside text does first.
void BM_JsonParse5MB(benchmark::State& state) {
    const std::string& text = SaveText(state.range(0) != 0);
    for (auto _ : state) {
        tw::JsonValue v;
        bool ok = tw::JsonValue::Parse(text, v, nullptr);
        benchmark::DoNotOptimize(ok);
    }
    Report(state, text, MeasurePeak([&] {
               tw::JsonValue v;
               tw::JsonValue::Parse(text, v, nullptr);
           }));
}
BENCHMARK(BM_JsonParse5MB)->Arg(1)->Arg(0)->ArgName("records")->Unit(benchmark::kMillisecond);

// A whole module read: the tree, the check of every field, then the fields themselves.
void BM_JsonReadSave5MB(benchmark::State& state) {
    const std::string& text = SaveText(state.range(0) != 0);
    for (auto _ : state) {
        ReadBenchSave save;
        tw::ReadResult r = tw::FromJson(save, text);
        benchmark::DoNotOptimize(r.ok);
    }
    // Counted: the tree and the records read, which the module keeps.
    Report(state, text, MeasurePeak([&] {
               ReadBenchSave save;
               tw::FromJson(save, text);
           }));
}
BENCHMARK(BM_JsonReadSave5MB)->Arg(1)->Arg(0)->ArgName("records")->Unit(benchmark::kMillisecond);

}  // namespace
