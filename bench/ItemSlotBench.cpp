#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/GameRegistration.h"
#include "game/data/GameSetting.h"
#include "game/inventory/ItemSlotExtension.h"
#include "game/items/Item.h"
#include "game/stats/FXCharAtk.h"
#include "game/stats/FXCharCrit.h"
#include "game/stats/FXCharHP.h"
#include "game/stats/PropertiesPlayer.h"

namespace {

using namespace Game::Tidewend;

// Settings of the benchmark's own with a few material rows, standing in as the instance.
class BenchSetting {
  public:
    BenchSetting() {
        tw::Log::SetConsoleEnabled(false);
        RegisterGameTypes();
        mSetting = std::make_unique<GameSetting>();
        mSetting->DataTable = std::make_shared<GameData>();
        for (int32_t i = 0; i < 10; ++i) {
            DataItem row;
            row.Id = 10001 + i;
            row.Type = EItemType::Material;
            row.StackMax = 50;
            row.Weight = 0.5f;
            mSetting->DataTable->ItemTable.push_back(row);
        }
        mSetting->Initialize();
        GameSetting::GInstance = tw::Ref<GameSetting>(mSetting.get());
    }
    ~BenchSetting() {
        GameSetting::GInstance = tw::Ref<GameSetting>();
        tw::Log::SetConsoleEnabled(true);
    }

  private:
    std::unique_ptr<GameSetting> mSetting;
};

// 1,000 single items of ten kinds into an empty 40-slot pocket: every add tops up the
// stacks of its kind first, and a new stack opens every 50 items.
void BM_AddThousandItemsIntoFortySlots(benchmark::State& state) {
    BenchSetting setting;
    ItemSlotList slots(40);
    ItemSlotExtension::InitializeSlot(slots, EItemSlotType::Pocket, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& slot : slots) {
            slot->ItemId = 0;
            slot->Count = 0;
        }
        state.ResumeTiming();
        ItemSlot* last = nullptr;
        for (int32_t i = 0; i < 1000; ++i) {
            Item item(10001 + i % 10, 1);
            ItemSlotExtension::AddItem(slots, item, last);
        }
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_AddThousandItemsIntoFortySlots)->Unit(benchmark::kMicrosecond);

// The affix part of a properties refresh: 11 equipped items with 3 field affixes each.
void BM_ApplyThirtyThreeAffixes(benchmark::State& state) {
    BenchSetting setting;
    FXBehaviorList affixes;
    for (int i = 0; i < 11; ++i) {
        affixes.push_back(std::make_shared<FXCharAtk>());
        affixes.push_back(std::make_shared<FXCharHP>());
        affixes.push_back(std::make_shared<FXCharCrit>());
    }
    for (auto& fx : affixes)
        fx->V1 = 3;
    PropertiesPlayer base;
    base.Default();
    PropertiesPlayer player;
    for (auto _ : state) {
        base.CloneTo(player);
        for (auto& fx : affixes)
            fx->RefreshProperties(player, base);
        benchmark::DoNotOptimize(player.Atk);
    }
}
BENCHMARK(BM_ApplyThirtyThreeAffixes)->Unit(benchmark::kMicrosecond);

}  // namespace
