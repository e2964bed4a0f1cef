#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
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

void BM_ModuleWrite50KB(benchmark::State& state) {
    World();
    BenchModule* m = BenchModule::Instance();
    m->Slots.assign(1000, BenchSlot{});
    size_t bytes = tw::ToJson(*m).size();
    for (auto _ : state)
        m->OnDirtyUpdate();
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ModuleWrite50KB)->Unit(benchmark::kMicrosecond);

void BM_SettingInstanceFastPath(benchmark::State& state) {
    World();
    BenchSetting::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchSetting::Instance());
}
BENCHMARK(BM_SettingInstanceFastPath);

}  // namespace
