/*
 * Describes the island generator's types to the engine's reflection layer, tying string names to
 * C++ types, members and enumerators. RegisterIslandGenTypes is the way in: it registers the
 * engine's types, then the enums, the height map settings and the shared component base, and ends
 * with the helper that covers spawn entries, the generator setting and the islands. The game's own
 * bases and interfaces are registered ahead of the types that name them, and new entries should
 * keep that order. The compiler checks the member pointers but not the strings, so a renamed
 * member needs its string looked at by hand.
 */
#include "game/islandgen/IslandGenRegistration.h"

#include "engine/physics/PhysicsRegistration.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/ResourcesRegistration.h"
#include "game/islandgen/EIslandType.h"
#include "game/islandgen/EProcessType.h"
#include "game/islandgen/HightMapGeneratorDebug.h"
#include "game/islandgen/HightMapMeshSetting.h"
#include "game/islandgen/HightMapSetting.h"
#include "game/islandgen/InspectorContextMenu.h"
#include "game/islandgen/Island.h"
#include "game/islandgen/IslandDebug.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/islandgen/PrefabInstanceSet/LayerSet.h"
#include "game/islandgen/PrefabInstanceSet/RotationFromAngleRangeSet.h"
#include "game/islandgen/PrefabInstanceSet/ScaleRangeSet.h"
#include "game/islandgen/PrefabSpawnCondition/HightRange.h"
#include "game/islandgen/PrefabSpawnCondition/MinDistance.h"
#include "game/islandgen/PrefabSpawnNum/Density.h"
#include "game/islandgen/PrefabSpawnNum/Fixed.h"
#include "game/islandgen/PrefabSpawnNum/Range.h"

namespace Game::Tidewend {
namespace {

// The generator's setting, its spawn entries with their counts, conditions and setters,
// and the island components.
void RegisterIslandGeneratorTypes() {
    namespace WG = Skerrow::WorldGenerator;
    using WG::PrefabSpawn;
    // A plus sign joins a nested type to its enclosing class, while dots separate namespaces.
    // PrefabSpawn::ISpawnNum therefore ends in "PrefabSpawn+ISpawnNum", but Num::Range below ends
    // in "PrefabSpawnNum.Range", since PrefabSpawnNum is a namespace. The three interfaces
    // register no constructor; only their implementers do.
    tw::Class<PrefabSpawn::ISpawnNum>("Skerrow.WorldGenerator.PrefabSpawn+ISpawnNum")
        .Base<tw::Reflected>()
        .Interface();
    tw::Class<PrefabSpawn::ISpawnCondition>("Skerrow.WorldGenerator.PrefabSpawn+ISpawnCondition")
        .Base<tw::Reflected>()
        .Interface();
    tw::Class<PrefabSpawn::IInstanceSet>("Skerrow.WorldGenerator.PrefabSpawn+IInstanceSet")
        .Base<tw::Reflected>()
        .Interface();

    namespace Num = WG::PrefabSpawnNum;
    // Implements ties the class to ISpawnNum, while Base names the common reflected root, and
    // Ctor<>() registers the constructor without arguments. Another kind of count needs the same
    // chain to be known to reflection as an ISpawnNum.
    tw::Class<Num::Range>("Skerrow.WorldGenerator.PrefabSpawnNum.Range")
        .Base<tw::Reflected>()
        .Implements<PrefabSpawn::ISpawnNum>()
        .Ctor<>()
        .Field("MinNum", &Num::Range::MinNum)
        .Field("MaxNum", &Num::Range::MaxNum);
    tw::Class<Num::Fixed>("Skerrow.WorldGenerator.PrefabSpawnNum.Fixed")
        .Base<tw::Reflected>()
        .Implements<PrefabSpawn::ISpawnNum>()
        .Ctor<>()
        .Field("Num", &Num::Fixed::Num);
    tw::Class<Num::Density>("Skerrow.WorldGenerator.PrefabSpawnNum.Density")
        .Base<tw::Reflected>()
        .Implements<PrefabSpawn::ISpawnNum>()
        .Ctor<>()
        .Field("DensityBy100", &Num::Density::DensityBy100)
        .Field("NumOffsetMin", &Num::Density::NumOffsetMin)
        .Field("NumOffsetMax", &Num::Density::NumOffsetMax);

    namespace Cond = WG::PrefabSpawnCondition;
    // The strings keep the members' own spelling, "Hight" included. Correcting it on one side only
    // would leave the registered name and the C++ name apart without a compile error.
    tw::Class<Cond::HightRange>("Skerrow.WorldGenerator.PrefabSpawnCondition.HightRange")
        .Base<tw::Reflected>()
        .Implements<PrefabSpawn::ISpawnCondition>()
        .Ctor<>()
        .Field("MinHight", &Cond::HightRange::MinHight)
        .Field("MaxHight", &Cond::HightRange::MaxHight);
    tw::Class<Cond::MinDistance>("Skerrow.WorldGenerator.PrefabSpawnCondition.MinDistance")
        .Base<tw::Reflected>()
        .Implements<PrefabSpawn::ISpawnCondition>()
        .Ctor<>()
        .Field("Distance", &Cond::MinDistance::Distance);

    namespace Set = WG::PrefabInstanceSet;
    // "ForceLayer" appears twice with different meanings: here it is an enumerator of ELayer, and
    // in the class below it is a field of LayerSet. The two strings belong to different types, so
    // they do not collide.
    tw::Enum<Set::LayerSet::ELayer>("Skerrow.WorldGenerator.PrefabInstanceSet.LayerSet+ELayer")
        .Value("None", Set::LayerSet::ELayer::None)
        .Value("Inherit", Set::LayerSet::ELayer::Inherit)
        .Value("ForceLayer", Set::LayerSet::ELayer::ForceLayer);
    tw::Class<Set::LayerSet>("Skerrow.WorldGenerator.PrefabInstanceSet.LayerSet")
        .Base<tw::Reflected>()
        .Implements<PrefabSpawn::IInstanceSet>()
        .Ctor<>()
        .Field("Layer", &Set::LayerSet::Layer)
        .Field("ForceLayer", &Set::LayerSet::ForceLayer);
    tw::Class<Set::ScaleRangeSet>("Skerrow.WorldGenerator.PrefabInstanceSet.ScaleRangeSet")
        .Base<tw::Reflected>()
        .Implements<PrefabSpawn::IInstanceSet>()
        .Ctor<>()
        .Field("MinScale", &Set::ScaleRangeSet::MinScale)
        .Field("MaxScale", &Set::ScaleRangeSet::MaxScale);
    using Rotation = Set::RotationFromAngleRangeSet;
    // The alias only shortens the member pointers; the registered string still carries the full
    // class name.
    tw::Class<Rotation>("Skerrow.WorldGenerator.PrefabInstanceSet.RotationFromAngleRangeSet")
        .Base<tw::Reflected>()
        .Implements<PrefabSpawn::IInstanceSet>()
        .Ctor<>()
        .Field("MinAngle", &Rotation::MinAngle)
        .Field("MaxAngle", &Rotation::MaxAngle);

    // Registered with fields alone, naming neither a base nor a constructor, as are Style and the
    // two height map settings. The counts, conditions and setters above differ because they are
    // reached through an interface.
    tw::Class<PrefabSpawn>("Skerrow.WorldGenerator.PrefabSpawn")
        .Field("Probability", &PrefabSpawn::Probability)
        .Field("Prefab", &PrefabSpawn::Prefab)
        .Field("SpawnNum", &PrefabSpawn::SpawnNum)
        .Field("SpawnConditions", &PrefabSpawn::SpawnConditions)
        .Field("InstanceSets", &PrefabSpawn::InstanceSets);

    using Style = WG::IslandGeneratorSetting::Style;
    // Vegetation, minerals, crops and monsters each have a minimum and a maximum count, whereas
    // chests have a type range and a single TreasureChestNum. The five Addon lists match the five
    // spawn lists of the setting below; SpecialSpawns has no counterpart there.
    tw::Class<Style>("Skerrow.WorldGenerator.IslandGeneratorSetting+Style")
        .Field("Probability", &Style::Probability)
        .Field("Size", &Style::Size)
        .Field("SizeOffsetMin", &Style::SizeOffsetMin)
        .Field("SizeOffsetMax", &Style::SizeOffsetMax)
        .Field("VegetationNumMin", &Style::VegetationNumMin)
        .Field("VegetationNumMax", &Style::VegetationNumMax)
        .Field("MineralNumMin", &Style::MineralNumMin)
        .Field("MineralNumMax", &Style::MineralNumMax)
        .Field("CropsNumMin", &Style::CropsNumMin)
        .Field("CropsNumMax", &Style::CropsNumMax)
        .Field("MonsterNumMin", &Style::MonsterNumMin)
        .Field("MonsterNumMax", &Style::MonsterNumMax)
        .Field("TreasureChestTypeMin", &Style::TreasureChestTypeMin)
        .Field("TreasureChestTypeMax", &Style::TreasureChestTypeMax)
        .Field("TreasureChestNum", &Style::TreasureChestNum)
        .Field("AddonVegetationSpawns", &Style::AddonVegetationSpawns)
        .Field("AddonMineralSpawns", &Style::AddonMineralSpawns)
        .Field("AddonCropsSpawns", &Style::AddonCropsSpawns)
        .Field("AddonMonsterSpawns", &Style::AddonMonsterSpawns)
        .Field("AddonTreasureChestSpawns", &Style::AddonTreasureChestSpawns)
        .Field("SpecialSpawns", &Style::SpecialSpawns);

    using Setting = WG::IslandGeneratorSetting;
    // Gen, the pointer IslandDebug writes into the setting at run time, is not among the fields.
    // It names a live component, so it stays out of the asset's reflected data.
    tw::Class<Setting>("Skerrow.WorldGenerator.IslandGeneratorSetting")
        .Base<tw::DataAsset>()
        .Field("DisplayName", &Setting::DisplayName)
        .Field("IslandType", &Setting::IslandType)
        .Field("HightMap", &Setting::HightMap)
        .Field("Mesh", &Setting::Mesh)
        .Field("MeshDensity", &Setting::MeshDensity)
        .Field("ColliderDensity", &Setting::ColliderDensity)
        .Field("HightMapHalfSize", &Setting::HightMapHalfSize)
        .Field("Styles", &Setting::Styles)
        .Field("MainMaterial", &Setting::MainMaterial)
        .Field("VegetationSpawns", &Setting::VegetationSpawns)
        .Field("MineralSpawns", &Setting::MineralSpawns)
        .Field("CropsSpawns", &Setting::CropsSpawns)
        .Field("MonsterSpawns", &Setting::MonsterSpawns)
        .Field("TreasureChestSpawns", &Setting::TreasureChestSpawns)
        .Field("BGM", &Setting::BGM);

    tw::Class<WG::Island>("Skerrow.WorldGenerator.Island")
        .Base<InspectorContextMenu>()
        .Field("CSHightMapMesh", &WG::Island::CSHightMapMesh)
        .Field("Setting", &WG::Island::Setting)
        .Field("Seed", &WG::Island::Seed)
        .Field("LODPrefab", &WG::Island::LODPrefab);
    // Lists just the members IslandDebug adds; Setting, Seed and the rest belong to the Island
    // entry named as its base. The second C++ base, IIslandGenerator, is not declared here.
    tw::Class<WG::IslandDebug>("Skerrow.WorldGenerator.IslandDebug")
        .Base<WG::Island>()
        .Field("ForceSize", &WG::IslandDebug::ForceSize)
        .Field("HightMapDebug", &WG::IslandDebug::HightMapDebug)
        .Field("AutoRefresh", &WG::IslandDebug::AutoRefresh);
}

}  // namespace

// Has to run before these types are looked up by name, since nothing in this code registers itself
// at start-up.
void RegisterIslandGenTypes() {
    // The engine's types go first because entries further down refer to them: Island holds a
    // compute shader reference and IslandDebug a material reference.
    tw::RegisterResourceTypes();
    tw::RegisterRenderTypes();
    tw::RegisterPhysicsTypes();
    // Enumerators are listed by hand, so one added to EIslandType has no registered name until it
    // gets a line here.
    tw::Enum<EIslandType>("Game.Tidewend.EIslandType")
        .Value("Grassland", EIslandType::Grassland)
        .Value("DarkForest", EIslandType::DarkForest)
        .Value("Swamp", EIslandType::Swamp)
        .Value("SnowMountain", EIslandType::SnowMountain)
        .Value("Desert", EIslandType::Desert);
    // Has no fields of its own, but it is the base of both HightMapGeneratorDebug and Island, so
    // it is registered before either.
    tw::Class<InspectorContextMenu>("Game.Tidewend.InspectorContextMenu").Base<tw::Behaviour>();

    using Skerrow::HightMapSetting;
    // This type sits directly in Skerrow, not in Skerrow::WorldGenerator like the mesh setting
    // below, and its string follows suit.
    tw::Class<HightMapSetting>("Skerrow.HightMapSetting")
        .Field("Scale", &HightMapSetting::Scale)
        .Field("Octaves", &HightMapSetting::Octaves)
        .Field("Persistence", &HightMapSetting::Persistence)
        .Field("Lacunarity", &HightMapSetting::Lacunarity)
        .Field("HightOffset", &HightMapSetting::HightOffset)
        .Field("HightScale", &HightMapSetting::HightScale);

    namespace WG = Skerrow::WorldGenerator;
    tw::Enum<WG::EProcessType>("Skerrow.WorldGenerator.EProcessType")
        .Value("CPU", WG::EProcessType::CPU)
        .Value("GPU", WG::EProcessType::GPU);
    tw::Class<WG::HightMapGeneratorDebug>("Skerrow.WorldGenerator.HightMapGeneratorDebug")
        .Base<InspectorContextMenu>()
        .Field("Setting", &WG::HightMapGeneratorDebug::Setting)
        .Field("Size", &WG::HightMapGeneratorDebug::Size)
        .Field("Seed", &WG::HightMapGeneratorDebug::Seed)
        .Field("Offset", &WG::HightMapGeneratorDebug::Offset)
        .Field("Type", &WG::HightMapGeneratorDebug::Type)
        .Field("DebugMaterial", &WG::HightMapGeneratorDebug::DebugMaterial)
        .Field("AutoUpdate", &WG::HightMapGeneratorDebug::AutoUpdate)
        .Field("CSHightMap", &WG::HightMapGeneratorDebug::CSHightMap);
    tw::Class<WG::HightMapMeshSetting>("Skerrow.WorldGenerator.HightMapMeshSetting")
        .Field("Radius", &WG::HightMapMeshSetting::Radius)
        .Field("RadiusOutsideHight", &WG::HightMapMeshSetting::RadiusOutsideHight)
        .Field("HightMin", &WG::HightMapMeshSetting::HightMin)
        .Field("HightMax", &WG::HightMapMeshSetting::HightMax);
    // Comes last because Island names InspectorContextMenu as its base, which is registered above.
    RegisterIslandGeneratorTypes();
}

}  // namespace Game::Tidewend
