#include "game/building/BuildingRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/building/MBuilding.h"
#include "game/building/TidewendGlobalDebugger.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/hub/IBuildingModel.h"
#include "game/inventory/InventoryRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/player/PlayerRegistration.h"

namespace Game::Tidewend {

void RegisterBuildingTypes() {
    RegisterHubTypes();
    RegisterItemsTypes();
    RegisterDataTypes();
    // The slots of the storage lists come first.
    RegisterInventoryTypes();
    RegisterPlayerTypes();
    // The player module reaches the building module through this; it is made on first
    // use, as before.
    IBuildingModel::SetFactory([]() -> IBuildingModel* { return MBuilding::Instance(); });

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
    tw::Class<TidewendGlobalDebugger>("Game.Tidewend.TidewendGlobalDebugger").Base<tw::Behaviour>();
}

}  // namespace Game::Tidewend
