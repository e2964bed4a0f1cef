/*
 * Works on whole slot lists: adding and removing items, searching, counting, weighing and
 * predicting what would not fit. An add first tops up stacks of the same item and then fills empty
 * slots, both in list order, and reports the rest. That walk is written once as templates over two
 * adapters, LiveSlots for real slots with their events and CountSlots for plain numbers, so a
 * trial run follows the same rules as the real add. Null entries in a list are skipped, and items
 * without a table row are not added.
 */
#include "game/inventory/ItemSlotExtension.h"

#include <algorithm>

#include "game/data/GameSetting.h"
#include "game/items/ItemExtension.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

namespace {

DataItem* ItemRow(int32_t nItemId) {
    if (nItemId <= 0)
        return nullptr;
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    return tables ? tables->GetDataItemFromItemId(nItemId) : nullptr;
}

// Free room of a stack of the row's item.
int32_t FreeSpace(const ItemSlot& rSlot, const DataItem& rRow) {
    // Works on a const slot with a row the caller already has, where the slot's own method would
    // look the row up through its cache.
    return std::max(0, StatMath::Sub(rRow.StackMax, rSlot.Count));
}

// The slots of a list as the add walks them. rItem (null for a top-up only) gives its
// dynamic data to the first slot filled.
class LiveSlots {
  public:
    LiveSlots(const ItemSlotList& rList, Item* rItem) : mList(rList), mItem(rItem) {}

    size_t Size() const { return mList.size(); }
    bool IsStackOf(size_t i, int32_t nItemId) const {
        const auto& slot = mList[i];
        return slot && !slot->IsEmpty() && slot->ItemId == nItemId;
    }
    bool IsEmpty(size_t i) const { return mList[i] && mList[i]->IsEmpty(); }
    int32_t Count(size_t i) const { return mList[i]->Count; }
    // The caller has already limited n to the free room, so the count is raised without another
    // check.
    void TopUp(size_t i, int32_t n) {
        ItemSlot& slot = *mList[i];
        slot.Count += n;
        slot.BroadcastSlotChanged();
    }
    bool Fill(size_t i, int32_t nItemId, int32_t n) {
        ItemSlot& slot = *mList[i];
        if (!slot.Fill(nItemId, n))
            return false;
        if (mItem != nullptr) {
            // The first fill takes the data away from the item. Later fills in the same add hand
            // over null, which also clears whatever dynamic data the slot still had.
            slot.DyData = std::move(mItem->DyData);
            mItem->DyData.reset();
        }
        // Remembers filled slots only; a stack that was merely topped up is not reported.
        mLastSlot = &slot;
        return true;
    }
    ItemSlot* LastSlot() const { return mLastSlot; }

  private:
    const ItemSlotList& mList;
    Item* mItem;
    ItemSlot* mLastSlot = nullptr;
};

// The same walk on counts.
class CountSlots {
  public:
    explicit CountSlots(ItemSlotExtension::SlotCountList& rList) : mList(rList) {}

    size_t Size() const { return mList.size(); }
    bool IsStackOf(size_t i, int32_t nItemId) const {
        const auto& slot = mList[i];
        // Present stands for the null check of the live list, and an id of 0 or less for an empty
        // slot.
        return slot.Present && slot.ItemId > 0 && slot.ItemId == nItemId;
    }
    bool IsEmpty(size_t i) const { return mList[i].Present && mList[i].ItemId <= 0; }
    int32_t Count(size_t i) const { return mList[i].Count; }
    void TopUp(size_t i, int32_t n) { mList[i].Count += n; }
    // A slot's Fill refuses only a missing row or a count over StackMax, which the walk
    // never asks for.
    bool Fill(size_t i, int32_t nItemId, int32_t n) {
        mList[i].ItemId = nItemId;
        mList[i].Count = n;
        return true;
    }

  private:
    ItemSlotExtension::SlotCountList& mList;
};

// Tops up the stacks of the row's item in list order; returns the rest. The size is read
// again at every step because the slots' change handlers run in between.
template <class TSlots>
int32_t TopUpStacks(TSlots& rSlots, const DataItem& rRow, int32_t nCount) {
    for (size_t i = 0; i < rSlots.Size() && nCount > 0; ++i) {
        if (!rSlots.IsStackOf(i, rRow.Id))
            continue;
        const int32_t free = std::max(0, StatMath::Sub(rRow.StackMax, rSlots.Count(i)));
        if (free <= 0)
            continue;
        const int32_t n = std::min(nCount, free);
        rSlots.TopUp(i, n);
        nCount -= n;
    }
    return nCount;
}

// Fills empty slots in list order with stacks of at most StackMax; returns the rest.
template <class TSlots>
int32_t FillEmptySlots(TSlots& rSlots, const DataItem& rRow, int32_t nCount) {
    // With a limit of 0 or less a fill would take nothing or a negative amount, and the rest would
    // never shrink.
    if (rRow.StackMax <= 0)
        return nCount;
    for (size_t i = 0; i < rSlots.Size() && nCount > 0; ++i) {
        if (!rSlots.IsEmpty(i))
            continue;
        // Adding 45 with a StackMax of 20 and two empty slots fills both with 20 and returns 5.
        const int32_t n = std::min(nCount, rRow.StackMax);
        // A slot that refuses leaves the rest untouched, so the next empty slot is tried with the
        // same amount.
        if (!rSlots.Fill(i, rRow.Id, n))
            continue;
        nCount -= n;
    }
    return nCount;
}

}  // namespace

// Compares the id alone, without asking whether the slot is empty, so searching for 0 finds a slot
// whose id is 0. IsContainItemId does exclude empty slots.
ItemSlot* ItemSlotExtension::FindFromItemId(const ItemSlotList& rList, int32_t nItemId) {
    for (const auto& slot : rList) {
        if (slot && slot->ItemId == nItemId)
            return slot.get();
    }
    return nullptr;
}

// Gives every position a slot and makes SlotIndex equal to the position in the list. Existing
// slots keep their content and are bound again.
void ItemSlotExtension::InitializeSlot(ItemSlotList& rList, EItemSlotType nSlotType,
                                       Skerrow::Module* rModule) {
    for (size_t i = 0; i < rList.size(); ++i) {
        if (!rList[i])
            rList[i] = std::make_shared<ItemSlot>();
        rList[i]->Initialize(nSlotType, static_cast<int32_t>(i), rModule);
    }
}

// Predicts the rest of an add without changing a slot. With a StackMax of 20, a stack of 15 and
// one empty slot, adding 30 takes 5 and 20 and returns 5. One pass is enough because the total
// room does not depend on the order.
int32_t ItemSlotExtension::CalcAddItemOverflowCount(const ItemSlotList& rList, int32_t nItemId,
                                                    int32_t nCount) {
    DataItem* row = ItemRow(nItemId);
    if (!row)
        return nCount;
    for (const auto& slot : rList) {
        if (nCount <= 0)
            break;
        if (!slot)
            continue;
        if (slot->IsEmpty()) {
            nCount -= std::min(nCount, std::max(0, row->StackMax));
        } else if (slot->ItemId == nItemId) {
            nCount -= std::min(nCount, FreeSpace(*slot, *row));
        }
    }
    return nCount;
}

// Turns rItemList into what would not fit, while the slots stay as they are. The first pass uses
// the room in existing stacks, the second hands out the empty slots.
void ItemSlotExtension::CalcAddItemOverflowList(const ItemSlotList& rList,
                                                std::vector<Item>& rItemList) {
    ItemExtension::Shrink(rItemList);

    for (const auto& slot : rList) {
        if (rItemList.empty())
            break;
        if (!slot || slot->IsEmpty())
            continue;
        int32_t free = slot->StackFreeSpaceNum();
        // One stack can absorb several entries of the same id. With room for 8 and entries of 5
        // and 6, the first is used up and erased, and 3 remain of the second.
        while (free > 0) {
            const int32_t index = ItemExtension::GetItemIndex(rItemList, slot->ItemId);
            if (index < 0)
                break;
            Item& entry = rItemList[static_cast<size_t>(index)];
            const int32_t n = std::min(entry.Count, free);
            entry.Count -= n;
            free -= n;
            if (entry.Count <= 0)
                rItemList.erase(rItemList.begin() + index);
            // A count of 0 or less would take nothing and leave the stack as free as before.
            if (n <= 0)
                break;
        }
    }

    if (rList.empty())
        return;
    // Each empty slot takes at most one stack, of the first kind still left.
    for (const auto& slot : rList) {
        if (rItemList.empty())
            break;
        if (!slot || !slot->IsEmpty())
            continue;
        Item& first = rItemList.front();
        DataItem* row = ItemRow(first.Id);
        if (!row) {
            rItemList.erase(rItemList.begin());
            continue;
        }
        // The entry stays in front until it is used up, so a large amount spreads over several
        // empty slots: 45 with a StackMax of 20 drops to 25, then to 5.
        first.Count = StatMath::Sub(first.Count, row->StackMax);
        if (first.Count <= 0)
            rItemList.erase(rItemList.begin());
    }
}

int32_t ItemSlotExtension::AddItem(const ItemSlotList& rList, Item& rItem, ItemSlot*& rLastSlot) {
    return AddItemImpl(rList, rItem, false, rLastSlot);
}

int32_t ItemSlotExtension::AddItemInEmpty(const ItemSlotList& rList, Item& rItem,
                                          ItemSlot*& rLastSlot) {
    return AddItemImpl(rList, rItem, true, rLastSlot);
}

// Shared body of both live adds; rInEmpty skips the top-up so that existing stacks stay as they
// are. The rest is written back to rItem.Count as well as returned, and rLastSlot stays null
// unless an empty slot was filled.
int32_t ItemSlotExtension::AddItemImpl(const ItemSlotList& rList, Item& rItem, bool rInEmpty,
                                       ItemSlot*& rLastSlot) {
    rLastSlot = nullptr;
    DataItem* row = ItemRow(rItem.Id);
    if (!row)
        return rItem.Count;
    LiveSlots slots(rList, &rItem);
    if (!rInEmpty)
        rItem.Count = TopUpStacks(slots, *row, rItem.Count);
    rItem.Count = FillEmptySlots(slots, *row, rItem.Count);
    rLastSlot = slots.LastSlot();
    return rItem.Count;
}

// Trial add on counts. Both rList and rItem are changed, so several items can be tried one after
// another against the same list, each seeing the room the earlier ones used.
int32_t ItemSlotExtension::AddItem(SlotCountList& rList, Item& rItem) {
    DataItem* row = ItemRow(rItem.Id);
    if (!row)
        return rItem.Count;
    CountSlots slots(rList);
    rItem.Count = TopUpStacks(slots, *row, rItem.Count);
    rItem.Count = FillEmptySlots(slots, *row, rItem.Count);
    return rItem.Count;
}

ItemSlotExtension::SlotCountList ItemSlotExtension::ToCounts(const ItemSlotList& rList) {
    SlotCountList counts;
    counts.reserve(rList.size());
    for (const auto& slot : rList) {
        if (slot) {
            counts.push_back(SlotCount{slot->ItemId, slot->Count, true});
        } else {
            // A null slot keeps its place as an absent entry, so indexes match the live list and
            // the walk does not take it for free room.
            counts.push_back(SlotCount{0, 0, false});
        }
    }
    return counts;
}

// Leaves empty slots alone and returns what the existing stacks could not take. No Item is
// involved, so no dynamic data is handed over.
int32_t ItemSlotExtension::AddItemExist(const ItemSlotList& rList, int32_t nItemId,
                                        int32_t nCount) {
    DataItem* row = ItemRow(nItemId);
    if (!row)
        return nCount;
    LiveSlots slots(rList, nullptr);
    return TopUpStacks(slots, *row, nCount);
}

bool ItemSlotExtension::IsContainItemId(const ItemSlotList& rList, int32_t nItemId) {
    for (const auto& slot : rList) {
        if (slot && !slot->IsEmpty() && slot->ItemId == nItemId)
            return true;
    }
    return false;
}

bool ItemSlotExtension::IsContainEmpty(const ItemSlotList& rList) {
    for (const auto& slot : rList) {
        if (slot && slot->IsEmpty())
            return true;
    }
    return false;
}

int32_t ItemSlotExtension::GetItemCount(const ItemSlotList& rList, int32_t nItemId) {
    int32_t count = 0;
    for (const auto& slot : rList) {
        if (slot && !slot->IsEmpty() && slot->ItemId == nItemId)
            count = StatMath::Add(count, slot->Count);
    }
    return count;
}

// Takes from matching stacks in list order and returns what could not be found. Removing 30 from
// stacks of 20 and 15 empties the first, leaves 5 in the second and returns 0; with a single stack
// of 12 it returns 18.
int32_t ItemSlotExtension::RemoveItem(const ItemSlotList& rList, int32_t nItemId, int32_t nCount) {
    for (const auto& slot : rList) {
        if (nCount <= 0)
            break;
        if (!slot || slot->IsEmpty() || slot->ItemId != nItemId)
            continue;
        if (slot->Count >= nCount) {
            slot->AddCount(-nCount);
            nCount = 0;
        } else {
            // Copied first because AddCount resets the slot's Count when the stack runs out.
            const int32_t c = slot->Count;
            slot->AddCount(-c);
            nCount -= c;
        }
    }
    return nCount;
}

// Sums the row's weight times the count; a stack without a row adds nothing.
float ItemSlotExtension::GetWeight(const ItemSlotList& rList) {
    float weight = 0.0f;
    for (const auto& slot : rList) {
        if (!slot || slot->IsEmpty())
            continue;
        if (DataItem* row = slot->Data())
            weight += row->Weight * static_cast<float>(slot->Count);
    }
    return weight;
}

}  // namespace Game::Tidewend
