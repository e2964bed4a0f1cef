#include "game/islandgen/IslandGenRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/ResourcesRegistration.h"
#include "game/islandgen/EIslandType.h"
#include "game/islandgen/EProcessType.h"
#include "game/islandgen/HightMapGeneratorDebug.h"
#include "game/islandgen/HightMapMeshSetting.h"
#include "game/islandgen/HightMapSetting.h"
#include "game/islandgen/InspectorContextMenu.h"
#include "game/islandgen/IslandGeneratorSetting.h"

namespace Game::Tidewend {

void RegisterIslandGenTypes() {
    tw::RegisterResourceTypes();
    tw::RegisterRenderTypes();
    tw::Enum<EIslandType>("Game.Tidewend.EIslandType")
        .Value("Grassland", EIslandType::Grassland)
        .Value("DarkForest", EIslandType::DarkForest)
        .Value("Swamp", EIslandType::Swamp)
        .Value("SnowMountain", EIslandType::SnowMountain)
        .Value("Desert", EIslandType::Desert);
    tw::Class<IslandGeneratorSetting>("Game.Tidewend.IslandGeneratorSetting")
        .Base<tw::DataAsset>()
        .Field("DisplayName", &IslandGeneratorSetting::DisplayName)
        .Field("IslandType", &IslandGeneratorSetting::IslandType);
    tw::Class<InspectorContextMenu>("Game.Tidewend.InspectorContextMenu").Base<tw::Behaviour>();

    using Skerrow::HightMapSetting;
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
}

}  // namespace Game::Tidewend
