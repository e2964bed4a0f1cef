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
    // The tip when what a piece gives back would not fit into the pack.
    static constexpr const char* kPackFullTip = "背包空间不足!!!";

    int32_t BuildingItemId = 0;
    ItemSlotList SlotList;
    // The storage slots were set up in this run; not saved.
    bool IsInitSlotList = false;
    int32_t MaxCreatingCount = 1;
    std::vector<std::shared_ptr<ItemSlotCreating>> CreatingCraftItems;

    // The building row of BuildingItemId, cached while it has the id.
    DataItemBuilding* Data();

    // Storage. Grows the slots to the player's storage size (never shrinks them) and
    // binds them to the building module as storage slots.
    void InitSlotList();
    // Moves nNum of a stack of this storage into its first empty slot; an empty or foreign
    // slot, a count of 0 or less or a full storage change nothing. At most the stack
    // moves, and a whole stack takes its dynamic data along.
    void DoSplitItem(ItemSlot* rSlot, int32_t nNum);

    // Queue. Binds every entry to this state.
    void InitCraft();
    // The first entry of the item that is finished (bFinished) or not finished yet.
    ItemSlotCreating* GetCreateCraft(int32_t nItemId, bool bFinished) const;
    // The item has a recipe with ingredients, and the player owns each of them (quick,
    // pocket and equipment lists).
    static bool CanCreateCraft(int32_t nItemId);
    // Queues one unit (the caller pays): joins the item's unfinished entry or appends a
    // pending one. None for an id of 0 or less.
    ItemSlotCreating* CreateCraft(int32_t nItemId);
    // Cancels an entry, giving its ingredients back; when they would not all fit, only
    // the tip.
    void RemoveCreateCraft(ItemSlotCreating* rEntry);
    // Gives a entry's items to the player; when they would not all fit, only the tip.
    void CollectCreateCraft(ItemSlotCreating* rEntry);
    // The queue step at wall-clock ticks nNowTicks: each crafting entry completes at most
    // one unit, then pending entries start up to MaxCreatingCount.
    void UpdateCraft(int64_t nNowTicks);

    // What taking the piece down gives back besides its recipe: the stacks of its slots
    // with their dynamic data, its finished entries, and the ingredients of every
    // unfinished unit.
    std::vector<Item> GetContentRefund() const;

    // One (id, count) per recipe pair whose id is above 0, in recipe order; none when
    // the item has no recipe.
    static std::optional<std::vector<Item>> GetCreateCraftRequire(int32_t nItemId);

  private:
    std::shared_ptr<ItemSlotCreating>* FindEntry(const ItemSlotCreating* rEntry);
    // Marks the building module changed and announces the queue.
    static void OnCraftChanged();
    // The ingredients of nNum units, without empty counts.
    static std::vector<Item> CraftRefund(int32_t nItemId, int32_t nNum);

    DataItemBuilding* mData = nullptr;
};

}  // namespace Game::Tidewend
