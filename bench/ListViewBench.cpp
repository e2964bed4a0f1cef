#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/serialize/ComponentCopy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRegistration.h"
#include "game/GameRegistration.h"
#include "game/data/GameSetting.h"
#include "game/inventory/ItemSlotExtension.h"
#include "game/pool/PrefabMap.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIItemSlot.h"

namespace {

using namespace Game::Tidewend;

// A pack of 60 slots shown again and again from a warm pool: every entry goes back to the
// pool and is taken, bound and parented again.
void BM_UpdateListOfSixtySlotsFromAWarmPool(benchmark::State& state) {
    tw::Log::SetConsoleEnabled(false);
    tw::RegisterSceneTypes();
    tw::RegisterUiTypes();
    RegisterGameTypes();
    const tw::ComponentCopyHooks previous = tw::InstalledComponentCopyHooks();
    tw::InstallFieldCopyHooks();
    {
        tw::Application app(tw::AppOptions{}, std::make_shared<tw::ManualTimeSource>());
        auto setting = std::make_unique<GameSetting>();
        setting->DataTable = std::make_shared<GameData>();
        for (int32_t i = 0; i < 10; ++i) {
            DataItem row;
            row.Id = 10001 + i;
            row.Name = "木材";
            row.Type = EItemType::Material;
            row.StackMax = 50;
            setting->DataTable->ItemTable.push_back(row);
        }
        setting->Initialize();
        GameSetting::GInstance = tw::Ref<GameSetting>(setting.get());
        auto map = std::make_unique<PrefabMap>();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        map->Initialize();

        tw::ui::RectTransform* root = tw::ui::RectTransform::Create("Canvas");
        root->GetGameObject()->AddComponent<tw::ui::Canvas>();
        auto* view = root->GetGameObject()->AddComponent<tw::ui::ScrollRect>();
        view->SetContent(tw::ui::RectTransform::Create("Content", root));
        ItemSlotList slots(60);
        ItemSlotExtension::InitializeSlot(slots, EItemSlotType::Pocket, nullptr);
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i]->ItemId = 10001 + static_cast<int32_t>(i % 10);
            slots[i]->Count = 1 + static_cast<int32_t>(i % 7);
        }
        ListViewControl<UIItemSlot, ItemSlot> list;
        list.List = view;
        list.PrefabName = UIItemSlot::kTemplateName;
        list.UpdateList(&slots);
        for (auto _ : state) {
            list.UpdateList(&slots);
            benchmark::DoNotOptimize(list.ContentList().data());
        }
        state.counters["entries"] = static_cast<double>(list.ContentList().size());
        list.Clear();
        PrefabMap::GInstance = {};
        GameSetting::GInstance = {};
    }
    tw::InstallComponentCopyHooks(previous);
    tw::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_UpdateListOfSixtySlotsFromAWarmPool)->Unit(benchmark::kMicrosecond);

}  // namespace
