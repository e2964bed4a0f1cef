#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/building/BuildingState.h"
#include "game/building/ItemSlotCreating.h"
#include "game/inventory/ItemSlot.h"
#include "game/items/Item.h"

namespace Game::Tidewend {

class DataItemBuilding;

// One placed piece of the ship as it is saved: the piece, its storage slots and its
// craft queue.
class MBuildingState : public BuildingState {
  public:
    int32_t BuildingItemId = 0;
    ItemSlotList SlotList;
    // The storage slots were set up in this run; not saved.
    bool IsInitSlotList = false;
    int32_t MaxCreatingCount = 1;
    std::vector<std::shared_ptr<ItemSlotCreating>> CreatingCraftItems;

    // The building row of BuildingItemId, cached while it has the id.
    DataItemBuilding* Data();

    // Binds every queue entry to this state.
    void InitCraft();

    // One (id, count) per recipe pair whose id is above 0, in recipe order; none when
    // the item has no recipe.
    static std::optional<std::vector<Item>> GetCreateCraftRequire(int32_t nItemId);

  private:
    DataItemBuilding* mData = nullptr;
};

}  // namespace Game::Tidewend
