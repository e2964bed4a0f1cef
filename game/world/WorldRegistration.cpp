/*
 * Describes the world's types to the reflection system: each gets a text name, its base and
 * interfaces, and a list of fields bound to member pointers. The registrations of the other
 * modules run first, then the world model factory is installed, and then the types of this folder
 * follow, with generator bases ahead of the generators that derive from them. Fields marked
 * kRunTime are visible to reflection but kept out of serialized data; the rest take the builder's
 * default flags. The text names are independent of the C++ names, so renaming a member does not
 * change its registered name.
 */
#include "game/world/WorldRegistration.h"

#include "engine/audio/AudioClip.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/CharactersRegistration.h"
#include "game/characters/IMonsterGenerator.h"
#include "game/combat/CombatRegistration.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/hub/IWorldModel.h"
#include "game/islandgen/InspectorContextMenu.h"
#include "game/islandgen/IslandGenRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/player/PlayerRegistration.h"
#include "game/pool/PoolRegistration.h"
#include "game/sound/SoundRegistration.h"
#include "game/world/GameAudioManager.h"
#include "game/world/Island.h"
#include "game/world/IslandPrefab.h"
#include "game/world/IslandSpawnState.h"
#include "game/world/IslandSpawnerTemplates.h"
#include "game/world/IslandTemplate.h"
#include "game/world/IslandType.h"
#include "game/world/MWorld.h"
#include "game/world/MonsterGenerator.h"
#include "game/world/MonsterGeneratorBase.h"
#include "game/world/MonsterSpawnGenerator.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/RainStreaks.h"
#include "game/world/ShipControl.h"
#include "game/world/TreasureChestGenerator.h"
#include "game/world/WorldChunkGrid.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend {

// The calls at the top come before any Class call here, so types from other folders that serve as
// bases below, such as InspectorContextMenu, have had their turn first. A new type belongs after
// its base.
void RegisterWorldTypes() {
    Skerrow::RegisterFrameworkCoreTypes();
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterHubTypes();
    RegisterItemsTypes();
    RegisterDataTypes();
    RegisterPoolTypes();
    RegisterCombatTypes();
    RegisterPlayerTypes();
    RegisterIslandGenTypes();
    RegisterObjectsTypes();
    RegisterCharactersTypes();
    RegisterSoundTypes();
    // The player module and the generators reach the world through this; it is made on
    // first use, as before.
    IWorldModel::SetFactory(&MWorld::InstanceModel);
    // Shared by MonsterGenerator and MonsterSpawnGenerator, which name it as their base and list
    // only what they add. A field common to both belongs here, not in each of them.
    tw::Class<MonsterGeneratorBase>("Game.Tidewend.MonsterGeneratorBase")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IMonsterGenerator>()
        .Field("TotalMin", &MonsterGeneratorBase::TotalMin)
        .Field("TotalMax", &MonsterGeneratorBase::TotalMax)
        .Field("Radius", &MonsterGeneratorBase::Radius)
        .Field("IsTrigger", &MonsterGeneratorBase::IsTrigger)
        .Field("OnAllMonsterDied", &MonsterGeneratorBase::OnAllMonsterDied);
    // Lists its own two fields only; what it shares with ObjectGenerator comes through the common
    // base, GeneratorItemContainerPrefab.
    tw::Class<TreasureChestGenerator>("Game.Tidewend.TreasureChestGenerator")
        .Base<GeneratorItemContainerPrefab>()
        .Field("TreasureChestPrefabName", &TreasureChestGenerator::TreasureChestPrefabName)
        .Field("ItemSpawn", &TreasureChestGenerator::ItemSpawn);
    // Adds IGeneratorPrefab on top of the IMonsterGenerator interface that its base declares.
    // MonsterSpawnGenerator has the same base but does not declare IGeneratorPrefab.
    tw::Class<MonsterGenerator>("Game.Tidewend.MonsterGenerator")
        .Base<MonsterGeneratorBase>()
        .Implements<IGeneratorPrefab>()
        .Field("Probability", &MonsterGenerator::Probability)
        .Field("Group", &MonsterGenerator::Group)
        .Field("AllowGroup", &MonsterGenerator::AllowGroup);
    // A plain record without a base class. Like ObjectGeneratorSetting and IslandType, it
    // implements IGenerator and carries a Probability.
    tw::Class<MonsterSpawnData>("Game.Tidewend.MonsterSpawnData")
        .Implements<Skerrow::IGenerator>()
        .Field("Probability", &MonsterSpawnData::Probability)
        .Field("MonsterId", &MonsterSpawnData::MonsterId);
    tw::Class<MonsterSpawnGenerator>("Game.Tidewend.MonsterSpawnGenerator")
        .Base<MonsterGeneratorBase>()
        .Field("TreasureChest", &MonsterSpawnGenerator::TreasureChest)
        .Field("MonsterSpawns", &MonsterSpawnGenerator::MonsterSpawns);
    // Each enumerator is paired with its text by hand, so a new one needs a line here before
    // reflection can know it by name.
    tw::Enum<ERecvItemMode>("Game.Tidewend.ERecvItemMode")
        .Value("None", ERecvItemMode::None)
        .Value("Hit", ERecvItemMode::Hit)
        .Value("Died", ERecvItemMode::Died);
    // Count and health are each registered as separate minimum and maximum fields. Nothing here
    // orders or clamps a pair, so code using them gets the values as authored.
    tw::Class<ObjectGeneratorSetting>("Game.Tidewend.ObjectGeneratorSetting")
        .Implements<Skerrow::IGenerator>()
        .Field("Probability", &ObjectGeneratorSetting::Probability)
        .Field("PrefabName", &ObjectGeneratorSetting::PrefabName)
        .Field("GeneratorItems", &ObjectGeneratorSetting::GeneratorItems)
        .Field("GeneratorItemMinCount", &ObjectGeneratorSetting::GeneratorItemMinCount)
        .Field("GeneratorItemMaxCount", &ObjectGeneratorSetting::GeneratorItemMaxCount)
        .Field("HealthMin", &ObjectGeneratorSetting::HealthMin)
        .Field("HealthMax", &ObjectGeneratorSetting::HealthMax);
    tw::Class<ObjectGenerator>("Game.Tidewend.ObjectGenerator")
        .Base<GeneratorItemContainerPrefab>()
        .Field("RecvMode", &ObjectGenerator::RecvMode)
        .Field("ObjectList", &ObjectGenerator::ObjectList);
    RegisterIslandTemplate();
    RegisterIslandSpawnerTemplates();
    tw::Class<IslandSpawnState>("Game.Tidewend.IslandSpawnState")
        .Field("Name", &IslandSpawnState::Name)
        .Field("SpawnNum", &IslandSpawnState::SpawnNum);
    // For state that is set while the game runs and must not be written with the authored or saved
    // data. Adding this flag to a field, or taking it away, changes what is stored.
    constexpr uint32_t kRunTime = tw::kPublic | tw::kNonSerialized;
    // ForceStyleIndex is run-time state because WorldControl works it out from the island count
    // and sets it before each new island's OnSpawn. The navigation mesh fields and SpawnSpaceTime
    // keep the default flags.
    tw::Class<IslandPrefab>("Game.Tidewend.IslandPrefab")
        .Base<Island>()
        .Implements<Skerrow::IGenerateObject>()
        .Implements<Skerrow::IGameObjectPrefabInstance>()
        .Field("DelayUpdateNavMesh", &IslandPrefab::DelayUpdateNavMesh)
        .Field("ForceStyleIndex", &IslandPrefab::ForceStyleIndex, kRunTime)
        .Field("SpawnSpaceTime", &IslandPrefab::SpawnSpaceTime)
        .Field("NavMeshPrefab", &IslandPrefab::NavMeshPrefab)
        .Field("NavMeshSize", &IslandPrefab::NavMeshSize)
        .Field("PlayerLanded", &IslandPrefab::PlayerLanded, kRunTime);
    // Water is the only registered member. The nine slots, the chunk map and the freeze list are
    // filled during play and stay unknown to reflection.
    tw::Class<WorldChunkGrid>("Game.Tidewend.WorldChunkGrid")
        .Field("Water", &WorldChunkGrid::Water);
    // Probability is the weight in WorldControl's draw. Setting is handed to the spawned island
    // and also supplies the name under which its spawns are counted.
    tw::Class<IslandType>("Game.Tidewend.IslandType")
        .Implements<Skerrow::IGenerator>()
        .Field("Probability", &IslandType::Probability)
        .Field("Setting", &IslandType::Setting);
    // The spawn deadline and the current island are not registered, so neither is stored; Start
    // arms the timer afresh. The order of IslandTypeList has to survive editing, since the first
    // two entries serve the first four islands.
    tw::Class<WorldControl>("Game.Tidewend.WorldControl")
        .Base<InspectorContextMenu>()
        .Field("Grid", &WorldControl::Grid)
        .Field("IslandTypeList", &WorldControl::IslandTypeList)
        .Field("SkyCycle", &WorldControl::SkyCycle);
    // The last three fields change with play and carry kRunTime; the building root, the water and
    // the two speeds are left with the default flags.
    tw::Class<ShipControl>("Game.Tidewend.ShipControl")
        .Base<tw::Behaviour>()
        .Field("BuildingRoot", &ShipControl::BuildingRoot)
        .Field("Water", &ShipControl::Water)
        .Field("WaterAlgenSpeed", &ShipControl::WaterAlgenSpeed)
        .Field("WaterAlgenRotationSpeed", &ShipControl::WaterAlgenRotationSpeed)
        .Field("SharkDrop", &ShipControl::SharkDrop, kRunTime)
        .Field("MoveDirection", &ShipControl::MoveDirection, kRunTime)
        .Field("MoveDirectionTime", &ShipControl::MoveDirectionTime, kRunTime);
    // The module base comes first, because the Class call that follows names TModule<MWorld> as
    // its base.
    Skerrow::RegisterModuleBase<MWorld>("Game.Tidewend.MWorld");
    // IslandNum is stored, so a loaded game continues the island sequence: with 5 saved, the next
    // type comes from the weighted draw, not from the fixed first entries. ShipPosition is stored
    // too, while PlayerPosition and the references to the live player, ship and world are run-time
    // only. The asset path in the attribute is plain text and must be changed along with the
    // asset's location.
    tw::Class<MWorld>("Game.Tidewend.MWorld")
        .Base<Skerrow::TModule<MWorld>>()
        .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::RuntimeInstance,
                                                  "Assets/Game/Tidewend/Resources/MWorld.asset")
        .Field("Runing", &MWorld::Runing, kRunTime)
        .Field("CPlayer", &MWorld::CPlayer, kRunTime)
        .Field("CPlayerDestructible", &MWorld::CPlayerDestructible, kRunTime)
        .Field("PlayerPosition", &MWorld::PlayerPosition, kRunTime)
        .Field("WindDirection", &MWorld::WindDirection)
        .Field("WindSpeed", &MWorld::WindSpeed)
        .Field("IslandNum", &MWorld::IslandNum)
        .Field("CWorld", &MWorld::CWorld, kRunTime)
        .Field("DayTime", &MWorld::DayTime)
        .Field("GameTipIndex", &MWorld::GameTipIndex)
        .Field("InControlShip", &MWorld::InControlShip, kRunTime)
        .Field("AllowControl", &MWorld::AllowControl, kRunTime)
        .Field("AllowControlCamera", &MWorld::AllowControlCamera, kRunTime)
        .Field("LastSpawnIslandName", &MWorld::LastSpawnIslandName)
        .Field("LastSpawnIslandNum", &MWorld::LastSpawnIslandNum)
        .Field("CShip", &MWorld::CShip, kRunTime)
        .Field("ShipPosition", &MWorld::ShipPosition)
        .Field("ShipStop", &MWorld::ShipStop, kRunTime);
    // Derives directly from the engine's Behaviour, as ShipControl and GameAudioManager do, so no
    // game type has to be registered ahead of it.
    tw::Class<RainStreaks>("Game.Tidewend.RainStreaks")
        .Base<tw::Behaviour>()
        .Field("FallSpeed", &RainStreaks::FallSpeed)
        .Field("Spacing", &RainStreaks::Spacing);
    // None of these fields is marked kRunTime: the clips, the fade curve with its length, and the
    // volume all count as authored data.
    tw::Class<GameAudioManager>("Game.Tidewend.GameAudioManager")
        .Base<tw::Behaviour>()
        .Field("DefaultClip", &GameAudioManager::DefaultClip)
        .Field("RainClipList", &GameAudioManager::RainClipList)
        .Field("FadeCurve", &GameAudioManager::FadeCurve)
        .Field("FadeTimeLength", &GameAudioManager::FadeTimeLength)
        .Field("Volume", &GameAudioManager::Volume);
}

}  // namespace Game::Tidewend
