#include "game/player/PlayerRegistration.h"

#include <string>

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/building/BuildingRegistration.h"
#include "game/building/TidewendGlobalDebugger.h"
#include "game/characters/CharacterShark.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/inventory/InventoryRegistration.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/objects/GeneratorItemContainerPrefab.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"
#include "game/ui/widgets/UIItemSlotDrag.h"
#include "game/world/IslandPrefab.h"
#include "game/world/WorldRegistration.h"

namespace Game::Tidewend {

namespace {

template <class T>
void RegisterStoreMap(const std::string& rItemName) {
    tw::Class<StoreMap<T>>("Game.Tidewend.StoreMap`1[" + rItemName + "]")
        .Field("StoreData", &StoreMap<T>::StoreData);
}

void RegisterProgressRecords() {
    tw::Class<PlayerPerkState>("Game.Tidewend.PlayerPerkState")
        .Field("PerkId", &PlayerPerkState::PerkId)
        .Field("UseNum", &PlayerPerkState::UseNum);

    tw::Class<StoreMapItem>("Game.Tidewend.StoreMapItem").Field("Id", &StoreMapItem::Id);
    tw::Class<ItemStat>("Game.Tidewend.TaskStatData+ItemStat")
        .Base<StoreMapItem>()
        .Field("Num", &ItemStat::Num);
    tw::Class<KillMonsterStat>("Game.Tidewend.TaskStatData+KillMonsterStat")
        .Base<StoreMapItem>()
        .Field("Num", &KillMonsterStat::Num);
    RegisterStoreMap<ItemStat>("Game.Tidewend.TaskStatData+ItemStat");
    RegisterStoreMap<KillMonsterStat>("Game.Tidewend.TaskStatData+KillMonsterStat");

    using S = TaskStatData;
    tw::Class<S>("Game.Tidewend.TaskStatData")
        .Field("IslandObjectRecvStat", &S::IslandObjectRecvStat)
        .Field("IslandObjectRecvFoodStat", &S::IslandObjectRecvFoodStat)
        .Field("ItemRecvStat", &S::ItemRecvStat)
        .Field("FloatingStat", &S::FloatingStat)
        .Field("FellingStat", &S::FellingStat)
        .Field("MiningStat", &S::MiningStat)
        .Field("CraftItemStat", &S::CraftItemStat)
        .Field("CraftEquipStat", &S::CraftEquipStat)
        .Field("ItemUseStat", &S::ItemUseStat)
        .Field("EatFoodStat", &S::EatFoodStat)
        .Field("KillMstStat", &S::KillMstStat)
        .Field("OpenTreasureChestNum", &S::OpenTreasureChestNum)
        .Field("EquipMaxNum", &S::EquipMaxNum)
        .Field("BuildingNum", &S::BuildingNum)
        .Field("LandingGrasslandNum", &S::LandingGrasslandNum)
        .Field("LandingDarkForestNum", &S::LandingDarkForestNum)
        .Field("LandingSwampNum", &S::LandingSwampNum)
        .Field("LandingSnowMountainNum", &S::LandingSnowMountainNum)
        .Field("LandingDesertNum", &S::LandingDesertNum);

    tw::Class<TaskState>("Game.Tidewend.TaskState")
        .Field("Id", &TaskState::Id)
        .Field("RecvReward", &TaskState::RecvReward);
}

void RegisterPlayerModule() {
    tw::Enum<EQualityType>("Game.Tidewend.EQualityType")
        .Value("Low", EQualityType::Low)
        .Value("Medium", EQualityType::Medium)
        .Value("High", EQualityType::High);

    constexpr uint32_t kRunTime = tw::kPublic | tw::kNonSerialized;
    tw::Class<TidewendGlobalDebugger>("Game.Tidewend.TidewendGlobalDebugger").Base<tw::Behaviour>();
    Skerrow::RegisterModuleBase<MPlayer>("Game.Tidewend.MPlayer");
    tw::Class<MPlayer>("Game.Tidewend.MPlayer")
        .Base<Skerrow::TModule<MPlayer>>()
        .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::RuntimeInstance,
                                                  "Assets/Game/Tidewend/Resources/MPlayer.asset")
        .Field("UnlockItems", &MPlayer::UnlockItems)
        .Field("UnlockCraftItems", &MPlayer::UnlockCraftItems)
        .Field("SelectBuildingItem", &MPlayer::SelectBuildingItem)
        .Field("QuickBuildingItem", &MPlayer::QuickBuildingItem, kRunTime)
        .Field("Health", &MPlayer::Health, kRunTime)
        .Field("Weight", &MPlayer::Weight, kRunTime)
        .Field("Properties", &MPlayer::Properties, kRunTime)
        .Field("DropItem", &MPlayer::DropItem)
        .Field("GuideStep", &MPlayer::GuideStep)
        .Field("GuideFirstCraft", &MPlayer::GuideFirstCraft)
        .Field("FirstRunGame", &MPlayer::FirstRunGame)
        .Field("Quality", &MPlayer::Quality)
        .Field("EquipSlotList", &MPlayer::EquipSlotList)
        .Field("PocketSlotList", &MPlayer::PocketSlotList)
        .Field("QuickSlotList", &MPlayer::QuickSlotList)
        .Field("PlayerLevelStore", &MPlayer::PlayerLevelStore)
        .Field("PlayerExpStore", &MPlayer::PlayerExpStore)
        .Field("PlayerPerkStore", &MPlayer::PlayerPerkStore)
        .Field("PlayerPerkList", &MPlayer::PlayerPerkList)
        .Field("PlayerPerkProp", &MPlayer::PlayerPerkProp)
        .Field("SkillList", &MPlayer::SkillList)
        .Field("TaskStatData", &MPlayer::TaskStatData)
        .Field("TaskCompletedGroup", &MPlayer::TaskCompletedGroup)
        .Field("TaskStateList", &MPlayer::TaskStateList)
        .Field("TaskCanRecv", &MPlayer::TaskCanRecv, kRunTime);
}

void RegisterTemplatePool() {
    // The kinds of template the pool hands out by type; their folders add their own
    // members on top.
    tw::Class<IslandPrefab>("Game.Tidewend.IslandPrefab").Base<Skerrow::GameObjectPrefab>();
    tw::Class<WorldChunkPrefab>("Game.Tidewend.WorldChunkPrefab")
        .Base<Skerrow::TGameObjectContainerPrefab>();
    tw::Class<CharacterShark>("Game.Tidewend.CharacterShark").Base<Skerrow::GameObjectPrefab>();
    tw::Class<UIItemSlotDrag>("Game.Tidewend.UIItemSlotDrag").Base<Skerrow::GameObjectPrefab>();
    tw::Class<GeneratorItemContainerPrefab>("Game.Tidewend.GeneratorItemContainerPrefab")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IGeneratorPrefab>()
        .Abstract()
        .Field("Probability", &GeneratorItemContainerPrefab::Probability);

    tw::Class<FloatingPrefabData>("Game.Tidewend.FloatingPrefabData")
        .Field("Probability", &FloatingPrefabData::Probability)
        .Field("Prefab", &FloatingPrefabData::Prefab)
        .Field("GeneratorItems", &FloatingPrefabData::GeneratorItems)
        .Field("GeneratorItemMinCount", &FloatingPrefabData::GeneratorItemMinCount)
        .Field("GeneratorItemMaxCount", &FloatingPrefabData::GeneratorItemMaxCount);
    tw::Class<IslandPrefabData>("Game.Tidewend.IslandPrefabData")
        .Field("Probability", &IslandPrefabData::Probability)
        .Field("Prefab", &IslandPrefabData::Prefab);

    Skerrow::RegisterGameObjectPoolBase<PrefabMap>("Game.Tidewend.PrefabMap");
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

void RegisterPlayerTypes() {
    Skerrow::RegisterFrameworkCoreTypes();
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterGameEventTypes();
    RegisterGameSettingTypes();
    RegisterItemTypes();
    RegisterWorldObjectTypes();
    RegisterProgressRecords();
    RegisterPlayerModule();
    RegisterTemplatePool();
    // The modules the player's set-up makes and reads.
    RegisterBuildingTypes();
    RegisterWorldTypes();
}

}  // namespace Game::Tidewend
