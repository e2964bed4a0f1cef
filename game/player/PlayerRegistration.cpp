/*
 * Describes the player module, its saved progress records, the skill ids and the perk behaviour
 * base to the reflection system. RegisterPlayerTypes is the single entry point: it runs the
 * registrations of the other game areas first, then the progress records, then the module whose
 * fields hold them. The two helpers in the unnamed namespace split the player's own part into
 * plain records and the module itself. What is left out of a field list matters as much as what is
 * in it, since run-time links and lookups are rebuilt by code instead.
 */
#include "game/player/PlayerRegistration.h"

#include <string>

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/ads/AdsRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/debug/DebugRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/inventory/InventoryRegistration.h"
#include "game/islandgen/IslandGenRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/loot/LootRegistration.h"
#include "game/player/ESkillID.h"
#include "game/player/MPlayer.h"
#include "game/player/PlayerPerkBehavior.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

namespace {

// Only the list is registered. SearchData is derived from it by StoreMap::Initialize, so listing
// both would describe the same entries twice. The class name is put together from the entry's
// name: ItemStat gives "Game.Tidewend.StoreMap`1[Game.Tidewend.TaskStatData+ItemStat]".
template <class T>
void RegisterStoreMap(const std::string& rItemName) {
    tw::Class<StoreMap<T>>("Game.Tidewend.StoreMap`1[" + rItemName + "]")
        .Field("StoreData", &StoreMap<T>::StoreData);
}

void RegisterProgressRecords() {
    tw::Class<PlayerPerkState>("Game.Tidewend.PlayerPerkState")
        .Field("PerkId", &PlayerPerkState::PerkId)
        .Field("UseNum", &PlayerPerkState::UseNum);

    // Id is described once on the base, and the two entry types add only their own Num. StoreMap
    // relies on that Id as its key.
    tw::Class<StoreMapItem>("Game.Tidewend.StoreMapItem").Field("Id", &StoreMapItem::Id);
    tw::Class<ItemStat>("Game.Tidewend.TaskStatData+ItemStat")
        .Base<StoreMapItem>()
        .Field("Num", &ItemStat::Num);
    tw::Class<KillMonsterStat>("Game.Tidewend.TaskStatData+KillMonsterStat")
        .Base<StoreMapItem>()
        .Field("Num", &KillMonsterStat::Num);
    // One registration for each instantiation is enough: the ten ItemStat maps of TaskStatData
    // share the first, and KillMstStat uses the second.
    RegisterStoreMap<ItemStat>("Game.Tidewend.TaskStatData+ItemStat");
    RegisterStoreMap<KillMonsterStat>("Game.Tidewend.TaskStatData+KillMonsterStat");

    using S = TaskStatData;
    // The list covers the eleven maps and the eight plain counters. The owner and hub link is not
    // among them; TaskStatData::Initialize sets it for the running game. A counter added to the
    // class needs a line here as well, or reflection does not know of it.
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

    // StatData is not listed, so a state built from these two fields alone has no counters to read
    // until that pointer is set; GetTaskStatNum gives 0 for counter tasks until then.
    tw::Class<TaskState>("Game.Tidewend.TaskState")
        .Field("Id", &TaskState::Id)
        .Field("RecvReward", &TaskState::RecvReward);
}

void RegisterPlayerModule() {
    tw::Enum<EQualityType>("Game.Tidewend.EQualityType")
        .Value("Low", EQualityType::Low)
        .Value("Medium", EQualityType::Medium)
        .Value("High", EQualityType::High);

    // Combines public with non-serialized for the five fields that belong to the running game
    // only: QuickBuildingItem, Health, Weight, Properties and TaskCanRecv. Fields without this
    // argument take the default flags.
    constexpr uint32_t kRunTime = tw::kPublic | tw::kNonSerialized;
    // The module base is registered ahead of MPlayer, which names it as its base just below.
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

}  // namespace

void RegisterPlayerTypes() {
    Skerrow::RegisterFrameworkCoreTypes();
    RegisterHubTypes();
    RegisterStatsTypes();
    RegisterItemsTypes();
    RegisterDataTypes();
    RegisterIslandGenTypes();
    RegisterAdsTypes();
    RegisterLootTypes();
    RegisterInventoryTypes();
    RegisterDebugTypes();
    RegisterCombatTypes();
    // The records go before the module because MPlayer's TaskStatData, PlayerPerkList and similar
    // fields are built from them.
    RegisterProgressRecords();
    RegisterPlayerModule();
    // The perk base after this enum is marked abstract because DoUse is pure virtual: an instance
    // can only come from a subclass.
    tw::Enum<ESkillID>("Game.Tidewend.ESkillID")
        .Value("Fishing", ESkillID::Fishing)
        .Value("Felling", ESkillID::Felling)
        .Value("Mining", ESkillID::Mining)
        .Value("Hunting", ESkillID::Hunting)
        .Value("Collecting", ESkillID::Collecting);
    // Perk rows name the subclasses by full name in BehaviorClass.
    tw::Class<PlayerPerkBehavior>("Game.Tidewend.PlayerPerkBehavior")
        .Base<tw::Reflected>()
        .Abstract();
}

}  // namespace Game::Tidewend
