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
    return std::max(0, StatMath::Sub(rRow.StackMax, rSlot.Count));
}

}  // namespace

ItemSlot* ItemSlotExtension::FindFromItemId(const ItemSlotList& rList, int32_t nItemId) {
    for (const auto& slot : rList) {
        if (slot && slot->ItemId == nItemId)
            return slot.get();
    }
    return nullptr;
}

void ItemSlotExtension::InitializeSlot(ItemSlotList& rList, EItemSlotType nSlotType,
                                       Skerrow::Module* rModule) {
    for (size_t i = 0; i < rList.size(); ++i) {
        if (!rList[i])
            rList[i] = std::make_shared<ItemSlot>();
        rList[i]->Initialize(nSlotType, static_cast<int32_t>(i), rModule);
    }
}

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

void ItemSlotExtension::CalcAddItemOverflowList(const ItemSlotList& rList,
                                                std::vector<Item>& rItemList) {
    ItemExtension::Shrink(rItemList);

    for (const auto& slot : rList) {
        if (rItemList.empty())
            break;
        if (!slot || slot->IsEmpty())
            continue;
        int32_t free = slot->StackFreeSpaceNum();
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

int32_t ItemSlotExtension::AddItemImpl(const ItemSlotList& rList, Item& rItem, bool rInEmpty,
                                       ItemSlot*& rLastSlot) {
    rLastSlot = nullptr;
    DataItem* row = ItemRow(rItem.Id);
    if (!row)
        return rItem.Count;
    if (!rInEmpty)
        rItem.Count = AddItemExist(rList, rItem.Id, rItem.Count);
    if (row->StackMax <= 0)
        return rItem.Count;
    for (const auto& slot : rList) {
        if (rItem.Count <= 0)
            break;
        if (!slot || !slot->IsEmpty())
            continue;
        const int32_t n = std::min(rItem.Count, row->StackMax);
        if (!slot->Fill(rItem.Id, n))
            continue;
        slot->DyData = std::move(rItem.DyData);
        rItem.DyData.reset();
        rLastSlot = slot.get();
        rItem.Count -= n;
    }
    return rItem.Count;
}

int32_t ItemSlotExtension::AddItemExist(const ItemSlotList& rList, int32_t nItemId,
                                        int32_t nCount) {
    DataItem* row = ItemRow(nItemId);
    if (!row)
        return nCount;
    for (const auto& slot : rList) {
        if (nCount <= 0)
            break;
        if (!slot || slot->ItemId != nItemId || slot->IsEmpty())
            continue;
        const int32_t free = FreeSpace(*slot, *row);
        if (free <= 0)
            continue;
        const int32_t n = std::min(nCount, free);
        slot->Count += n;
        slot->BroadcastSlotChanged();
        nCount -= n;
    }
    return nCount;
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
            const int32_t c = slot->Count;
            slot->AddCount(-c);
            nCount -= c;
        }
    }
    return nCount;
}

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
