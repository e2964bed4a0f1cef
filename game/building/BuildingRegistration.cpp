#include "game/building/BuildingRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/building/MBuilding.h"
#include "game/inventory/InventoryRegistration.h"

namespace Game::Tidewend {

void RegisterBuildingTypes() {
    // The slots of the storage lists come first.
    RegisterItemTypes();

    tw::Enum<EBuildingRotation>("Game.Tidewend.EBuildingRotation")
        .Value("None", EBuildingRotation::None)
        .Value("Forward", EBuildingRotation::Forward)
        .Value("Right", EBuildingRotation::Right)
        .Value("Back", EBuildingRotation::Back)
        .Value("Left", EBuildingRotation::Left);
    tw::Enum<EItemSlotCreatingType>("Game.Tidewend.EItemSlotCreatingType")
        .Value("Pending", EItemSlotCreatingType::Pending)
        .Value("Creating", EItemSlotCreatingType::Creating)
        .Value("Finished", EItemSlotCreatingType::Finished);

    tw::Class<ItemSlotCreating>("Game.Tidewend.ItemSlotCreating")
        .Field("ItemId", &ItemSlotCreating::ItemId)
        .Field("Num", &ItemSlotCreating::Num)
        .Field("State", &ItemSlotCreating::State)
        .Field("StartTime", &ItemSlotCreating::StartTime);
    tw::Class<BuildingState>("Game.Tidewend.BuildingState")
        .Field("Position", &BuildingState::Position)
        .Field("Rotation", &BuildingState::Rotation);
    tw::Class<MBuildingState>("Game.Tidewend.MBuildingState")
        .Base<BuildingState>()
        .Field("BuildingItemId", &MBuildingState::BuildingItemId)
        .Field("SlotList", &MBuildingState::SlotList)
        .Field("IsInitSlotList", &MBuildingState::IsInitSlotList, tw::kPublic | tw::kNonSerialized)
        .Field("MaxCreatingCount", &MBuildingState::MaxCreatingCount)
        .Field("CreatingCraftItems", &MBuildingState::CreatingCraftItems);

    Skerrow::RegisterModuleBase<MBuilding>("Game.Tidewend.MBuilding");
    tw::Class<MBuilding>("Game.Tidewend.MBuilding")
        .Base<Skerrow::TModule<MBuilding>>()
        .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::RuntimeInstance,
                                                  "Assets/Game/Tidewend/Resources/MBuilding.asset")
        .Field("BuildingStateList", &MBuilding::BuildingStateList)
        .Field("Min", &MBuilding::Min, tw::kPublic | tw::kNonSerialized)
        .Field("Max", &MBuilding::Max, tw::kPublic | tw::kNonSerialized);
}

}  // namespace Game::Tidewend
