/*
 * Measures how long MPlayer::RefreshProperties() takes for a player wearing a full set of dynamic
 * equipment. PlayerBench sets up just what the player needs, without an application: tables built
 * in memory, settings and event hub installed by hand, and small JSON files from which the modules
 * are loaded. These must be in place before the first MPlayer::Instance() call, and the equipment
 * slots are filled after it. The instances are process-wide, so the destructor clears them.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"
#include "engine/prefs/ScopedPlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "framework/core/Module.h"
#include "game/GameRegistration.h"
#include "game/building/MBuilding.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/stats/FXCharAtk.h"
#include "game/stats/FXCharCrit.h"
#include "game/stats/FXCharHP.h"
#include "game/world/MWorld.h"

namespace {

using namespace Game::Tidewend;

// Also used to index the player's EquipSlotList without a check, so that list must have at least
// this many slots.
constexpr int kEquipCount = 11;
constexpr int32_t kFirstEquipId = 50001;

// A player module of its own: eleven equipment slots, each worn with dynamic equipment
// carrying three affixes, settings and an event hub standing in as the instances.
class PlayerBench {
  public:
    PlayerBench() {
        tw::Log::SetConsoleEnabled(false);
        RegisterGameTypes();
        mSetting = std::make_unique<GameSetting>();
        mSetting->DataTable = std::make_shared<GameData>();
        // The item row and the equipment row belong together by Id, and slot i later wears the
        // same one: i = 3 gives 50004 in all three places.
        for (int i = 0; i < kEquipCount; ++i) {
            DataItem row;
            row.Id = kFirstEquipId + i;
            row.Type = EItemType::Equip;
            row.StackMax = 1;
            row.Weight = 1.0f;
            mSetting->DataTable->ItemTable.push_back(row);
            DataItemEquip equip;
            equip.Id = row.Id;
            equip.PropType = EPropType::Dynamic;
            equip.Atk = 30;
            equip.HP = 25;
            equip.Def = 12;
            equip.PackSize = 1;
            mSetting->DataTable->EquipTable.push_back(equip);
            mSetting->EquipPairs.push_back(EquipPackSetting{EEquipPair::Hubi, "", ""});
        }
        // Runs once the tables are complete, and before the settings are made reachable through
        // GInstance.
        mSetting->Initialize();
        // The unique_ptr remains the owner; the destructor empties this reference before the
        // settings are destroyed.
        GameSetting::GInstance = tw::Ref<GameSetting>(mSetting.get());
        mEvent = std::make_unique<GameEvent>();
        GameEvent::GInstance = tw::Ref<GameEvent>(mEvent.get());

        mDir = std::filesystem::temp_directory_path() / "tw_bench_player";
        std::filesystem::create_directories(mDir);
        // Each file holds only a type name, such as {"$type":"Game.Tidewend.MPlayer"}. The stream
        // is a temporary that closes at the end of its statement, so the file is complete before
        // anything reads it.
        for (const char* name : {"MPlayer", "MBuilding", "MWorld"}) {
            std::ofstream(mDir / (std::string(name) + ".json"))
                << R"({"$type":"Game.Tidewend.)" << name << R"("})";
        }
        tw::Resources::SetRoot(mDir.string());
        tw::Time::Reset(std::make_shared<tw::ManualTimeSource>());

        MPlayer* player = MPlayer::Instance();
        for (int i = 0; i < kEquipCount; ++i) {
            ItemSlot& slot = *player->EquipSlotList[static_cast<size_t>(i)];
            slot.Fill(kFirstEquipId + i, 1);
            // Set after Fill(), so that nothing Fill() does to the slot can replace it.
            slot.DyData = std::make_shared<ItemDynamicData>();
            // Levels run from 20 to 30, which makes the average 25.
            slot.DyData->Lv = 20 + i;
            slot.DyData->LvRate = 1.1f;
            auto atk = std::make_shared<FXCharAtk>();
            atk->V1 = 5;
            auto hp = std::make_shared<FXCharHP>();
            hp->V1 = 9;
            auto crit = std::make_shared<FXCharCrit>();
            crit->V1 = 3;
            slot.DyData->FxList = {atk, hp, crit};
        }
        mPlayer = player;
    }
    // The module list and the static references are emptied while the settings and the event hub
    // still exist, since those members are destroyed only after this body.
    ~PlayerBench() {
        Skerrow::Module::InstanceList.clear();
        MPlayer::GInstance = {};
        MBuilding::GInstance = {};
        MWorld::GInstance = {};
        tw::Resources::Clear();
        GameSetting::GInstance = tw::Ref<GameSetting>();
        GameEvent::GInstance = tw::Ref<GameEvent>();
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
        tw::Log::SetConsoleEnabled(true);
    }

    MPlayer& Player() { return *mPlayer; }

  private:
    // Declared first, so it is in place before the constructor body runs and is the last member to
    // be destroyed.
    tw::ScopedPlayerPrefs mPrefs;
    std::unique_ptr<GameSetting> mSetting;
    std::unique_ptr<GameEvent> mEvent;
    std::filesystem::path mDir;
    // Not owned; it must not be used once the destructor has cleared the module list.
    MPlayer* mPlayer = nullptr;
};

// The whole refresh: defaults, eleven pieces of dynamic equipment with three affixes
// each applied by field name, the best tool, the pocket size and the average level.
void BM_RefreshPropertiesElevenEquippedThreeAffixes(benchmark::State& state) {
    PlayerBench bench;
    MPlayer& player = bench.Player();
    for (auto _ : state) {
        player.RefreshProperties();
        benchmark::DoNotOptimize(player.Properties->HP);
    }
    // Eleven slots with three affixes each make 33 put on; the counter shows how many the refresh
    // collected.
    state.counters["affixes"] = static_cast<double>(player.Properties->FXList.size());
}
BENCHMARK(BM_RefreshPropertiesElevenEquippedThreeAffixes)->Unit(benchmark::kMicrosecond);

}  // namespace
