#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/TModule.h"
#include "game/building/MBuildingState.h"
#include "game/hub/IBuildingModel.h"
#include "game/items/Item.h"

namespace Game::Tidewend {

// The persistent module of the ship: every placed piece with its storage slots and its
// craft queue. The scene pieces, the editor and the queue step join it with the
// building manager.
class MBuilding : public Skerrow::TModule<MBuilding>, public IBuildingModel {
  public:
    // The item id of the storage building, the only one whose slots count as storage.
    static constexpr int32_t kStorageBuildingItemId = 41033;

    std::vector<std::shared_ptr<MBuildingState>> BuildingStateList;
    // Bounds of all pieces in the manager's frame; not saved.
    tw::Vector3 Min;
    tw::Vector3 Max;

    // Binds the restored queue entries to their pieces.
    void OnInitializePost() override;

    // Whether a storage building holds the item id in one of its slots.
    bool IsContainInStorage(int32_t nItemId) const override;
    std::optional<std::vector<Item>> GetCreateCraftRequire(int32_t nItemId) const override;
};

}  // namespace Game::Tidewend
