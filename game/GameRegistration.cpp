/*
 * Fills the reflection registry with the game's classes, one call per folder, and ends with the
 * asset that lists the prefabs. A folder may use classes of those called before it in its bases
 * and fields, so a new folder's call belongs after the ones it builds on. A folder can also
 * register what it needs itself, as the ads folder does with the hub, and a repeated registration
 * adds no fields.
 */
#include "game/GameRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/ads/AdsRegistration.h"
#include "game/building/BuildingRegistration.h"
#include "game/characters/CharacterShark.h"
#include "game/characters/CharactersRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/debug/DebugRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/inventory/InventoryRegistration.h"
#include "game/islandgen/IslandGenRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/loot/LootRegistration.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/perks/PerksRegistration.h"
#include "game/player/PlayerRegistration.h"
#include "game/pool/PoolRegistration.h"
#include "game/pool/PrefabMap.h"
#include "game/sound/SoundRegistration.h"
#include "game/stats/StatsRegistration.h"
#include "game/tools/ToolsRegistration.h"
#include "game/ui/UIRegistration.h"
#include "game/ui/widgets/UIItemSlotDrag.h"
#include "game/world/WorldRegistration.h"

namespace Game::Tidewend {

namespace {

// Registered last: a field's class must be known when the field is added, and a second
// registration of a class adds no fields.
void RegisterTemplatePool() {
    // The pool template is the base class of PrefabMap and has to be known before Base names it.
    Skerrow::RegisterGameObjectPoolBase<PrefabMap>("Game.Tidewend.PrefabMap");
    // The attribute ties the class to one asset path; moving the asset means changing the string
    // as well.
    tw::Class<PrefabMap>("Game.Tidewend.PrefabMap")
        .Base<Skerrow::TGameObjectPool<PrefabMap>>()
        .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::Runtime,
                                                  "Assets/Game/Tidewend/Resources/PrefabMap.asset")
        .Field("Prefabs", &PrefabMap::Prefabs)
        .Field("UIPrefabs", &PrefabMap::UIPrefabs)
        .Field("WorldChunkPrefab", &PrefabMap::WorldChunkPrefab)
        .Field("FloatingPrefabs", &PrefabMap::FloatingPrefabs)
        .Field("IslandPrefabs", &PrefabMap::IslandPrefabs)
        .Field("ItemSlotDragPrefab", &PrefabMap::ItemSlotDragPrefab)
        .Field("SharkPrefab", &PrefabMap::SharkPrefab);
}

}  // namespace

void RegisterGameTypes() {
    RegisterHubTypes();
    RegisterSoundTypes();
    RegisterStatsTypes();
    RegisterItemsTypes();
    RegisterDataTypes();
    RegisterIslandGenTypes();
    RegisterAdsTypes();
    RegisterLootTypes();
    RegisterInventoryTypes();
    RegisterDebugTypes();
    RegisterPoolTypes();
    RegisterCombatTypes();
    RegisterPlayerTypes();
    RegisterPerksTypes();
    RegisterObjectsTypes();
    RegisterCharactersTypes();
    RegisterWorldTypes();
    RegisterBuildingTypes();
    RegisterToolsTypes();
    // The game's own UI folder; the engine's call, tw::RegisterUiTypes, differs only in case and
    // namespace.
    RegisterUITypes();
    RegisterTemplatePool();
}

}  // namespace Game::Tidewend
