/*
 * Turns the bound object's items into text lines for a list view. Each binding rebuilds them: the
 * old list is cleared, mLines is filled, and mLineList passes pointers to its strings on to the
 * view.
 */
#include "game/ui/hud/HUDItemComponent.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/inventory/ItemName.h"
#include "game/objects/IItemContainer.h"

namespace Game::Tidewend {

namespace {

// Also false while the settings or their tables are missing, and then no item gets a line.
bool HasItemRow(int32_t nItemId) {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    return tables != nullptr && tables->GetDataItemFromItemId(nItemId) != nullptr;
}

}  // namespace

void HUDItemComponent::SetPickHUD(IPickHUD* rPickHUD) {
    HUDComponent::SetPickHUD(rPickHUD);
    Refresh();
}

void HUDItemComponent::Refresh() {
    // The list view keeps pointers into the lines, so they are rebuilt only with it.
    ItemList.Clear();
    ItemList.List = List;
    ItemList.PrefabName = EntryPrefabName;
    mLines.clear();
    mLineList.clear();
    IPickHUD* target = PickHUD();
    tw::GameObject* go = target ? target->GO() : nullptr;
    IItemContainer* container = go ? go->GetComponent<IItemContainer>() : nullptr;
    // The list is already cleared here, so an object without a container shows no old lines.
    if (container == nullptr)
        return;
    for (const Item& item : container->GetItemList())
        if (HasItemRow(item.Id))
            mLines.push_back(tw::Format("{0}x{1}", ItemName::GetName(item), item.Count));
    // Pointers are taken only once mLines is complete, since a push_back may reallocate and leave
    // earlier ones dangling.
    for (std::string& line : mLines)
        mLineList.push_back(&line);
    ItemList.UpdateList(&mLineList);
}

}  // namespace Game::Tidewend
