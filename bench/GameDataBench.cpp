#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/data/GameData.h"

namespace {

using Game::Tidewend::DataItem;
using Game::Tidewend::GameData;

// A table the size the content will grow to, with sparse ids as authored.
GameData MakeItems(int nCount) {
    GameData data;
    for (int i = 0; i < nCount; ++i) {
        DataItem item;
        item.Id = 10000 + i * 37;
        data.ItemTable.push_back(item);
    }
    return data;
}

// Goal: under 20 ns per lookup.
void BM_GameDataItemLookup(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    GameData data = MakeItems(count);
    std::vector<int32_t> ids;
    for (int i = 0; i < 256; ++i)
        ids.push_back(10000 + ((i * 7919) % count) * 37);
    data.GetDataItemFromItemId(ids[0]);  // the map is built by the first lookup
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.GetDataItemFromItemId(ids[next]));
        next = (next + 1) & 255;
    }
}
BENCHMARK(BM_GameDataItemLookup)->Arg(64)->Arg(1024);

void BM_GameDataItemLookupMissing(benchmark::State& state) {
    GameData data = MakeItems(1024);
    data.GetDataItemFromItemId(10000);
    int32_t id = 10001;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.GetDataItemFromItemId(id));
        id = id == 10036 ? 10001 : id + 1;
    }
}
BENCHMARK(BM_GameDataItemLookupMissing);

}  // namespace
