#pragma once

#include <cstdint>
#include <vector>

#include "game/inventory/EItemSlotType.h"
#include "game/inventory/ItemSlot.h"
#include "game/items/Item.h"

namespace Skerrow {
class Module;
}

namespace Game::Tidewend {

// The operations every inventory and storage list goes through. All walk the list from
// index 0; missing entries are passed over.
class ItemSlotExtension {
  public:
    // One entry of a list as counts: what a check runs an add on instead of the slots.
    struct SlotCount {
        int32_t ItemId = 0;
        int32_t Count = 0;
        // False for a missing entry, which every walk passes over.
        bool Present = true;
    };
    using SlotCountList = std::vector<SlotCount>;

    // The first slot holding the id, or null.
    static ItemSlot* FindFromItemId(const ItemSlotList& rList, int32_t nItemId);
    // Fills missing entries with empty slots, then binds every slot to its place.
    static void InitializeSlot(ItemSlotList& rList, EItemSlotType nSlotType,
                               Skerrow::Module* rModule);
    // What of the count would not fit; nothing changes.
    static int32_t CalcAddItemOverflowCount(const ItemSlotList& rList, int32_t nItemId,
                                            int32_t nCount);
    // Reduces rItemList in place to what would not fit; the slots do not change.
    static void CalcAddItemOverflowList(const ItemSlotList& rList, std::vector<Item>& rItemList);
    // Tops up stacks of the id, then fills empty slots. Consumes rItem: its count ends as
    // the rest that did not fit, its dynamic data moves into the first slot filled.
    // rLastSlot is the last slot filled, null when only stacks grew.
    static int32_t AddItem(const ItemSlotList& rList, Item& rItem, ItemSlot*& rLastSlot);
    // AddItem run on counts, with the same walk and the same rest; no slot changes.
    static int32_t AddItem(SlotCountList& rList, Item& rItem);
    static SlotCountList ToCounts(const ItemSlotList& rList);
    // Fills empty slots only.
    static int32_t AddItemInEmpty(const ItemSlotList& rList, Item& rItem, ItemSlot*& rLastSlot);
    // Tops up stacks of the id without marking the owner changed; returns the rest.
    static int32_t AddItemExist(const ItemSlotList& rList, int32_t nItemId, int32_t nCount);
    static bool IsContainItemId(const ItemSlotList& rList, int32_t nItemId);
    static bool IsContainEmpty(const ItemSlotList& rList);
    static int32_t GetItemCount(const ItemSlotList& rList, int32_t nItemId);
    // Returns what could not be removed.
    static int32_t RemoveItem(const ItemSlotList& rList, int32_t nItemId, int32_t nCount);
    static float GetWeight(const ItemSlotList& rList);

  private:
    static int32_t AddItemImpl(const ItemSlotList& rList, Item& rItem, bool rInEmpty,
                               ItemSlot*& rLastSlot);
};

}  // namespace Game::Tidewend
