/*
 * Describes the game's data types to the tw reflection layer: enums with their values, table rows,
 * setting records and the GameSetting singleton, each under a string name with its members listed
 * one by one. RegisterDataTypes is the way in. It runs the framework, sound, stats and items
 * registrations, installs the lookup that leads affix code to its table row, and then calls the
 * four local helpers, from the enums up to the settings class. The registered names are literals,
 * separate from the C++ identifiers, so renaming a member in code does not rename it here.
 */
#include "game/data/DataRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/data/GameSetting.h"
#include "game/data/SharkSetting.h"
#include "game/data/WeatherSettingV1.h"
#include "game/items/ItemsRegistration.h"
#include "game/sound/SoundRegistration.h"
#include "game/stats/DataFX.h"
#include "game/stats/FXBehavior.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

namespace {

// Pairs each name with the enumerator itself rather than a number, so the numeric values stay
// defined in the enum headers alone. A new enumerator needs its own Value line here to be
// registered by name.
void RegisterEnums() {
    tw::Enum<EItemType>("Game.Tidewend.EItemType")
        .Value("Material", EItemType::Material)
        .Value("Item", EItemType::Item)
        .Value("Food", EItemType::Food)
        .Value("Tool", EItemType::Tool)
        .Value("Building", EItemType::Building)
        .Value("Equip", EItemType::Equip);
    // DataItem::DropType uses this enum and starts at None.
    tw::Enum<EDropType>("Game.Tidewend.EDropType")
        .Value("None", EDropType::None)
        .Value("Monster", EDropType::Monster)
        .Value("TreasureChest", EDropType::TreasureChest)
        .Value("All", EDropType::All);
    // The names repeat the enumerators letter for letter. DataItemEquip::Pair uses this enum and
    // starts at None, so an equipment row with no pair filled in stays distinct from the eleven
    // real values.
    tw::Enum<EEquipPair>("Game.Tidewend.EEquipPair")
        .Value("None", EEquipPair::None)
        .Value("Toukui", EEquipPair::Toukui)
        .Value("Hujia", EEquipPair::Hujia)
        .Value("Hutui", EEquipPair::Hutui)
        .Value("Xiezi", EEquipPair::Xiezi)
        .Value("Hujian", EEquipPair::Hujian)
        .Value("Shoutao", EEquipPair::Shoutao)
        .Value("Yaodai", EEquipPair::Yaodai)
        .Value("Hubi", EEquipPair::Hubi)
        .Value("Jiezhi", EEquipPair::Jiezhi)
        .Value("Xianglian", EEquipPair::Xianglian)
        .Value("Wuqi", EEquipPair::Wuqi);
    // There is no None here: DataItemEquip::PropType starts at Fixed, so a row that leaves the
    // column out counts as Fixed.
    tw::Enum<EPropType>("Game.Tidewend.EPropType")
        .Value("Fixed", EPropType::Fixed)
        .Value("Dynamic", EPropType::Dynamic);
    // DataMonster::Type starts at None, which keeps an unfilled row apart from both Normal and
    // Elite.
    tw::Enum<EMonsterType>("Game.Tidewend.EMonsterType")
        .Value("None", EMonsterType::None)
        .Value("Normal", EMonsterType::Normal)
        .Value("Elite", EMonsterType::Elite);
    // No None value is registered for tasks. DataTask::Type starts at UnlockPerk, so a task row
    // whose type is never set reads as an UnlockPerk task.
    tw::Enum<ETaskType>("Game.Tidewend.ETaskType")
        .Value("UnlockPerk", ETaskType::UnlockPerk)
        .Value("IslandObjectRecv", ETaskType::IslandObjectRecv)
        .Value("IslandObjectRecvFood", ETaskType::IslandObjectRecvFood)
        .Value("ItemRecv", ETaskType::ItemRecv)
        .Value("FloatingRecv", ETaskType::FloatingRecv)
        .Value("Felling", ETaskType::Felling)
        .Value("Mining", ETaskType::Mining)
        .Value("CraftItem", ETaskType::CraftItem)
        .Value("CraftItemAnyOne", ETaskType::CraftItemAnyOne)
        .Value("CraftEquip", ETaskType::CraftEquip)
        .Value("CraftItemList", ETaskType::CraftItemList)
        .Value("UseItem", ETaskType::UseItem)
        .Value("EatFood", ETaskType::EatFood)
        .Value("KillMonster", ETaskType::KillMonster)
        .Value("OpenTreasureChest", ETaskType::OpenTreasureChest)
        .Value("EquipMax", ETaskType::EquipMax)
        .Value("BuildingShip", ETaskType::BuildingShip)
        .Value("LandingGrassland", ETaskType::LandingGrassland)
        .Value("LandingDarkForest", ETaskType::LandingDarkForest)
        .Value("LandingSwamp", ETaskType::LandingSwamp)
        .Value("LandingSnowMountain", ETaskType::LandingSnowMountain)
        .Value("LandingDesert", ETaskType::LandingDesert);
}

// Registers the table rows, then the attack shape made from some of them, then GameData with the
// tables. A new column takes two edits, the member in the row class and a Field line here. Members
// that are worked out or linked at run time are left out on purpose of the lists, since they do
// not come from a column.
void RegisterRows() {
    // Lists the fifteen data columns. The IGenerator base is not declared to the reflection layer,
    // so GetProbability is reached through C++ only, while the DropProbability value behind it is
    // registered like the other columns.
    tw::Class<DataItem>("Game.Tidewend.DataItem")
        .Field("Id", &DataItem::Id)
        .Field("Name", &DataItem::Name)
        .Field("Desc", &DataItem::Desc)
        .Field("Icon", &DataItem::Icon)
        .Field("Type", &DataItem::Type)
        .Field("StackMax", &DataItem::StackMax)
        .Field("CraftType", &DataItem::CraftType)
        .Field("BehaviorClass", &DataItem::BehaviorClass)
        .Field("BehaviorV1", &DataItem::BehaviorV1)
        .Field("BehaviorV2", &DataItem::BehaviorV2)
        .Field("BehaviorV3", &DataItem::BehaviorV3)
        .Field("DropPrefab", &DataItem::DropPrefab)
        .Field("DropType", &DataItem::DropType)
        .Field("DropProbability", &DataItem::DropProbability)
        .Field("Weight", &DataItem::Weight);
    // The eight Compose columns are the registered form of the ingredients. The list that Items()
    // builds from them is a private cache and stays out; because it is built once, the columns
    // have to be filled before the first call to Items(), or later values will not show in it.
    tw::Class<DataItemCraft>("Game.Tidewend.DataItemCraft")
        .Field("Id", &DataItemCraft::Id)
        .Field("Name", &DataItemCraft::Name)
        .Field("Compose0ItemId", &DataItemCraft::Compose0ItemId)
        .Field("Compose0ItemNum", &DataItemCraft::Compose0ItemNum)
        .Field("Compose1ItemId", &DataItemCraft::Compose1ItemId)
        .Field("Compose1ItemNum", &DataItemCraft::Compose1ItemNum)
        .Field("Compose2ItemId", &DataItemCraft::Compose2ItemId)
        .Field("Compose2ItemNum", &DataItemCraft::Compose2ItemNum)
        .Field("Compose3ItemId", &DataItemCraft::Compose3ItemId)
        .Field("Compose3ItemNum", &DataItemCraft::Compose3ItemNum)
        .Field("RequireBuildingItemId", &DataItemCraft::RequireBuildingItemId);
    // HitLayers is registered as the raw comma-separated string. The split list and the Item link
    // are left out: GetHitLayers makes the first on demand and initialisation sets the second. As
    // with recipes, HitLayers must be filled before the first split, since the result is kept.
    tw::Class<DataItemTool>("Game.Tidewend.DataItemTool")
        .Field("Id", &DataItemTool::Id)
        .Field("Name", &DataItemTool::Name)
        .Field("HoldItemPrefab", &DataItemTool::HoldItemPrefab)
        .Field("HoldItemUIPrefab", &DataItemTool::HoldItemUIPrefab)
        .Field("AttachBone", &DataItemTool::AttachBone)
        .Field("Anim_Use", &DataItemTool::Anim_Use)
        .Field("Anim_Switch", &DataItemTool::Anim_Switch)
        .Field("HitLayers", &DataItemTool::HitLayers)
        .Field("HitEffectPrefab", &DataItemTool::HitEffectPrefab)
        .Field("CD", &DataItemTool::CD)
        .Field("AttackShapePrefab", &DataItemTool::AttackShapePrefab)
        .Field("AttackScale", &DataItemTool::AttackScale)
        .Field("AttackDistance", &DataItemTool::AttackDistance)
        .Field("AttackLife", &DataItemTool::AttackLife);
    // The link to the item row of the same id is left out, as it is set at initialisation. FixedFX
    // is registered as a bare number, where 0 or less means no fixed affix.
    tw::Class<DataItemEquip>("Game.Tidewend.DataItemEquip")
        .Field("Id", &DataItemEquip::Id)
        .Field("Name", &DataItemEquip::Name)
        .Field("Lv", &DataItemEquip::Lv)
        .Field("PackSize", &DataItemEquip::PackSize)
        .Field("HP", &DataItemEquip::HP)
        .Field("Def", &DataItemEquip::Def)
        .Field("Atk", &DataItemEquip::Atk)
        .Field("Pair", &DataItemEquip::Pair)
        .Field("PropType", &DataItemEquip::PropType)
        .Field("FixedFX", &DataItemEquip::FixedFX);
    tw::Class<DataItemBuilding>("Game.Tidewend.DataItemBuilding")
        .Field("Id", &DataItemBuilding::Id)
        .Field("Name", &DataItemBuilding::Name)
        .Field("SpawnPrefab", &DataItemBuilding::SpawnPrefab);
    tw::Class<DataCraftType>("Game.Tidewend.DataCraftType")
        .Field("Icon", &DataCraftType::Icon)
        .Field("Name", &DataCraftType::Name)
        .Field("CraftType", &DataCraftType::CraftType);
    // The three AttackOffset columns exist on the monster row only. CreateSpawnAttackShape does
    // not pack them, so code that needs the offset has to keep hold of the row as well as the
    // shape.
    tw::Class<DataMonster>("Game.Tidewend.DataMonster")
        .Field("Id", &DataMonster::Id)
        .Field("Name", &DataMonster::Name)
        .Field("Type", &DataMonster::Type)
        .Field("Atk", &DataMonster::Atk)
        .Field("HP", &DataMonster::HP)
        .Field("Def", &DataMonster::Def)
        .Field("Prefab", &DataMonster::Prefab)
        .Field("AttackShapePrefab", &DataMonster::AttackShapePrefab)
        .Field("AttackScale", &DataMonster::AttackScale)
        .Field("AttackDistance", &DataMonster::AttackDistance)
        .Field("AttackLife", &DataMonster::AttackLife)
        .Field("AttackOffsetX", &DataMonster::AttackOffsetX)
        .Field("AttackOffsetY", &DataMonster::AttackOffsetY)
        .Field("AttackOffsetZ", &DataMonster::AttackOffsetZ);
    // A shop row has no id of its own; the order of the rows in the table is the order in which
    // the shop lists them.
    tw::Class<DataShop>("Game.Tidewend.DataShop")
        .Field("ItemId", &DataShop::ItemId)
        .Field("ItemNum", &DataShop::ItemNum);
    // P0 to P9 carry neutral names because their meaning depends on the row's Type. Changing the
    // type of a task therefore changes how its ten parameters have to be read.
    tw::Class<DataTask>("Game.Tidewend.DataTask")
        .Field("Id", &DataTask::Id)
        .Field("Desc", &DataTask::Desc)
        .Field("Group", &DataTask::Group)
        .Field("ReqGroupCompleted", &DataTask::ReqGroupCompleted)
        .Field("Type", &DataTask::Type)
        .Field("ItemId", &DataTask::ItemId)
        .Field("Count", &DataTask::Count)
        .Field("P0", &DataTask::P0)
        .Field("P1", &DataTask::P1)
        .Field("P2", &DataTask::P2)
        .Field("P3", &DataTask::P3)
        .Field("P4", &DataTask::P4)
        .Field("P5", &DataTask::P5)
        .Field("P6", &DataTask::P6)
        .Field("P7", &DataTask::P7)
        .Field("P8", &DataTask::P8)
        .Field("P9", &DataTask::P9);
    // This row has neither Id nor Name; Level is the column that tells one row from another.
    tw::Class<DataPlayerLevel>("Game.Tidewend.DataPlayerLevel")
        .Field("Level", &DataPlayerLevel::Level)
        .Field("NextLevelExp", &DataPlayerLevel::NextLevelExp)
        .Field("PerkNum", &DataPlayerLevel::PerkNum);
    // Perks have eleven parameters, P0 to P10, one more than tasks. Type is a plain integer group
    // number here, unlike the Type columns of items, monsters and tasks, so no enum is registered
    // for it.
    tw::Class<DataPlayerPerk>("Game.Tidewend.DataPlayerPerk")
        .Field("Id", &DataPlayerPerk::Id)
        .Field("Type", &DataPlayerPerk::Type)
        .Field("Name", &DataPlayerPerk::Name)
        .Field("Desc", &DataPlayerPerk::Desc)
        .Field("Icon", &DataPlayerPerk::Icon)
        .Field("OnlyAD", &DataPlayerPerk::OnlyAD)
        .Field("ReqPerkId", &DataPlayerPerk::ReqPerkId)
        .Field("ReqPerkNum", &DataPlayerPerk::ReqPerkNum)
        .Field("ReqLv", &DataPlayerPerk::ReqLv)
        .Field("UseNum", &DataPlayerPerk::UseNum)
        .Field("BehaviorClass", &DataPlayerPerk::BehaviorClass)
        .Field("P0", &DataPlayerPerk::P0)
        .Field("P1", &DataPlayerPerk::P1)
        .Field("P2", &DataPlayerPerk::P2)
        .Field("P3", &DataPlayerPerk::P3)
        .Field("P4", &DataPlayerPerk::P4)
        .Field("P5", &DataPlayerPerk::P5)
        .Field("P6", &DataPlayerPerk::P6)
        .Field("P7", &DataPlayerPerk::P7)
        .Field("P8", &DataPlayerPerk::P8)
        .Field("P9", &DataPlayerPerk::P9)
        .Field("P10", &DataPlayerPerk::P10);
    // Not a table row but the value that tools and monsters build with CreateSpawnAttackShape. Its
    // field names are shorter than the columns they are filled from: AttackShapePrefab becomes
    // Prefab, AttackScale becomes Scale, and so on.
    tw::Class<SpawnAttackShape>("Game.Tidewend.SpawnAttackShape")
        .Field("Prefab", &SpawnAttackShape::Prefab)
        .Field("Scale", &SpawnAttackShape::Scale)
        .Field("Distance", &SpawnAttackShape::Distance)
        .Field("Life", &SpawnAttackShape::Life);

    // Twelve tables and TableFolder. The affix lookup installed in RegisterDataTypes goes through
    // this object, which GameSetting holds as DataTable, so a new table needs its member in
    // GameData and a line here.
    tw::Class<GameData>("Game.Tidewend.GameData")
        .Field("ItemTable", &GameData::ItemTable)
        .Field("CraftTable", &GameData::CraftTable)
        .Field("ToolTable", &GameData::ToolTable)
        .Field("EquipTable", &GameData::EquipTable)
        .Field("BuildingTable", &GameData::BuildingTable)
        .Field("CraftTypeTable", &GameData::CraftTypeTable)
        .Field("FXTable", &GameData::FXTable)
        .Field("MonsterTable", &GameData::MonsterTable)
        .Field("ShopTable", &GameData::ShopTable)
        .Field("TaskTable", &GameData::TaskTable)
        .Field("PlayerLevelTable", &GameData::PlayerLevelTable)
        .Field("PlayerPerkTable", &GameData::PlayerPerkTable)
        .Field("TableFolder", &GameData::TableFolder);
}

// Registers the small records that group related settings. They come before GameSetting, which has
// fields such as WorldChunk, Floating, Island, Weather and Sfx, so the parts are described before
// the class that gathers them.
void RegisterRecords() {
    tw::Class<WorldChunkSetting>("Game.Tidewend.WorldChunkSetting")
        .Field("FreezeTime", &WorldChunkSetting::FreezeTime)
        .Field("Size", &WorldChunkSetting::Size);
    tw::Class<FloatingSetting>("Game.Tidewend.FloatingSetting")
        .Field("MinCount", &FloatingSetting::MinCount)
        .Field("MaxCount", &FloatingSetting::MaxCount)
        .Field("MinDistance", &FloatingSetting::MinDistance)
        .Field("MaxDistance", &FloatingSetting::MaxDistance);
    tw::Class<IslandSetting>("Game.Tidewend.IslandSetting")
        .Field("OffsetDistanceMin", &IslandSetting::OffsetDistanceMin)
        .Field("OffsetDistanceMax", &IslandSetting::OffsetDistanceMax)
        .Field("OffsetAngleMax", &IslandSetting::OffsetAngleMax)
        .Field("DestroyDistance", &IslandSetting::DestroyDistance)
        .Field("NextSpawnTimeMin", &IslandSetting::NextSpawnTimeMin)
        .Field("NextSpawnTimeMax", &IslandSetting::NextSpawnTimeMax)
        .Field("ForwardChunkNumMin", &IslandSetting::ForwardChunkNumMin)
        .Field("ForwardChunkNumMax", &IslandSetting::ForwardChunkNumMax);
    tw::Class<PhysicsPickSetting>("Game.Tidewend.PhysicsPickSetting")
        .Field("Layers", &PhysicsPickSetting::Layers)
        .Field("Range", &PhysicsPickSetting::Range)
        .Field("BufferSize", &PhysicsPickSetting::BufferSize);
    tw::Class<PoleRecvItemSetting>("Game.Tidewend.PoleRecvItemSetting")
        .Field("RecvItems", &PoleRecvItemSetting::RecvItems)
        .Field("RecvItemSpaceMinTime", &PoleRecvItemSetting::RecvItemSpaceMinTime)
        .Field("RecvItemSpaceMaxTime", &PoleRecvItemSetting::RecvItemSpaceMaxTime)
        .Field("RecvItemMinTime", &PoleRecvItemSetting::RecvItemMinTime)
        .Field("RecvItemMaxTime", &PoleRecvItemSetting::RecvItemMaxTime)
        .Field("HookTipTimeScale", &PoleRecvItemSetting::HookTipTimeScale)
        .Field("HookTipMoveScale", &PoleRecvItemSetting::HookTipMoveScale);
    tw::Class<EquipPackSetting>("Game.Tidewend.EquipPackSetting")
        .Field("Pair", &EquipPackSetting::Pair)
        .Field("Icon", &EquipPackSetting::Icon)
        .Field("Name", &EquipPackSetting::Name);
    tw::Class<FXGenNum>("Game.Tidewend.FXGenNum")
        .Field("LvBegin", &FXGenNum::LvBegin)
        .Field("LvEnd", &FXGenNum::LvEnd)
        .Field("FXNumMin", &FXGenNum::FXNumMin)
        .Field("FXNumMax", &FXGenNum::FXNumMax);
    // Each pair feeds one random draw: EquipCount passes EquipMin and EquipMax to
    // tw::Random::Range, and MaterialCount does the same with the material pair.
    tw::Class<DropSetting>("Game.Tidewend.DropSetting")
        .Field("EquipMin", &DropSetting::EquipMin)
        .Field("EquipMax", &DropSetting::EquipMax)
        .Field("MaterialMin", &DropSetting::MaterialMin)
        .Field("MaterialMax", &DropSetting::MaterialMax);

    tw::Class<SharkSetting>("Game.Tidewend.SharkSetting")
        .Field("AttackBuildingRange", &SharkSetting::AttackBuildingRange)
        .Field("AttackPlayerSleepTime", &SharkSetting::AttackPlayerSleepTime)
        .Field("MonsterId", &SharkSetting::MonsterId);

    using SeaWave = WeatherSettingV1::SeaWave;
    using Fog = WeatherSettingV1::Fog;
    // The "+" joins a nested type to its outer class, in the style of .NET type names, where a dot
    // would read as one more namespace level. The spelling "Hight" is part of the registered field
    // names, so correcting it in C++ alone would leave the two sides spelled differently.
    tw::Class<SeaWave>("Game.Tidewend.WeatherSettingV1+SeaWave")
        .Field("Probability", &SeaWave::Probability)
        .Field("HightMin", &SeaWave::HightMin)
        .Field("HightMax", &SeaWave::HightMax);
    tw::Class<Fog>("Game.Tidewend.WeatherSettingV1+Fog")
        .Field("Probability", &Fog::Probability)
        .Field("DensityMin", &Fog::DensityMin)
        .Field("DensityMax", &Fog::DensityMax);
    // Registered after its two nested types, so SeaWave and Fog are already described when the
    // wave and fog arrays are listed.
    tw::Class<WeatherSettingV1>("Game.Tidewend.WeatherSettingV1")
        .Field("RainPrefab", &WeatherSettingV1::RainPrefab)
        .Field("RainSpaceTime", &WeatherSettingV1::RainSpaceTime)
        .Field("RainKeepTime", &WeatherSettingV1::RainKeepTime)
        .Field("SeaWaveHightArray", &WeatherSettingV1::SeaWaveHightArray)
        .Field("SeaWaveKeepTime", &WeatherSettingV1::SeaWaveKeepTime)
        .Field("SeaWaveSafeEdge", &WeatherSettingV1::SeaWaveSafeEdge)
        .Field("SeaWaveLerpSpeed", &WeatherSettingV1::SeaWaveLerpSpeed)
        .Field("InIslandFogArray", &WeatherSettingV1::InIslandFogArray)
        .Field("InSeaFogArray", &WeatherSettingV1::InSeaFogArray)
        .Field("FogKeepTime", &WeatherSettingV1::FogKeepTime)
        .Field("FogLerpSpeed", &WeatherSettingV1::FogLerpSpeed)
        .Field("FogNormalDensity", &WeatherSettingV1::FogNormalDensity);

    // Passing flags means stating all of them: kPublic has to be repeated next to kPolymorphic,
    // because kPolymorphic alone would not carry the public bit.
    constexpr uint32_t kEntry = tw::kPublic | tw::kPolymorphic;
    // All twenty-four sound entries take kEntry. A new entry needs the flag as well, or it will be
    // registered differently from its neighbours without any compile error.
    tw::Class<SfxSetting>("Game.Tidewend.SfxSetting")
        .Field("BtnClick", &SfxSetting::BtnClick, kEntry)
        .Field("BuildRaft", &SfxSetting::BuildRaft, kEntry)
        .Field("MeleeUse", &SfxSetting::MeleeUse, kEntry)
        .Field("Hit", &SfxSetting::Hit, kEntry)
        .Field("HitTree", &SfxSetting::HitTree, kEntry)
        .Field("HitMine", &SfxSetting::HitMine, kEntry)
        .Field("LevelUp", &SfxSetting::LevelUp, kEntry)
        .Field("OpenChest", &SfxSetting::OpenChest, kEntry)
        .Field("WoodBreak", &SfxSetting::WoodBreak, kEntry)
        .Field("StoneBreak", &SfxSetting::StoneBreak, kEntry)
        .Field("MonsterDied", &SfxSetting::MonsterDied, kEntry)
        .Field("ItemMove", &SfxSetting::ItemMove, kEntry)
        .Field("ItemDrop", &SfxSetting::ItemDrop, kEntry)
        .Field("ItemHoldChanged", &SfxSetting::ItemHoldChanged, kEntry)
        .Field("ItemPickup", &SfxSetting::ItemPickup, kEntry)
        .Field("HookDrop", &SfxSetting::HookDrop, kEntry)
        .Field("HookDropEnd", &SfxSetting::HookDropEnd, kEntry)
        .Field("HookHoldItem", &SfxSetting::HookHoldItem, kEntry)
        .Field("HookPut", &SfxSetting::HookPut, kEntry)
        .Field("OarUse", &SfxSetting::OarUse, kEntry)
        .Field("PoleDrop", &SfxSetting::PoleDrop, kEntry)
        .Field("PoleDropEnd", &SfxSetting::PoleDropEnd, kEntry)
        .Field("PoleRecv", &SfxSetting::PoleRecv, kEntry)
        .Field("Eating", &SfxSetting::Eating, kEntry);
}

// Describes the settings singleton in two steps, first its base and then the class itself with its
// attribute, two static layer names and instance fields. A new setting needs a Field line in this
// chain to be registered.
void RegisterGameSetting() {
    using S = GameSetting;
    // The same flag pair as kEntry in RegisterRecords, used here for just two fields,
    // PlayerDefaultProperties and BuildingDefaultProperties; the others are listed without flags.
    constexpr uint32_t kPoly = tw::kPublic | tw::kPolymorphic;
    // Comes first because the class chain below names TSingletonSetting<S> as its base.
    Skerrow::RegisterSettingBase<S>("Game.Tidewend.GameSetting");
    // The attribute marks this as a Runtime setting and gives its asset path as a literal, so
    // moving the asset means changing the path here too. The two layer names are constants of the
    // class rather than data of an instance: each getter builds a fresh std::string from the
    // constant, and no setter is given.
    tw::Class<S>("Game.Tidewend.GameSetting")
        .Base<Skerrow::TSingletonSetting<S>>()
        .Attr<Skerrow::SingletonSettingAttribute>(
            Skerrow::SingletonSettingType::Runtime,
            "Assets/Game/Tidewend/Resources/GameSetting.asset")
        .StaticProperty<std::string>("kBuildingLayerName",
                                     [] { return std::string(S::kBuildingLayerName); })
        .StaticProperty<std::string>("kIslandLayerName",
                                     [] { return std::string(S::kIslandLayerName); })
        .Field("DataTable", &S::DataTable)
        .Field("WorldChunk", &S::WorldChunk)
        .Field("Floating", &S::Floating)
        .Field("Island", &S::Island)
        .Field("OneIslandTypeSpawnMax", &S::OneIslandTypeSpawnMax)
        .Field("ItemSpawnOffset", &S::ItemSpawnOffset)
        .Field("ItemSpawnLifeTime", &S::ItemSpawnLifeTime)
        .Field("ItemSpawnLifeDistance", &S::ItemSpawnLifeDistance)
        .Field("IslandSpawnLifeDistance", &S::IslandSpawnLifeDistance)
        .Field("PlayerMoveSpeedBase", &S::PlayerMoveSpeedBase)
        .Field("PlayerLookSpeed", &S::PlayerLookSpeed)
        .Field("PlayerLookUpRange", &S::PlayerLookUpRange)
        .Field("PlayerUseOarShipMoveSpeed", &S::PlayerUseOarShipMoveSpeed)
        .Field("PlayerOutShipMoveSpeedRate", &S::PlayerOutShipMoveSpeedRate)
        .Field("PlayerInShipMoveSpeedRate", &S::PlayerInShipMoveSpeedRate)
        .Field("PlayerPick", &S::PlayerPick)
        .Field("PlayerPickHUDLayers", &S::PlayerPickHUDLayers)
        .Field("PlayerPickHUDDistance", &S::PlayerPickHUDDistance)
        .Field("PlayerDefaultProperties", &S::PlayerDefaultProperties, kPoly)
        .Field("PlayerAimDistance", &S::PlayerAimDistance)
        .Field("QuickDefaultSize", &S::QuickDefaultSize)
        .Field("EquipPairs", &S::EquipPairs)
        .Field("PoleRecvItems", &S::PoleRecvItems)
        .Field("HealthEnergyEmptyHurtRate", &S::HealthEnergyEmptyHurtRate)
        .Field("HealthEnergyEmptyHurtSeconds", &S::HealthEnergyEmptyHurtSeconds)
        .Field("ThirstyHurtValue", &S::ThirstyHurtValue)
        .Field("ThirstyHurtSeconds", &S::ThirstyHurtSeconds)
        .Field("HungerHurtValue", &S::HungerHurtValue)
        .Field("HungerHurtSeconds", &S::HungerHurtSeconds)
        .Field("AllowShipControlPlayerLevel", &S::AllowShipControlPlayerLevel)
        .Field("LockItemList", &S::LockItemList)
        .Field("AutoUnlockCraftItems", &S::AutoUnlockCraftItems)
        .Field("ShoujiwangRate", &S::ShoujiwangRate)
        .Field("FishingRate", &S::FishingRate)
        .Field("FellingRate", &S::FellingRate)
        .Field("MiningRate", &S::MiningRate)
        .Field("HuntingRate", &S::HuntingRate)
        .Field("PerkBackHome_UseDistance", &S::PerkBackHome_UseDistance)
        .Field("SharkMoveSpeedBase", &S::SharkMoveSpeedBase)
        .Field("MonsterMoveSpeedBase", &S::MonsterMoveSpeedBase)
        .Field("MonsterDiedToDestroyTime", &S::MonsterDiedToDestroyTime)
        .Field("AIMinTargetDistance", &S::AIMinTargetDistance)
        .Field("CharacterSpawnHightAlignOffset", &S::CharacterSpawnHightAlignOffset)
        .Field("CharacterSpawnHightAlignLayers", &S::CharacterSpawnHightAlignLayers)
        .Field("CharacterSpawnHightAlignDistance", &S::CharacterSpawnHightAlignDistance)
        .Field("MonsterEliteRate", &S::MonsterEliteRate)
        .Field("MonsterNormalLvRateMin", &S::MonsterNormalLvRateMin)
        .Field("MonsterNormalLvRateMax", &S::MonsterNormalLvRateMax)
        .Field("MonsterEliteLvRateMin", &S::MonsterEliteLvRateMin)
        .Field("MonsterEliteLvRateMax", &S::MonsterEliteLvRateMax)
        .Field("FXNumGen", &S::FXNumGen)
        .Field("Shark", &S::Shark)
        .Field("BuildingGridMapSize", &S::BuildingGridMapSize)
        .Field("BuildingCraftType", &S::BuildingCraftType)
        .Field("BuildingDefaultProperties", &S::BuildingDefaultProperties, kPoly)
        .Field("IBBuildingDataToolId", &S::IBBuildingDataToolId)
        .Field("BuildingAnchorItemId", &S::BuildingAnchorItemId)
        .Field("DropMonster", &S::DropMonster)
        .Field("DropTreasureChest", &S::DropTreasureChest)
        .Field("DropFXNumGen", &S::DropFXNumGen)
        .Field("AttackShapeScale", &S::AttackShapeScale)
        .Field("Weather", &S::Weather)
        .Field("TaskDefaultUnlockGroup", &S::TaskDefaultUnlockGroup)
        .Field("TaskSequenceGroup", &S::TaskSequenceGroup)
        .Field("TaskUpdateDelay", &S::TaskUpdateDelay)
        .Field("PE_RecvFloating", &S::PE_RecvFloating)
        .Field("PE_Mining", &S::PE_Mining)
        .Field("PE_RecvIslandObject", &S::PE_RecvIslandObject)
        .Field("PE_AtkMonster", &S::PE_AtkMonster)
        .Field("PE_UsePole", &S::PE_UsePole)
        .Field("PE_UseHook", &S::PE_UseHook)
        .Field("PE_UseOar", &S::PE_UseOar)
        .Field("Sfx", &S::Sfx)
        .Field("GameTipList", &S::GameTipList)
        .Field("GameTipKeepTime", &S::GameTipKeepTime)
        .Field("GameTipSpaceTime", &S::GameTipSpaceTime)
        .Field("GameTipEncounterIsland", &S::GameTipEncounterIsland)
        .Field("HighFrequencyDistance", &S::HighFrequencyDistance)
        .Field("TickFloatPrefab", &S::TickFloatPrefab)
        .Field("TickSeaWaveUpdateMaterial", &S::TickSeaWaveUpdateMaterial)
        .Field("TickDefault", &S::TickDefault)
        .Field("TickBGMStateCheck", &S::TickBGMStateCheck)
        .Field("SaveVersion", &S::SaveVersion);
}

}  // namespace

// Runs the registrations this module builds on before its own. The affix lookup is only stored at
// this point; it does its work later, when an affix asks for a row.
void RegisterDataTypes() {
    // Comes before RegisterGameSetting, which relies on the framework's singleton base and setting
    // attribute.
    Skerrow::RegisterFrameworkCoreTypes();
    // The sound entries, stat records and items that the settings and rows hold.
    RegisterSoundTypes();
    RegisterStatsTypes();
    RegisterItemsTypes();
    // Affixes find their rows in the settings' tables, made on first use as before.
    FXBehavior::SetRowLookup([](int32_t nId) -> DataFX* {
        // Asked for inside the lambda, so the settings are fetched at lookup time and not during
        // registration, when GameSetting itself has yet to be registered a few lines below. Moving
        // this call out of the lambda would break that order. The lambda captures nothing, so it
        // holds no pointer that could go stale between lookups.
        GameSetting* setting = GameSetting::Instance();
        // Either step can come up empty: no settings instance, or an instance whose DataTable is
        // unset. Both end as a null tables pointer. The raw pointer is borrowed for this one call,
        // and ownership stays with the settings.
        GameData* tables = setting ? setting->DataTable.get() : nullptr;
        // With no tables the answer is null, so code that uses the lookup has to be ready for a
        // missing row.
        return tables ? tables->GetDataFXFromId(nId) : nullptr;
    });
    // From here the order runs from parts to whole: enums, then the rows with columns of those
    // enum types, then the setting records, and last the settings class that brings tables and
    // records together. Keep a new type ahead of the types that contain it.
    RegisterEnums();
    RegisterRows();
    RegisterRecords();
    RegisterGameSetting();
}

}  // namespace Game::Tidewend
