#include "game/objects/ObjectsRegistration.h"

#include "engine/physics/PhysicsRegistration.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/RenderRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/objects/EffectBurst.h"
#include "game/objects/EffectPrefab.h"
#include "game/objects/EffectTemplates.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/FloatingTemplates.h"
#include "game/objects/GeneratorItemContainerPrefab.h"
#include "game/objects/IGeneratorPrefab.h"
#include "game/objects/IItemContainer.h"
#include "game/objects/IPickableObject.h"
#include "game/objects/ItemPrefab.h"
#include "game/objects/PickablePrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/pool/PoolRegistration.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

void RegisterObjectsTypes() {
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterHubTypes();
    RegisterStatsTypes();
    RegisterItemsTypes();
    RegisterPoolTypes();
    RegisterCombatTypes();
    tw::RegisterRenderTypes();
    tw::RegisterPhysicsTypes();
    tw::Class<IItemContainer>("Game.Tidewend.IItemContainer")
        .Interface()
        .Implements<Skerrow::IGameObjectPrefabInstance>()
        .Implements<Skerrow::IGenerateObject>();
    tw::Class<IPickableObject>("Game.Tidewend.IPickableObject")
        .Interface()
        .Implements<IItemContainer>();
    tw::Class<IGeneratorPrefab>("Game.Tidewend.IGeneratorPrefab")
        .Interface()
        .Implements<Skerrow::IGameObjectPrefabInstance>()
        .Implements<Skerrow::IGenerateObject>();
    tw::Class<PickablePrefab>("Game.Tidewend.PickablePrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IPickableObject>()
        .Field("ItemList", &PickablePrefab::ItemList)
        .Field("AllowFromPool", &PickablePrefab::AllowFromPool);
    tw::Class<FloatingPrefab>("Game.Tidewend.FloatingPrefab")
        .Base<PickablePrefab>()
        .Field("Water", &FloatingPrefab::Water, tw::kPublic | tw::kNonSerialized)
        .Field("ApplyRipple", &FloatingPrefab::ApplyRipple, tw::kPublic | tw::kNonSerialized);
    tw::Class<ItemPrefab>("Game.Tidewend.ItemPrefab")
        .Base<PickablePrefab>()
        .Field("ApplyRipple", &ItemPrefab::ApplyRipple, tw::kPublic | tw::kNonSerialized)
        .Field("Gravity", &ItemPrefab::Gravity)
        .Field("WaterForce", &ItemPrefab::WaterForce)
        .Field("WaterForceDistance", &ItemPrefab::WaterForceDistance)
        .Field("WaterDamping", &ItemPrefab::WaterDamping)
        .Field("WaterBalanceForceFraction", &ItemPrefab::WaterBalanceForceFraction)
        .Field("WaterLevelOffset", &ItemPrefab::WaterLevelOffset);
    tw::Class<WorldChunkPrefab>("Game.Tidewend.WorldChunkPrefab")
        .Base<Skerrow::TGameObjectContainerPrefab>()
        .Field("Water", &WorldChunkPrefab::Water, tw::kPublic | tw::kNonSerialized);
    tw::Class<GeneratorItemContainerPrefab>("Game.Tidewend.GeneratorItemContainerPrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IGeneratorPrefab>()
        .Abstract()
        .Field("Probability", &GeneratorItemContainerPrefab::Probability);
    tw::Class<EffectPrefab>("Game.Tidewend.EffectPrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("LiveTime", &EffectPrefab::LiveTime);
    tw::Class<EffectBurst>("Game.Tidewend.EffectBurst")
        .Base<tw::Behaviour>()
        .Field("Spread", &EffectBurst::Spread);
    RegisterEffectTemplates();
    RegisterFloatingTemplates();
}

}  // namespace Game::Tidewend
