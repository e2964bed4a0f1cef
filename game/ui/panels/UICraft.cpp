/*
 * Shows one item's recipe and passes on the wish to craft it, without crafting anything itself.
 * SetData stores the item, looks up its recipe and calls Refresh, which redraws everything from
 * Item and ItemCraft. While enabled, it also redraws on every item added or removed, since the
 * amounts held change what the ingredients show. A click goes first to the handlers in OnCraft,
 * then to the calls in OnCraftCalls.
 */
#include "game/ui/panels/UICraft.h"

#include "engine/core/GameObject.h"
#include "framework/core/Delegate.h"
#include "game/data/DataItem.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/ui/panels/PanelParts.h"
#include "game/ui/widgets/ItemIcon.h"

namespace Game::Tidewend {

namespace {

using CountHandler = Skerrow::Delegate<void(int32_t, int32_t)>;

}  // namespace

void UICraft::Awake() {
    if (RequireItemList.List.Get() == nullptr)
        RequireItemList.List = PanelParts::FindList(*GetGameObject(), "RequireItemList");
    if (RequireItemList.PrefabName.empty())
        RequireItemList.PrefabName = UIItemSlotRequire::kTemplateName;
}

void UICraft::Start() {
    if (tw::ui::Button* button = BtnCraft.Get())
        mCraftToken = button->OnClick().AddListener([this] { OnClick(); });
}

void UICraft::OnEnable() {
    if (GameEvent* events = GameEvent::Instance()) {
        // One delegate serves both events, and each is unsubscribed first so that it is registered
        // once at most.
        const CountHandler handler(this, &UICraft::OnInventoryChanged);
        events->OnAddItem.Unsubscribe(handler);
        events->OnAddItem.Subscribe(handler);
        events->OnRemoveItem.Unsubscribe(handler);
        events->OnRemoveItem.Subscribe(handler);
    }
}

void UICraft::OnDisable() {
    if (GameEvent* events = GameEvent::GInstance.Get()) {
        const CountHandler handler(this, &UICraft::OnInventoryChanged);
        events->OnAddItem.Unsubscribe(handler);
        events->OnRemoveItem.Unsubscribe(handler);
    }
}

void UICraft::OnDestroy() {
    if (tw::ui::Button* button = BtnCraft.Get())
        button->OnClick().RemoveListener(mCraftToken);
    RequireItemList.Clear();
}

void UICraft::OnInventoryChanged(int32_t, int32_t) {
    Refresh();
}

void UICraft::SetData(DataItem* rItem) {
    Item = rItem;
    if (rItem != nullptr) {
        GameData* tables = GameSetting::Tables();
        // Null when the tables are not loaded or the item has no recipe; Refresh then shows the
        // item with an empty ingredient list.
        ItemCraft = tables ? tables->GetDataItemCraftFromItemId(rItem->Id) : nullptr;
    }
    Refresh();
}

void UICraft::Refresh() {
    if (Item == nullptr)
        return;
    if (tw::ui::Image* icon = Icon.Get())
        icon->SetSprite(ItemIcon::Find(Item->Id));
    if (tw::ui::Text* name = Name.Get())
        name->SetText(Item->Name);
    if (tw::ui::Text* desc = Desc.Get())
        desc->SetText(Item->Desc);
    // The list is emptied first: its entries point into the slots about to be replaced.
    RequireItemList.Clear();
    mRequire.clear();
    if (ItemCraft != nullptr) {
        // The type is written out in full because the member Item hides its name inside this
        // class.
        for (const Game::Tidewend::Item& part : ItemCraft->Items()) {
            auto slot = std::make_shared<ItemSlot>();
            slot->ItemId = part.Id;
            slot->Count = part.Count;
            mRequire.push_back(std::move(slot));
        }
    }
    RequireItemList.UpdateList(&mRequire);
}

void UICraft::OnClick() {
    // Read once, so the OnCraft handlers all get the same item even if one of them calls SetData.
    // The by-name receivers read the member Item instead.
    DataItem* item = Item;
    OnCraft.Invoke(item);
    OnCraftCalls.Invoke();
    // A handler may have spent ingredients, so the amounts are drawn again.
    Refresh();
}

}  // namespace Game::Tidewend
