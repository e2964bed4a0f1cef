/*
 * Describes the building module to the type registry by name, so that its enums, records and
 * classes can be found with their bases and fields. RegisterBuildingTypes first runs the
 * registration of the modules it builds on, then sets the factory through which IBuildingModel
 * reaches MBuilding, then lists enums, saved records, the module and the pieces. A base listed
 * here stands before the classes that name it, and the template builders are handed over last.
 * Fields marked kNonSerialized are listed but kept out of saved data.
 */
#include "game/building/BuildingRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Material.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/IGenerateObjectContainer.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/building/Building.h"
#include "game/building/BuildingAlgenFloor.h"
#include "game/building/BuildingAnchor.h"
#include "game/building/BuildingFloor.h"
#include "game/building/BuildingLadder.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingPillar.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/building/BuildingTemplates.h"
#include "game/building/BuildingTrack.h"
#include "game/building/BuildingTrackTemplate.h"
#include "game/building/BuildingWall.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/building/TidewendGlobalDebugger.h"
#include "game/combat/CombatRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/hub/IBuildingModel.h"
#include "game/inventory/InventoryRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/player/PlayerRegistration.h"
#include "game/pool/PoolRegistration.h"

namespace Game::Tidewend {

// The factory set below captures nothing and calls MBuilding::Instance() when it is itself called,
// so registering does not create the module.
void RegisterBuildingTypes() {
    RegisterHubTypes();
    RegisterItemsTypes();
    RegisterDataTypes();
    // The slots of the storage lists come first.
    RegisterInventoryTypes();
    RegisterPlayerTypes();
    RegisterPoolTypes();
    RegisterCombatTypes();
    RegisterObjectsTypes();
    // The player module reaches the building module through this; it is made on first
    // use, as before.
    IBuildingModel::SetFactory([]() -> IBuildingModel* { return MBuilding::Instance(); });

    // None and Forward are different values: BuildingManager::GetRotation answers None with the
    // rotation passed in and Forward with no turn, so the two must not be merged.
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
    // Only place and turn are listed. BuildingObject and Destructible refer to live objects, so
    // they stay out of the saved form.
    tw::Class<BuildingState>("Game.Tidewend.BuildingState")
        .Field("Position", &BuildingState::Position)
        .Field("Rotation", &BuildingState::Rotation);
    // Position and Rotation come in through the base and are not listed again. IsInitSlotList is
    // not serialized, so its value does not survive a save and load.
    tw::Class<MBuildingState>("Game.Tidewend.MBuildingState")
        .Base<BuildingState>()
        .Field("BuildingItemId", &MBuildingState::BuildingItemId)
        .Field("SlotList", &MBuildingState::SlotList)
        .Field("IsInitSlotList", &MBuildingState::IsInitSlotList, tw::kPublic | tw::kNonSerialized)
        .Field("MaxCreatingCount", &MBuildingState::MaxCreatingCount)
        .Field("CreatingCraftItems", &MBuildingState::CreatingCraftItems);

    // The base TModule<MBuilding> gets its entry first, because MBuilding names it as its base
    // right below.
    Skerrow::RegisterModuleBase<MBuilding>("Game.Tidewend.MBuilding");
    // Of the fields listed, only BuildingStateList is serialized; the manager and the bounds Min
    // and Max are run-time values.
    tw::Class<MBuilding>("Game.Tidewend.MBuilding")
        .Base<Skerrow::TModule<MBuilding>>()
        .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::RuntimeInstance,
                                                  "Assets/Game/Tidewend/Resources/MBuilding.asset")
        .Field("BuildingStateList", &MBuilding::BuildingStateList)
        .Field("BuildingManager", &MBuilding::BuildingManager, tw::kPublic | tw::kNonSerialized)
        .Field("Min", &MBuilding::Min, tw::kPublic | tw::kNonSerialized)
        .Field("Max", &MBuilding::Max, tw::kPublic | tw::kNonSerialized);
    // A piece's extents in cells; a second registration elsewhere finds this one.
    tw::Class<Vector3Int>("Game.Tidewend.Vector3Int")
        .Field("x", &Vector3Int::x)
        .Field("y", &Vector3Int::y)
        .Field("z", &Vector3Int::z);
    // TempBuilding marks the editor's ghost. It is not serialized, so a loaded piece does not come
    // back as a ghost through its data.
    tw::Class<Building>("Game.Tidewend.Building")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("Min", &Building::Min)
        .Field("Max", &Building::Max)
        .Field("Rotation", &Building::Rotation)
        .Field("OnlyTrack", &Building::OnlyTrack)
        .Field("AlignFloor", &Building::AlignFloor)
        .Field("InFloorBuilding", &Building::InFloorBuilding)
        .Field("TempBuilding", &Building::TempBuilding, tw::kPublic | tw::kNonSerialized);
    tw::Class<BuildingFloor>("Game.Tidewend.BuildingFloor")
        .Base<Building>()
        .Field("OnlyFirstLayer", &BuildingFloor::OnlyFirstLayer);
    tw::Class<BuildingAnchor>("Game.Tidewend.BuildingAnchor").Base<BuildingFloor>();
    // The four fields are settings of the net. Its list of held objects and its hit buffer are
    // run-time state and are not listed.
    tw::Class<BuildingShoujiwang>("Game.Tidewend.BuildingShoujiwang")
        .Base<BuildingFloor>()
        .Implements<Skerrow::IGenerateObjectContainer>()
        .Field("CenterOffset", &BuildingShoujiwang::CenterOffset)
        .Field("Size", &BuildingShoujiwang::Size)
        .Field("DragSpeed", &BuildingShoujiwang::DragSpeed)
        .Field("MaxObjectNum", &BuildingShoujiwang::MaxObjectNum);
    // A piece class without fields of its own still needs its entry:
    // BuildingManager::GetBuildingType gives none for a class that was never registered.
    tw::Class<BuildingWall>("Game.Tidewend.BuildingWall").Base<Building>();
    tw::Class<BuildingAlgenFloor>("Game.Tidewend.BuildingAlgenFloor").Base<Building>();
    tw::Class<BuildingLadder>("Game.Tidewend.BuildingLadder").Base<BuildingAlgenFloor>();
    tw::Class<BuildingPillar>("Game.Tidewend.BuildingPillar").Base<Building>();
    // The cell map and the live tracks are not listed, so which cells are taken is not saved with
    // the manager.
    tw::Class<BuildingManager>("Game.Tidewend.BuildingManager")
        .Base<tw::Behaviour>()
        .Field("GridMapSize", &BuildingManager::GridMapSize, tw::kPublic | tw::kNonSerialized)
        .Field("MatBuildingRED", &BuildingManager::MatBuildingRED)
        .Field("MatBuildingGREEN", &BuildingManager::MatBuildingGREEN)
        .Field("MatBuildingAim", &BuildingManager::MatBuildingAim);
    tw::Class<GameBuildingManager>("Game.Tidewend.GameBuildingManager")
        .Base<BuildingManager>()
        .Field("BuildingTrackPrefabName", &GameBuildingManager::BuildingTrackPrefabName);
    // The track's collider is not listed, since BuildingTrack::Awake looks it up on its own
    // object.
    tw::Class<BuildingTrack>("Game.Tidewend.BuildingTrack")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("Rotation", &BuildingTrack::Rotation);
    tw::Class<TidewendGlobalDebugger>("Game.Tidewend.TidewendGlobalDebugger").Base<tw::Behaviour>();
    // Repeating this call leaves the floor and station builders as they are, since names the
    // library already holds are skipped.
    RegisterBuildingTemplates();
    RegisterBuildingTrackTemplate();
}

}  // namespace Game::Tidewend
