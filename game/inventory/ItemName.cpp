/*
 * Builds display names from the item's table row; the slot and item overloads funnel into the
 * lookup by id.
 */
#include "game/inventory/ItemName.h"

#include "engine/core/Format.h"
#include "game/data/GameSetting.h"
#include "game/inventory/ItemSlot.h"
#include "game/items/Item.h"
#include "game/stats/FXBehaviorExtension.h"

namespace Game::Tidewend {

std::string ItemName::GetName(int32_t nItemId, const ItemDynamicData* rDyData) {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    // Missing settings, missing tables and ids of 0 or less all end as a null row, so the caller
    // still gets text: id 12 gives "道具12".
    DataItem* row = tables && nItemId > 0 ? tables->GetDataItemFromItemId(nItemId) : nullptr;
    if (!row)
        return tw::Format("道具{0}", nItemId);
    if (!rDyData)
        return row->Name;
    return FXBehaviorExtension::GenNameFromFX(&rDyData->FxList, row->Name);
}

std::string ItemName::GetName(const ItemSlot& rSlot) {
    return GetName(rSlot.ItemId, rSlot.DyData.get());
}

std::string ItemName::GetName(const Item& rItem) {
    return GetName(rItem.Id, rItem.DyData.get());
}

// The caller supplies the base name, so this works without the item table.
std::string ItemName::GenName(const std::string& rName, const FXBehaviorList* rFXList) {
    return FXBehaviorExtension::GenNameFromFX(rFXList, rName);
}

}  // namespace Game::Tidewend
