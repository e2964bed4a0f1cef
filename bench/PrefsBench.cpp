/*
 * Times the preferences store in two ways: rewriting one large string in a database file under a
 * temporary folder, and reading one integer back from a store held in memory.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

// A module save of 50 KB written to a database file, as the module pump does once a second.
void BM_PrefsWrite50KText(benchmark::State& state) {
    tw::Log::SetConsoleEnabled(false);
    // mkdtemp overwrites the six X's in place, so after the call the string names the folder that
    // was made.
    std::string folder = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The inner scope drops the store before its folder is removed.
        auto store = tw::PrefsStore::OpenFile(std::filesystem::path(folder) / "prefs.db");
        std::string text;
        while (text.size() < 50 * 1024) {
            text += "{\"Id\":30001,\"Name\":\"木板\",\"Num\":20},";
        }
        int n = 0;
        for (auto _ : state) {
            // Index 10 is the last digit of the first Id, so it reads 30000, 30001, 30002 and so
            // on, and successive writes carry different text.
            text[10] = static_cast<char>('0' + (n++ % 10));
            benchmark::DoNotOptimize(store->SetString("MPlayer_Prefs", text));
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                                static_cast<int64_t>(text.size()));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsWrite50KText)->Unit(benchmark::kMicrosecond);

void BM_PrefsReadInt(benchmark::State& state) {
    auto store = tw::PrefsStore::OpenMemory();
    store->SetInt("GameVersion", 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("GameVersion"));
    }
}
BENCHMARK(BM_PrefsReadInt);

}  // namespace
