#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/MulticastDelegate.h"
#include "game/data/EEquipPair.h"
#include "game/inventory/EItemSlotType.h"
#include "game/inventory/ItemBehavior.h"
#include "game/items/ItemDynamicData.h"

namespace Skerrow {
class Module;
}

namespace Game::Tidewend {

class DataItem;
class DataItemBuilding;
class DataItemCraft;
class DataItemEquip;
class DataItemTool;

// One inventory slot: a stack of one item id with its dynamic data and the behaviour
// made from the item row. An id of 0 or less is an empty slot. Slots live in the lists
// of their module and are never copied; the behaviour points back to its slot.
class ItemSlot : public tw::Reflected {
  public:
    template <class... Args>
    using TEvent = Skerrow::Event<ItemSlot, Args...>;

    // After every change of the content.
    TEvent<ItemSlot*> OnSlotChanged{"ItemSlot.OnSlotChanged"};
    // Just before the slot empties, while id and behaviour are still set.
    TEvent<ItemSlot*> OnSlotEmptyPrev{"ItemSlot.OnSlotEmptyPrev"};

    int32_t ItemId = 0;
    int32_t Count = 0;
    std::shared_ptr<ItemDynamicData> DyData;
    std::shared_ptr<ItemBehavior> Behavior;
    EItemSlotType SlotType = EItemSlotType::Pocket;
    int32_t SlotIndex = 0;
    // For equip slots: the pair this slot takes.
    EEquipPair NeedEquipPair = EEquipPair::None;

    ItemSlot() = default;
    ~ItemSlot() override;
    ItemSlot(const ItemSlot&) = delete;
    ItemSlot& operator=(const ItemSlot&) = delete;

    // Rows of ItemId; cached while the cached row has the id, null without a row.
    DataItem* Data();
    DataItemCraft* Craft();
    DataItemTool* Tool();
    DataItemEquip* Equip();
    DataItemBuilding* Building();

    bool IsEmpty() const { return ItemId <= 0; }
    // The row's StackMax; 0 without a row.
    int32_t StackMax();
    int32_t StackFreeSpaceNum();
    // Items and food can be used from the inventory.
    bool CanUse();
    // The level of the stack's equipment (1 for anything else).
    int32_t Lv();

    Skerrow::Module* GetModule() const;

    // Binds the slot to its list and re-binds a behaviour restored from a save.
    void Initialize(EItemSlotType nType, int32_t nIndex, Skerrow::Module* rModule);
    void SetDirty();
    // Announces the content, refreshes the carried weight and, for equip slots, the
    // player's properties.
    void BroadcastSlotChanged();

    // A fresh stack; false (nothing changed) without a row or over StackMax. The dynamic
    // data is left for the caller.
    bool Fill(int32_t nItemId, int32_t nCount);
    // The one way counts change by an amount; a result over StackMax is ignored.
    void AddCount(int32_t nCount);
    void RemoveCount(int32_t nCount) { AddCount(-nCount); }
    // rSlot was dragged onto this slot.
    void OnDrop(ItemSlot& rSlot);
    void DoStack(ItemSlot& rSlot);
    void DoSwap(ItemSlot& rSlot);
    // At most the stack; an amount of 0 or less discards nothing.
    void DoDiscard(int32_t nNum);
    void DoClear();

    // Tooltip lines; none for an empty slot.
    virtual std::vector<std::string> ToInfoTextList();

  private:
    void RefreshPlayerWeight();
    // Empties id, count, dynamic data and behaviour; the behaviour is not unbound.
    void ResetContent();

    tw::Ref<Skerrow::Module> mModule;
    DataItem* mData = nullptr;
    DataItemCraft* mCraft = nullptr;
    DataItemTool* mTool = nullptr;
    DataItemEquip* mEquip = nullptr;
    DataItemBuilding* mBuilding = nullptr;
};

using ItemSlotList = std::vector<std::shared_ptr<ItemSlot>>;

}  // namespace Game::Tidewend
