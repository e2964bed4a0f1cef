/*
 * Turns the tuning asset into usable settings and answers questions about it. Loading reads the
 * CSV tables, creates absent records, replaces unusable values and limits the floating distance,
 * in that order, since each step relies on the ones before. GameData then builds its links over
 * the finished rows. Afterwards the getters look up rows through small caches, search the
 * equipment slots and draw random level rates and affix counts.
 */
#include "game/data/GameSetting.h"

#include "engine/core/Format.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/FXGenNumExtesnion.h"
#include "game/data/TableLoader.h"

namespace Game::Tidewend {

namespace {

// Makes an authored record the asset left out, with its construction values.
template <class T>
void CreateIfMissing(std::shared_ptr<T>& rRecord, const char* name) {
    if (rRecord)
        return;
    tw::Log::Warning(tw::Format("GameSetting 缺少 {0}，使用默认值", name));
    rRecord = std::make_shared<T>();
}

template <class T>
void ReplaceIfNotPositive(T& rValue, T fallback, const char* name) {
    // The bound is zero in the value's own type: 0 and -5 are replaced, 1 stays.
    if (rValue > T{})
        return;
    tw::Log::Error(tw::Format("GameSetting.PlayerDefaultProperties.{0} 配置无效({1})，已改为 {2}",
                              name, rValue, fallback));
    rValue = fallback;
}

const EquipPackSetting* FindEquipPair(const std::vector<EquipPackSetting>& rPairs, int32_t nPair) {
    for (const EquipPackSetting& pair : rPairs) {
        if (static_cast<int32_t>(pair.Pair) == nPair)
            return &pair;
    }
    return nullptr;
}

}  // namespace

GameSetting::GameSetting() : PlayerPick(std::make_shared<PhysicsPickSetting>()) {}

void GameSetting::Initialize() {
    // Must come before the tables are initialised, as DataTable->Initialize stores pointers to
    // rows that reading a CSV file would replace.
    LoadAuthoredData();
    SingletonSetting::Initialize();
    if (DataTable)
        DataTable->Initialize();
    // A tool row cached by an earlier call may belong to rows that loading has since replaced.
    mIBBuildingDataTool = nullptr;
}

void GameSetting::LoadAuthoredData() {
    // Read first, so that the checks below judge the rows that will really be used.
    if (DataTable && !DataTable->TableFolder.empty())
        TableLoader::LoadTables(*DataTable, DataTable->TableFolder);
    CreateMissingRecords();
    // Dereferences WorldChunk and PlayerDefaultProperties without a null test, so the missing
    // records have to exist by now.
    CheckAuthoredValues();
    if (DataTable)
        DataTable->CheckAuthoredValues();
    OnValidate();
}

void GameSetting::CreateMissingRecords() {
    CreateIfMissing(WorldChunk, "WorldChunk");
    CreateIfMissing(Floating, "Floating");
    CreateIfMissing(Island, "Island");
    // Only a newly made record is filled here. The three constants go in after Default(), which
    // would otherwise set those fields back to 0.
    if (!PlayerDefaultProperties) {
        CreateIfMissing(PlayerDefaultProperties, "PlayerDefaultProperties");
        PlayerDefaultProperties->Default();
        PlayerDefaultProperties->HP = kFallbackPlayerHP;
        PlayerDefaultProperties->PackSize = kFallbackPackSize;
        PlayerDefaultProperties->StorageSize = kFallbackStorageSize;
    }
    CreateIfMissing(PoleRecvItems, "PoleRecvItems");
    CreateIfMissing(Shark, "Shark");
    if (!BuildingDefaultProperties) {
        CreateIfMissing(BuildingDefaultProperties, "BuildingDefaultProperties");
        BuildingDefaultProperties->Default();
    }
    CreateIfMissing(DropMonster, "DropMonster");
    CreateIfMissing(DropTreasureChest, "DropTreasureChest");
    CreateIfMissing(Weather, "Weather");
}

void GameSetting::CheckAuthoredValues() {
    // Chunk positions divide by the size.
    if (WorldChunk->Size <= 0) {
        tw::Log::Error(tw::Format("GameSetting.WorldChunk.Size 配置无效({0})，已改为 {1}",
                                  WorldChunk->Size, WorldChunkSetting::kDefaultSize));
        WorldChunk->Size = WorldChunkSetting::kDefaultSize;
    }
    // Without these the player cannot carry, store or live.
    PropertiesPlayer defaults;
    // Supplies the fallback for Weight only; the other three values use the constants, because
    // their defaults are 0.
    defaults.Default();
    PropertiesPlayer& player = *PlayerDefaultProperties;
    ReplaceIfNotPositive(player.Weight, defaults.Weight, "Weight");
    ReplaceIfNotPositive(player.PackSize, kFallbackPackSize, "PackSize");
    ReplaceIfNotPositive(player.StorageSize, kFallbackStorageSize, "StorageSize");
    ReplaceIfNotPositive(player.HP, kFallbackPlayerHP, "HP");
}

void GameSetting::OnValidate() {
    if (!WorldChunk || !Floating)
        return;
    // Integer division rounds down: Size 101 gives 50, so a MaxDistance of 100 becomes 50 and one
    // of 40 is kept.
    const int32_t half = WorldChunk->Size / 2;
    if (Floating->MaxDistance >= static_cast<float>(half))
        Floating->MaxDistance = static_cast<float>(half);
}

DataItemTool* GameSetting::GetIBBuildingDataTool() {
    if (mIBBuildingDataTool == nullptr && DataTable)
        mIBBuildingDataTool = DataTable->GetDataItemToolFromItemId(IBBuildingDataToolId);
    return mIBBuildingDataTool;
}

DataItem* GameSetting::RefDataItem(DataItem*& rItem, int32_t nItemId) {
    if (!DataTable) {
        rItem = nullptr;
        return nullptr;
    }
    // Comparing ids lets one cache pointer follow a changing nItemId. The row is read through
    // rItem, so it must still exist.
    if (rItem != nullptr && rItem->Id == nItemId)
        return rItem;
    rItem = DataTable->GetDataItemFromItemId(nItemId);
    return rItem;
}

DataItemBuilding* GameSetting::RefDataItemBuilding(DataItemBuilding*& rItem, int32_t nItemId) {
    if (!DataTable) {
        rItem = nullptr;
        return nullptr;
    }
    if (rItem != nullptr && rItem->Id == nItemId)
        return rItem;
    rItem = DataTable->GetDataItemBuildingFromItemId(nItemId);
    return rItem;
}

int GameSetting::PlayerPickHUDMask() const {
    int mask = 0;
    for (const std::string& name : PlayerPickHUDLayers) {
        const int layer = tw::LayerMask::NameToLayer(name);
        // Each layer number becomes one bit: layers 3 and 5 give 8 | 32 = 40. Shifting an unsigned
        // 1 keeps layer 31 well defined.
        if (layer >= 0)
            mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

const std::string* GameSetting::GetEquipPairIcon(int32_t nPair) const {
    const EquipPackSetting* pair = FindEquipPair(EquipPairs, nPair);
    return pair ? &pair->Icon : nullptr;
}

const std::string* GameSetting::GetEquipPairName(int32_t nPair) const {
    const EquipPackSetting* pair = FindEquipPair(EquipPairs, nPair);
    return pair ? &pair->Name : nullptr;
}

int32_t GameSetting::MonsterFXNum(int32_t nLv) const {
    // A level outside every band gets 1 affix.
    return FXGenNumExtesnion::GenFXNum(FXNumGen, nLv, 1);
}

int32_t GameSetting::DropFXNum(int32_t nLv) const {
    return FXGenNumExtesnion::GenFXNum(DropFXNumGen, nLv, 1);
}

float GameSetting::MonsterNormalLvRate() const {
    return tw::Random::Range(MonsterNormalLvRateMin, MonsterNormalLvRateMax);
}

float GameSetting::MonsterEliteLvRate() const {
    return tw::Random::Range(MonsterEliteLvRateMin, MonsterEliteLvRateMax);
}

void GameSetting::NormalizeDistance(float& rDistance) const {
    if (!WorldChunk)
        return;
    // Halves as integers, like OnValidate, so both limits agree: Size 101 turns a distance of 60
    // into 50.
    const float half = static_cast<float>(WorldChunk->Size / 2);
    if (rDistance > half)
        rDistance = half;
}

GameData* GameSetting::Tables() {
    GameSetting* setting = Instance();
    // Callers get null both without an instance and without tables, so one test covers both.
    return setting ? setting->DataTable.get() : nullptr;
}

}  // namespace Game::Tidewend
