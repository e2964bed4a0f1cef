#include "game/pool/PoolRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/pool/FloatingPrefabData.h"
#include "game/pool/IslandPrefabData.h"

namespace Game::Tidewend {

void RegisterPoolTypes() {
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterItemsTypes();
    tw::Class<FloatingPrefabData>("Game.Tidewend.FloatingPrefabData")
        .Field("Probability", &FloatingPrefabData::Probability)
        .Field("Prefab", &FloatingPrefabData::Prefab)
        .Field("PrefabName", &FloatingPrefabData::PrefabName)
        .Field("GeneratorItems", &FloatingPrefabData::GeneratorItems)
        .Field("GeneratorItemMinCount", &FloatingPrefabData::GeneratorItemMinCount)
        .Field("GeneratorItemMaxCount", &FloatingPrefabData::GeneratorItemMaxCount);
    tw::Class<IslandPrefabData>("Game.Tidewend.IslandPrefabData")
        .Field("Probability", &IslandPrefabData::Probability)
        .Field("Prefab", &IslandPrefabData::Prefab);
}

}  // namespace Game::Tidewend
