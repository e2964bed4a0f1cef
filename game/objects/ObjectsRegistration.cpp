/*
 * Describes the world-object classes to the engine's reflection by string name, with their bases,
 * interfaces and fields. One function does it in three stages: the types of other modules, then
 * the interfaces and classes for world objects, then the templates. In the middle stage a type
 * comes after those of its bases and interfaces that are registered here, so IItemContainer
 * precedes IPickableObject, which precedes PickablePrefab and its derived classes. A new class
 * belongs in that order, ahead of the template calls.
 */
#include "game/objects/ObjectsRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/WaterSurface.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/loot/IItemSpawn.h"
#include "game/loot/LootRegistration.h"
#include "game/objects/ChestTemplates.h"
#include "game/objects/CropsPrefab.h"
#include "game/objects/DropItemTemplates.h"
#include "game/objects/EffectBurst.h"
#include "game/objects/EffectPrefab.h"
#include "game/objects/EffectTemplates.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/FloatingTemplates.h"
#include "game/objects/GeneratorItemContainerPrefab.h"
#include "game/objects/GeneratorPrefab.h"
#include "game/objects/IGeneratorPrefab.h"
#include "game/objects/IHUD.h"
#include "game/objects/IItemContainer.h"
#include "game/objects/IPickableObject.h"
#include "game/objects/ITreasureChest.h"
#include "game/objects/IslandObjectPrefab.h"
#include "game/objects/IslandObjectTemplates.h"
#include "game/objects/ItemContainerPrefab.h"
#include "game/objects/ItemPrefab.h"
#include "game/objects/PickHUDComponent.h"
#include "game/objects/PickablePrefab.h"
#include "game/objects/ResourceObjectTemplates.h"
#include "game/objects/TreasureChestPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/pool/PoolRegistration.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

void RegisterObjectsTypes() {
    // Other modules go first because the builders below name bases, interfaces and field types
    // that this function does not register itself, such as Skerrow::GameObjectPrefab.
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterHubTypes();
    RegisterStatsTypes();
    RegisterItemsTypes();
    RegisterPoolTypes();
    RegisterCombatTypes();
    RegisterLootTypes();
    tw::RegisterAnimTypes();
    tw::RegisterRenderTypes();
    tw::RegisterPhysicsTypes();
    tw::Class<IItemContainer>("Game.Tidewend.IItemContainer")
        .Interface()
        .Implements<Skerrow::IGameObjectPrefabInstance>()
        .Implements<Skerrow::IGenerateObject>();
    // The prefab-instance and generate-object interfaces are reached through IItemContainer, so
    // neither is repeated here or on the classes that implement IPickableObject.
    tw::Class<IPickableObject>("Game.Tidewend.IPickableObject")
        .Interface()
        .Implements<IItemContainer>();
    tw::Class<IGeneratorPrefab>("Game.Tidewend.IGeneratorPrefab")
        .Interface()
        .Implements<Skerrow::IGameObjectPrefabInstance>()
        .Implements<Skerrow::IGenerateObject>();
    tw::Class<IHUD>("Game.Tidewend.IHUD")
        .Interface()
        .Implements<Skerrow::IGameObjectPrefabInstance>();
    // The string is the name reflection knows, not the member's own: Name is exposed as
    // DisplayName. Renaming the member leaves lookups by string intact, while changing the string
    // does not.
    tw::Class<PickHUDComponent>("Game.Tidewend.PickHUDComponent")
        .Base<tw::Behaviour>()
        .Field("PickHUDName", &PickHUDComponent::PickHUDName)
        .Field("DisplayName", &PickHUDComponent::Name)
        .Field("OnAction", &PickHUDComponent::OnAction);
    tw::Class<PickablePrefab>("Game.Tidewend.PickablePrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IPickableObject>()
        .Field("ItemList", &PickablePrefab::ItemList)
        .Field("AllowFromPool", &PickablePrefab::AllowFromPool);
    // Water and ApplyRipple are flagged non-serialized, so they are visible to reflection but hold
    // run-time state that is not stored with the object's data.
    tw::Class<FloatingPrefab>("Game.Tidewend.FloatingPrefab")
        .Base<PickablePrefab>()
        .Field("Water", &FloatingPrefab::Water, tw::kPublic | tw::kNonSerialized)
        .Field("ApplyRipple", &FloatingPrefab::ApplyRipple, tw::kPublic | tw::kNonSerialized);
    // The five Water settings listed here are the ones Update packs into Buoyancy::Settings, so
    // serialized values for them change how the item floats. The water surface itself has no
    // entry, since OnSpawn takes it from the current world.
    tw::Class<ItemPrefab>("Game.Tidewend.ItemPrefab")
        .Base<PickablePrefab>()
        .Field("ApplyRipple", &ItemPrefab::ApplyRipple, tw::kPublic | tw::kNonSerialized)
        .Field("Gravity", &ItemPrefab::Gravity)
        .Field("WaterForce", &ItemPrefab::WaterForce)
        .Field("WaterForceDistance", &ItemPrefab::WaterForceDistance)
        .Field("WaterDamping", &ItemPrefab::WaterDamping)
        .Field("WaterBalanceForceFraction", &ItemPrefab::WaterBalanceForceFraction)
        .Field("WaterLevelOffset", &ItemPrefab::WaterLevelOffset);
    tw::Class<CropsPrefab>("Game.Tidewend.CropsPrefab")
        .Base<PickablePrefab>()
        .Field("ItemSpawn", &CropsPrefab::ItemSpawn);
    // Implements IItemContainer but not IPickableObject, which keeps it apart from the
    // PickablePrefab family although both hold an ItemList.
    tw::Class<ItemContainerPrefab>("Game.Tidewend.ItemContainerPrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IItemContainer>()
        .Field("ItemList", &ItemContainerPrefab::ItemList);
    // ItemList is already listed on the base. The buoyancy settings carry the same names as those
    // of ItemPrefab but are listed again, because the two classes share no base that has them.
    tw::Class<IslandObjectPrefab>("Game.Tidewend.IslandObjectPrefab")
        .Base<ItemContainerPrefab>()
        .Field("DestructionEffectPrefab", &IslandObjectPrefab::DestructionEffectPrefab)
        .Field("OwnerPair", &IslandObjectPrefab::OwnerPair)
        .Field("MinHealth", &IslandObjectPrefab::MinHealth)
        .Field("MaxHealth", &IslandObjectPrefab::MaxHealth)
        .Field("ShakeCurve", &IslandObjectPrefab::ShakeCurve)
        .Field("ShakeScale", &IslandObjectPrefab::ShakeScale)
        .Field("ShakeTimeLength", &IslandObjectPrefab::ShakeTimeLength)
        .Field("ItemSpawn", &IslandObjectPrefab::ItemSpawn)
        .Field("Water", &IslandObjectPrefab::Water, tw::kPublic | tw::kNonSerialized)
        .Field("WaterForce", &IslandObjectPrefab::WaterForce)
        .Field("WaterForceDistance", &IslandObjectPrefab::WaterForceDistance)
        .Field("WaterDamping", &IslandObjectPrefab::WaterDamping)
        .Field("WaterBalanceForceFraction", &IslandObjectPrefab::WaterBalanceForceFraction)
        .Field("WaterLevelOffset", &IslandObjectPrefab::WaterLevelOffset);
    // A chest is pickable without deriving from PickablePrefab, so it lists its own ItemList and
    // pool flag. That flag is registered as AllocFromPool, while the member, and the entry on
    // PickablePrefab, is AllowFromPool; a lookup by string has to use the spelling of the class it
    // addresses.
    tw::Class<TreasureChestPrefab>("Game.Tidewend.TreasureChestPrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IPickableObject>()
        .Field("Lock", &TreasureChestPrefab::Lock)
        .Field("OnRecv", &TreasureChestPrefab::OnRecv)
        .Field("RecvToDiedTime", &TreasureChestPrefab::RecvToDiedTime)
        .Field("AllocFromPool", &TreasureChestPrefab::AllowFromPool)
        .Field("RecvEffectPrefab", &TreasureChestPrefab::RecvEffectPrefab)
        .Field("ItemList", &TreasureChestPrefab::ItemList);
    tw::Class<GeneratorPrefab>("Game.Tidewend.GeneratorPrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("ActiveMinCount", &GeneratorPrefab::ActiveMinCount)
        .Field("ActiveMaxCount", &GeneratorPrefab::ActiveMaxCount);
    tw::Class<WorldChunkPrefab>("Game.Tidewend.WorldChunkPrefab")
        .Base<Skerrow::TGameObjectContainerPrefab>()
        .Field("Water", &WorldChunkPrefab::Water, tw::kPublic | tw::kNonSerialized);
    // Marked abstract, so it serves as a base that gives concrete generators Probability and the
    // IGeneratorPrefab interface, and is not meant to be created by itself.
    tw::Class<GeneratorItemContainerPrefab>("Game.Tidewend.GeneratorItemContainerPrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IGeneratorPrefab>()
        .Abstract()
        .Field("Probability", &GeneratorItemContainerPrefab::Probability);
    tw::Class<EffectPrefab>("Game.Tidewend.EffectPrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("LiveTime", &EffectPrefab::LiveTime);
    // Unlike EffectPrefab this is a plain Behaviour, a component to attach to an object rather
    // than a prefab root.
    tw::Class<EffectBurst>("Game.Tidewend.EffectBurst")
        .Base<tw::Behaviour>()
        .Field("Spread", &EffectBurst::Spread);
    // Templates come last, when every class above is already known to reflection. The island call
    // alone covers twelve names, nine breakable objects and three crops.
    RegisterEffectTemplates();
    RegisterDropItemTemplates();
    RegisterChestTemplates();
    RegisterFloatingTemplates();
    RegisterIslandObjectTemplates();
    RegisterResourceObjectTemplates();
}

}  // namespace Game::Tidewend
