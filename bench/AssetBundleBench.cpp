#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleBuilder.h"
#include "framework/assets/ABInfoArchive.h"
#include "framework/assets/AssetsRegistration.h"

namespace {

// A catalogue of 10,000 bundles, each with a hash, one dependency and two load names, as a
// build of a large game would write it.
std::string CatalogueFile() {
    static std::string file;
    if (!file.empty())
        return file;
    Skerrow::RegisterAssetTypes();
    Skerrow::ABInfoArchive archive;
    for (int i = 0; i < 10'000; ++i) {
        auto entity = std::make_shared<Skerrow::ABInfoEntity>();
        entity->Hash = std::string(64, static_cast<char>('a' + i % 26));
        entity->Depend = std::vector<std::string>{"shared/core"};
        const std::string name =
            "bundles/group" + std::to_string(i / 100) + "/b" + std::to_string(i);
        entity->LoadNameToFullName.Add("Asset" + std::to_string(i) + "A",
                                       "assets/" + name + "/a.png");
        entity->LoadNameToFullName.Add("Asset" + std::to_string(i) + "B",
                                       "assets/" + name + "/b.prefab");
        archive.Entitys.Add(name, entity);
    }
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tw_bench_catalogue_" + std::to_string(::getpid()));
    file = (dir / "AssetBundleInfo.bin").string();
    archive.SaveArchive(file);
    return file;
}

// Goal: under 20 ms for the whole file, read and turned into objects.
void BM_CatalogueRead10000Entries(benchmark::State& state) {
    const std::string file = CatalogueFile();
    for (auto _ : state) {
        auto archive = Skerrow::ABInfoArchive::StaticLoadArchive(file);
        benchmark::DoNotOptimize(archive);
        if (!archive || archive->Entitys.size() != 10'000)
            state.SkipWithError("the catalogue did not read back");
        // Freeing the objects is not part of reading them.
        state.PauseTiming();
        archive.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_CatalogueRead10000Entries)->Unit(benchmark::kMillisecond);

// Opening checks the whole entry table; assets are built only when loaded.
void BM_BundleOpen10000Entries(benchmark::State& state) {
    tw::Log::SetConsoleEnabled(false);
    tw::AssetBundleBuilder builder("bench");
    for (int i = 0; i < 10'000; ++i)
        builder.Add("assets/texts/t" + std::to_string(i) + ".txt", tw::AssetBundleEntryKind::Text,
                    "x");
    const std::string bytes = builder.Build();
    for (auto _ : state) {
        tw::AssetBundle* bundle = tw::AssetBundle::LoadFromMemory(bytes);
        if (!bundle) {
            state.SkipWithError("the bundle did not open");
            break;
        }
        bundle->Unload();
    }
}
BENCHMARK(BM_BundleOpen10000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
