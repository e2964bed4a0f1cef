#include "game/inventory/InventoryRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/debug/Debugger.h"
#include "game/debug/DebuggerSetting.h"
#include "game/inventory/EItemSlotType.h"
#include "game/inventory/ItemBehavior.h"
#include "game/inventory/ItemBehaviorHold.h"
#include "game/inventory/ItemBehaviorUse.h"
#include "game/inventory/ItemSlot.h"
#include "game/items/Item.h"
#include "game/items/ItemDynamicData.h"
#include "game/items/ItemGenerator.h"
#include "game/loot/IItemSpawn.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/loot/ItemNumRange.h"
#include "game/loot/ItemSpawnFixed.h"
#include "game/loot/ItemSpawnMixe.h"
#include "game/loot/ItemSpawnNumRange.h"
#include "game/loot/ItemSpawnProbability.h"

namespace Game::Tidewend {

namespace {

void RegisterItemModel() {
    tw::Enum<EItemSlotType>("Game.Tidewend.EItemSlotType")
        .Value("Pocket", EItemSlotType::Pocket)
        .Value("Quick", EItemSlotType::Quick)
        .Value("Equip", EItemSlotType::Equip)
        .Value("Expand", EItemSlotType::Expand)
        .Value("Storage", EItemSlotType::Storage);

    tw::Class<ItemDynamicData>("Game.Tidewend.ItemDynamicData")
        .Field("Lv", &ItemDynamicData::Lv)
        .Field("LvRate", &ItemDynamicData::LvRate)
        .Field("FxList", &ItemDynamicData::FxList, tw::kPublic | tw::kPolymorphic);
    tw::Class<Item>("Game.Tidewend.Item")
        .Field("Id", &Item::Id)
        .Field("Count", &Item::Count)
        .Field("DyData", &Item::DyData);

    tw::Class<ItemBehavior>("Game.Tidewend.ItemBehavior").Base<tw::Reflected>().Ctor<>();
    tw::Class<ItemBehaviorHold>("Game.Tidewend.ItemBehaviorHold").Base<ItemBehavior>().Abstract();
    tw::Class<ItemBehaviorUse>("Game.Tidewend.ItemBehaviorUse").Base<ItemBehavior>().Ctor<>();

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

void RegisterLoot() {
    tw::Class<ItemGenerator>("Game.Tidewend.ItemGenerator")
        .Field("Probability", &ItemGenerator::Probability)
        .Field("Id", &ItemGenerator::Id)
        .Field("MinCount", &ItemGenerator::MinCount)
        .Field("MaxCount", &ItemGenerator::MaxCount);
    tw::Class<ItemNumRange>("Game.Tidewend.ItemNumRange")
        .Field("Id", &ItemNumRange::Id)
        .Field("NumMin", &ItemNumRange::NumMin)
        .Field("NumMax", &ItemNumRange::NumMax);
    using MixeRange = ItemSpawnMixe::ItemNumRange;
    tw::Class<MixeRange>("Game.Tidewend.ItemSpawnMixe+ItemNumRange")
        .Field("Id", &MixeRange::Id)
        .Field("NumMin", &MixeRange::NumMin)
        .Field("NumMax", &MixeRange::NumMax);

    tw::Class<IItemSpawn>("Game.Tidewend.IItemSpawn").Base<tw::Reflected>().Interface();
    tw::Class<ItemSpawnFixed>("Game.Tidewend.ItemSpawnFixed")
        .Base<tw::Reflected>()
        .Implements<IItemSpawn>()
        .Ctor<>()
        .Field("Items", &ItemSpawnFixed::Items);
    tw::Class<ItemSpawnNumRange>("Game.Tidewend.ItemSpawnNumRange")
        .Base<tw::Reflected>()
        .Implements<IItemSpawn>()
        .Ctor<>()
        .Field("Items", &ItemSpawnNumRange::Items);
    tw::Class<ItemSpawnProbability>("Game.Tidewend.ItemSpawnProbability")
        .Base<tw::Reflected>()
        .Implements<IItemSpawn>()
        .Ctor<>()
        .Field("Items", &ItemSpawnProbability::Items)
        .Field("TypeMin", &ItemSpawnProbability::TypeMin)
        .Field("TypeMax", &ItemSpawnProbability::TypeMax);
    tw::Class<ItemSpawnMixe>("Game.Tidewend.ItemSpawnMixe")
        .Base<tw::Reflected>()
        .Implements<IItemSpawn>()
        .Ctor<>()
        .Field("FixedItems", &ItemSpawnMixe::FixedItems)
        .Field("ProbabilityItems", &ItemSpawnMixe::ProbabilityItems);

    // Saved as an empty record: its lists are rebuilt from the item table.
    tw::Class<ItemDropGenerator>("Game.Tidewend.ItemDropGenerator");
}

void RegisterDebugTypes() {
    Skerrow::RegisterSingletonBase<Debugger>("Game.Tidewend.Debugger");
    tw::Class<Debugger>("Game.Tidewend.Debugger").Base<Skerrow::TSingleton<Debugger>>().Ctor<>();

    using S = DebuggerSetting;
    Skerrow::RegisterSettingBase<S>("Game.Tidewend.DebuggerSetting");
    tw::Class<S>("Game.Tidewend.DebuggerSetting")
        .Base<Skerrow::TSingletonSetting<S>>()
        .Attr<Skerrow::SingletonSettingAttribute>(
            Skerrow::SingletonSettingType::Runtime,
            "Assets/Game/Tidewend/Resources/DebuggerSetting.asset")
        .Field("DisplayBuildingGrid", &S::DisplayBuildingGrid)
        .Field("AllowDebugger", &S::AllowDebugger)
        .Field("AllowShowFPS", &S::AllowShowFPS)
        .Field("GenItemIds", &S::GenItemIds)
        .Field("GenItemCount", &S::GenItemCount)
        .Field("GenItemEquipLv", &S::GenItemEquipLv)
        .Field("GenItemEquipLvRate", &S::GenItemEquipLvRate)
        .Field("GenItemEquipFXIds", &S::GenItemEquipFXIds)
        .Field("PlayerPerk", &S::PlayerPerk);
}

}  // namespace

void RegisterItemTypes() {
    Skerrow::RegisterFrameworkCoreTypes();
    RegisterItemModel();
    RegisterLoot();
    RegisterDebugTypes();
}

}  // namespace Game::Tidewend
