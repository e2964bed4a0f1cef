/*
 * Builds a scrolling item list over the engine and keeps it alive for benchmarks to step. The
 * constructor goes from types to application, settings and pool, then to the canvas, and fills the
 * slots before the list control turns them into rows on screen. Callers then advance it with
 * Frame. The settings and pool are published through global instances and the copy hooks are
 * replaced for the whole process, so one scene has to end before the next begins.
 */
#pragma once

#include <cstdint>
#include <memory>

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

namespace Game::Tidewend::Bench {

// A headless engine on a manual clock with ten item rows, the code-built templates in a
// pool, a canvas and a pack of 60 filled slots listed (from a warm pool) in a scroll view
// whose content is `Content`. The view covers the canvas until the caller places it.
class SlotListScene {
  public:
    static constexpr int32_t kFirstItem = 10001;
    static constexpr int kItemKinds = 10;
    static constexpr size_t kSlots = 60;

    SlotListScene() {
        tw::Log::SetConsoleEnabled(false);
        tw::RegisterSceneTypes();
        tw::RegisterUiTypes();
        RegisterGameTypes();
        // Kept for the destructor, which has to give the process back the hooks it had.
        mPreviousHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        App = std::make_unique<tw::Application>(tw::AppOptions{}, Clock);
        Setting = std::make_unique<GameSetting>();
        Setting->DataTable = std::make_shared<GameData>();
        for (int32_t i = 0; i < kItemKinds; ++i) {
            DataItem row;
            // The ids run without gaps from 10001 to 10010, which the slot loop below relies on
            // when it works out an id.
            row.Id = kFirstItem + i;
            row.Name = "木材";
            row.Type = EItemType::Material;
            row.StackMax = 50;
            Setting->DataTable->ItemTable.push_back(row);
        }
        // Runs after the item rows are in the table, so that whatever it derives from the table
        // covers them.
        Setting->Initialize();
        GameSetting::GInstance = tw::Ref<GameSetting>(Setting.get());
        Map = std::make_unique<PrefabMap>();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(Map.get());
        Map->Initialize();

        Root = tw::ui::RectTransform::Create("Canvas");
        Root->GetGameObject()->AddComponent<tw::ui::Canvas>();
        View = tw::ui::RectTransform::Create("List", Root);
        // Anchors at opposite corners with a size delta of zero make the view exactly as large as
        // its parent.
        View->SetAnchors({0, 0}, {1, 1});
        View->SetSizeDelta({0, 0});
        auto* scroll = View->GetGameObject()->AddComponent<tw::ui::ScrollRect>();
        Content = tw::ui::RectTransform::Create("Content", View);
        scroll->SetContent(Content);
        Slots = ItemSlotList(kSlots);
        // Comes before the loop that writes ids and counts, so that nothing it sets up can
        // overwrite them.
        ItemSlotExtension::InitializeSlot(Slots, EItemSlotType::Pocket, nullptr);
        for (size_t i = 0; i < Slots.size(); ++i) {
            // Ids repeat every 10 slots and counts every 7, so neighbours differ. Slot 13 gets
            // item 10004 (13 % 10 = 3) and a count of 7 (13 % 7 = 6); no count comes near the
            // stack limit of 50.
            Slots[i]->ItemId = kFirstItem + static_cast<int32_t>(i % kItemKinds);
            Slots[i]->Count = 1 + static_cast<int32_t>(i % 7);
        }
        List.List = scroll;
        List.PrefabName = UIItemSlot::kTemplateName;
        // The scroll view and the template name must be set by now, and the pool must be the
        // current instance. The list is given the address of Slots, a member that lives as long as
        // the list does.
        List.UpdateList(&Slots);
    }
    ~SlotListScene() {
        // The rows are cleared first, while the pool, its instance and the application still
        // exist. The application then goes before the pool, which the order of the members alone
        // would not give.
        List.Clear();
        PrefabMap::GInstance = {};
        GameSetting::GInstance = {};
        App.reset();
        Map.reset();
        tw::InstallComponentCopyHooks(mPreviousHooks);
        // The console is switched on whatever its state was before the scene was made.
        tw::Log::SetConsoleEnabled(true);
    }
    // The global instances and the slot list's address point into this one object, so a copy would
    // leave them with the wrong owner.
    SlotListScene(const SlotListScene&) = delete;
    SlotListScene& operator=(const SlotListScene&) = delete;

    // One frame of fSeconds on the manual clock.
    void Frame(double fSeconds = 1.0 / 60.0) {
        // The clock moves first, so that the frame sees the new time; without this no time would
        // pass, as the manual clock stands still by itself.
        Clock->Advance(fSeconds);
        App->Frame();
    }

    std::shared_ptr<tw::ManualTimeSource> Clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> App;
    std::unique_ptr<GameSetting> Setting;
    std::unique_ptr<PrefabMap> Map;
    // These three belong to the scene's objects and are not valid after App is reset.
    tw::ui::RectTransform* Root = nullptr;
    tw::ui::RectTransform* View = nullptr;
    tw::ui::RectTransform* Content = nullptr;
    ItemSlotList Slots;
    ListViewControl<UIItemSlot, ItemSlot> List;

  private:
    tw::ComponentCopyHooks mPreviousHooks;
};

}  // namespace Game::Tidewend::Bench
