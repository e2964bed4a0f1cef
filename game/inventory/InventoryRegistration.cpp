/*
 * Describes the slot and behaviour types to the reflection system, after the groups of types they
 * build on have been registered. ItemSlot::Fill later looks up behaviour classes there by the name
 * in the item row and creates them through it, so a behaviour has to be registered before a slot
 * can make one.
 */
#include "game/inventory/InventoryRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/inventory/EItemSlotType.h"
#include "game/inventory/ItemBehavior.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/inventory/ItemBehaviorUse.h"
#include "game/inventory/ItemSlot.h"
#include "game/items/ItemsRegistration.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

void RegisterInventoryTypes() {
    Skerrow::RegisterFrameworkCoreTypes();
    RegisterHubTypes();
    RegisterStatsTypes();
    RegisterItemsTypes();
    RegisterDataTypes();
    tw::Enum<EItemSlotType>("Game.Tidewend.EItemSlotType")
        .Value("Pocket", EItemSlotType::Pocket)
        .Value("Quick", EItemSlotType::Quick)
        .Value("Equip", EItemSlotType::Equip)
        .Value("Expand", EItemSlotType::Expand)
        .Value("Storage", EItemSlotType::Storage);

    tw::Class<ItemBehavior>("Game.Tidewend.ItemBehavior").Base<tw::Reflected>().Ctor<>();
    // UseCD is pure virtual, so this base has no constructor to register; concrete held items
    // supply it.
    tw::Class<ItemBehaviorHold>("Game.Tidewend.ItemBehaviorHold").Base<ItemBehavior>().Abstract();
    tw::Class<ItemBehaviorUse>("Game.Tidewend.ItemBehaviorUse").Base<ItemBehavior>().Ctor<>();

    // Place in the list is kept out of serialized data: Initialize sets SlotType and SlotIndex
    // again from the list itself.
    constexpr uint32_t kRunTime = tw::kPublic | tw::kNonSerialized;
    tw::Class<ItemSlot>("Game.Tidewend.ItemSlot")
        .Base<tw::Reflected>()
        .Ctor<>()
        .Field("ItemId", &ItemSlot::ItemId)
        .Field("Count", &ItemSlot::Count)
        .Field("DyData", &ItemSlot::DyData)
        .Field("Behavior", &ItemSlot::Behavior, tw::kPublic | tw::kPolymorphic)
        .Field("SlotType", &ItemSlot::SlotType, kRunTime)
        .Field("SlotIndex", &ItemSlot::SlotIndex, kRunTime)
        .Field("NeedEquipPair", &ItemSlot::NeedEquipPair, kRunTime);
}

}  // namespace Game::Tidewend
