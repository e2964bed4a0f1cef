#include "game/islandgen/IslandGenRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/ResourcesRegistration.h"
#include "game/islandgen/EIslandType.h"
#include "game/islandgen/IslandGeneratorSetting.h"

namespace Game::Tidewend {

void RegisterIslandGenTypes() {
    tw::RegisterResourceTypes();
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
}

}  // namespace Game::Tidewend
