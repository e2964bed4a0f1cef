#include "game/building/MBuilding.h"

#include "game/inventory/ItemSlotExtension.h"

namespace Game::Tidewend {

void MBuilding::OnInitializePost() {
    Skerrow::TModule<MBuilding>::OnInitializePost();
    for (const auto& state : BuildingStateList) {
        if (state)
            state->InitCraft();
    }
}

bool MBuilding::IsContainInStorage(int32_t nItemId) const {
    for (const auto& state : BuildingStateList) {
        if (state && state->BuildingItemId == kStorageBuildingItemId &&
            ItemSlotExtension::IsContainItemId(state->SlotList, nItemId))
            return true;
    }
    return false;
}

std::optional<std::vector<Item>> MBuilding::GetCreateCraftRequire(int32_t nItemId) const {
    return MBuildingState::GetCreateCraftRequire(nItemId);
}

}  // namespace Game::Tidewend
