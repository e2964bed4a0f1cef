#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ScopedPlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/FieldJson.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/TModule.h"
#include "framework/core/TSingletonSetting.h"

namespace {

struct BenchSlot {
    int Id = 30001;
    int Count = 12;
    float Rate = 0.37f;
    std::string Note = "木板";
};

struct BenchModule : Skerrow::TModule<BenchModule> {
    std::vector<BenchSlot> Slots;
};

struct BenchSetting : Skerrow::TSingletonSetting<BenchSetting> {
    int Value = 0;
};

// A resource folder with the two assets, registered classes and a memory store.
struct BenchWorld {
    BenchWorld() {
        tw::Log::SetConsoleEnabled(false);
        Skerrow::RegisterFrameworkCoreTypes();
        tw::Class<BenchSlot>("Bench.BenchSlot")
            .Field("Id", &BenchSlot::Id)
            .Field("Count", &BenchSlot::Count)
            .Field("Rate", &BenchSlot::Rate)
            .Field("Note", &BenchSlot::Note);
        Skerrow::RegisterModuleBase<BenchModule>("Bench.BenchModule");
        tw::Class<BenchModule>("Bench.BenchModule")
            .Base<Skerrow::TModule<BenchModule>>()
            .Attr<Skerrow::SingletonSettingAttribute>(
                Skerrow::SingletonSettingType::RuntimeInstance,
                "Assets/Resources/BenchModule.asset")
            .Field("Slots", &BenchModule::Slots);
        Skerrow::RegisterSettingBase<BenchSetting>("Bench.BenchSetting");
        tw::Class<BenchSetting>("Bench.BenchSetting")
            .Base<Skerrow::TSingletonSetting<BenchSetting>>()
            .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::Runtime,
                                                      "Assets/Resources/BenchSetting.asset")
            .Field("Value", &BenchSetting::Value);
        dir = std::filesystem::temp_directory_path() / "tw_bench_resources";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "BenchModule.json") << R"({"$type":"Bench.BenchModule"})";
        std::ofstream(dir / "BenchSetting.json") << R"({"$type":"Bench.BenchSetting"})";
        tw::Resources::SetRoot(dir.string());
    }
    std::filesystem::path dir;
    tw::ScopedPlayerPrefs prefs;
};

BenchWorld& World() {
    static BenchWorld world;
    return world;
}

// The module of a full save: 1,000 slots, about 52 KB of text.
BenchModule* FullModule() {
    World();
    BenchModule* m = BenchModule::Instance();
    m->Slots.assign(1000, BenchSlot{});
    return m;
}

// A fresh folder for a database file, removed afterwards.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            mPath = pattern;
    }
    ~BenchFolder() {
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The p-th quantile of the samples (which it sorts).
double Quantile(std::vector<double>& samples, double p) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t at = static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

// The module pump's write of a changed 50 KB module to a database file in WAL mode, one
// write per iteration, each timed on its own. length_changes 0: a count changes and the text
// keeps its length; 1: a note changes length, so every byte after it moves. gap_ms: the rest of
// the frame, in which no write runs (the game writes a module at most once a second); 0 writes
// without a pause, faster than the log's checkpoints can follow.
void BM_ModuleWrite50KB(benchmark::State& state) {
    const bool changeLength = state.range(0) != 0;
    const auto gap = std::chrono::milliseconds(state.range(1));
    BenchModule* m = FullModule();
    BenchFolder folder;
    tw::ScopedPlayerPrefs file(folder.Path() / tw::PrefsStore::kFileName);
    if (!file.Store().IsOpen()) {
        state.SkipWithError("no database file");
        return;
    }
    const size_t bytes = tw::ToJson(*m).size();
    const char* notes[] = {"木板", "绳子", "Stone", "", "长长的一根木头"};
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(state.max_iterations));
    size_t n = 0;
    for (auto _ : state) {
        BenchSlot& slot = m->Slots[(n * 37) % m->Slots.size()];
        slot.Count = 10 + static_cast<int>(n % 90);  // always two digits
        if (changeLength)
            slot.Note = notes[n % std::size(notes)];
        ++n;
        const Clock::time_point start = Clock::now();
        m->OnDirtyUpdate();
        samples.push_back(Milliseconds(Clock::now() - start));
        if (gap.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(gap);
            state.ResumeTiming();
        }
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
    // Checkpoints that ran beside the writes, on the store's own thread.
    state.counters["bg_checkpoints"] = file.Store().BackgroundCheckpoints();
    std::error_code error;
    const auto log = std::filesystem::file_size(
        folder.Path() / (std::string(tw::PrefsStore::kFileName) + "-wal"), error);
    state.counters["log_MB"] = error ? 0.0 : static_cast<double>(log) / (1 << 20);
    state.counters["p50_ms"] = Quantile(samples, 0.50);
    state.counters["p99_ms"] = Quantile(samples, 0.99);
    state.counters["max_ms"] = Quantile(samples, 1.0);
    m->Slots.assign(1000, BenchSlot{});
}
BENCHMARK(BM_ModuleWrite50KB)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"length_changes", "gap_ms"})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The serialisation share of a write: the module's fields to text.
void BM_ModuleToJson50KB(benchmark::State& state) {
    BenchModule* m = FullModule();
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::ToJson(*m));
}
BENCHMARK(BM_ModuleToJson50KB)->Unit(benchmark::kMicrosecond);

// A module's restore from its 52 KB saved text (check, then read), beside the library parse of
// the same text into its own tree, measured in turns so that both see the same machine.
void BM_ModuleRead52KB(benchmark::State& state) {
    BenchModule* m = FullModule();
    const std::string text = tw::ToJson(*m);
    if (!tw::FromJson(*m, text) || m->Slots.size() != 1000) {
        state.SkipWithError("the saved text does not read back");
        return;
    }
    std::vector<double> ours, plain, ordered;
    for (int round = 0; round < 200; ++round) {
        Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(tw::FromJson(*m, text).ok);
        Clock::time_point t1 = Clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text).size());
        Clock::time_point t2 = Clock::now();
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text).size());
        Clock::time_point t3 = Clock::now();
        ours.push_back(Milliseconds(t1 - t0));
        plain.push_back(Milliseconds(t2 - t1));
        ordered.push_back(Milliseconds(t3 - t2));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::FromJson(*m, text).ok);
    const double oursMs = Quantile(ours, 0.5);
    const double plainMs = Quantile(plain, 0.5);
    const double orderedMs = Quantile(ordered, 0.5);
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["read_ms"] = oursMs;
    state.counters["lib_parse_ms"] = plainMs;
    state.counters["lib_ordered_parse_ms"] = orderedMs;
    state.counters["x_lib_parse"] = plainMs > 0 ? oursMs / plainMs : 0;
    state.counters["x_lib_ordered_parse"] = orderedMs > 0 ? oursMs / orderedMs : 0;
}
BENCHMARK(BM_ModuleRead52KB)->Unit(benchmark::kMicrosecond);

void BM_SettingInstanceFastPath(benchmark::State& state) {
    World();
    BenchSetting::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchSetting::Instance());
}
BENCHMARK(BM_SettingInstanceFastPath);

}  // namespace
