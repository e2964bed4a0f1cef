#include "game/building/MBuildingState.h"

#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"

namespace Game::Tidewend {

DataItemBuilding* MBuildingState::Data() {
    GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr)
        return nullptr;
    return setting->RefDataItemBuilding(mData, BuildingItemId);
}

void MBuildingState::InitCraft() {
    for (const auto& entry : CreatingCraftItems) {
        if (entry)
            entry->SetOwner(this);
    }
}

std::optional<std::vector<Item>> MBuildingState::GetCreateCraftRequire(int32_t nItemId) {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    DataItemCraft* craft = tables ? tables->GetDataItemCraftFromItemId(nItemId) : nullptr;
    if (craft == nullptr)
        return std::nullopt;
    std::vector<Item> items;
    const std::pair<int32_t, int32_t> pairs[] = {
        {craft->Compose0ItemId, craft->Compose0ItemNum},
        {craft->Compose1ItemId, craft->Compose1ItemNum},
        {craft->Compose2ItemId, craft->Compose2ItemNum},
        {craft->Compose3ItemId, craft->Compose3ItemNum},
    };
    for (const auto& [id, num] : pairs) {
        if (id > 0)
            items.emplace_back(id, num);
    }
    return items;
}

}  // namespace Game::Tidewend
