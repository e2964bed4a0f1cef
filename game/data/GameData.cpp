/*
 * Answers lookups over the data tables and builds the state derived from them. Initialize links
 * categories, tools and equipment to their item rows, gathers the normal monsters and the
 * buildings that recipes require, sorts the levels and groups the perks. Lookups by id then go
 * through one map per table and hand out row pointers. Those pointers aim into the table vectors,
 * so once rows move or are replaced, the maps, lists and links must be cleared or rebuilt. The
 * check functions report configuration errors in the same tables through the log.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/data/GameSetting.h"

namespace Game::Tidewend {

namespace {

constexpr auto kById = [](const auto& row) { return row.Id; };

// Logs every key that an earlier row of the table already has.
template <class Row, class KeyOf>
void ReportRepeatedKeys(const std::vector<Row>& rTable, const char* tableName, const char* keyName,
                        KeyOf keyOf) {
    std::unordered_set<int32_t> seen;
    for (const Row& row : rTable) {
        const int32_t key = keyOf(row);
        // insert reports false for a key already in the set, so keys 5, 7, 5, 5 log 5 twice and
        // the first row stays silent.
        if (!seen.insert(key).second) {
            tw::Log::Error(
                tw::Format("数据表 {0} 的 {1} 重复：{2}，只使用第一行", tableName, keyName, key));
        }
    }
}

// The building craft type of the settings; none when the settings cannot be had.
std::optional<int32_t> SettingBuildingCraftType() {
    if (GameSetting* setting = GameSetting::Instance())
        return setting->BuildingCraftType;
    // An empty optional keeps missing settings apart from a real type number, so callers have
    // nothing to compare against by mistake.
    return std::nullopt;
}

}  // namespace

// Maps, lists and caches keep their member defaults here, as their pointers would lead into
// rOther's rows. Initialize has to run on the copy to build them for its own rows.
GameData::GameData(const GameData& rOther)
    : ItemTable(rOther.ItemTable),
      CraftTable(rOther.CraftTable),
      ToolTable(rOther.ToolTable),
      EquipTable(rOther.EquipTable),
      BuildingTable(rOther.BuildingTable),
      CraftTypeTable(rOther.CraftTypeTable),
      FXTable(rOther.FXTable),
      MonsterTable(rOther.MonsterTable),
      ShopTable(rOther.ShopTable),
      TaskTable(rOther.TaskTable),
      PlayerLevelTable(rOther.PlayerLevelTable),
      PlayerPerkTable(rOther.PlayerPerkTable),
      TableFolder(rOther.TableFolder) {}

GameData& GameData::operator=(const GameData& rOther) {
    // Without this test, assigning an object to itself would throw away derived state that still
    // fits its tables.
    if (this == &rOther)
        return *this;
    ItemTable = rOther.ItemTable;
    CraftTable = rOther.CraftTable;
    ToolTable = rOther.ToolTable;
    EquipTable = rOther.EquipTable;
    BuildingTable = rOther.BuildingTable;
    CraftTypeTable = rOther.CraftTypeTable;
    FXTable = rOther.FXTable;
    MonsterTable = rOther.MonsterTable;
    ShopTable = rOther.ShopTable;
    TaskTable = rOther.TaskTable;
    PlayerLevelTable = rOther.PlayerLevelTable;
    PlayerPerkTable = rOther.PlayerPerkTable;
    TableFolder = rOther.TableFolder;
    // The assignments above replaced the rows that the old maps and lists point at, so all of that
    // goes too. Initialize has to follow before the lists are useful again.
    ResetRunTimeState();
    return *this;
}

// Empties what is derived from the tables and leaves the tables alone. A new map, list or cached
// row pointer must be added here, or it would outlive the rows it points at after an assignment.
void GameData::ResetRunTimeState() {
    mItemTableMap.Clear();
    mCraftTableMap.Clear();
    mToolTableMap.Clear();
    mEquipTableMap.Clear();
    mBuildingTableMap.Clear();
    mCanCraftItemBuildingMap.clear();
    mFXTableMap.Clear();
    mMonsterTableMap.Clear();
    mTaskTableMap.Clear();
    mMonsterNormalTable.clear();
    mCraftItemTypeList.reset();
    mBuildingCraftType = nullptr;
    mPlayerLevelMap.Clear();
    mPlayerPerkMap.Clear();
    mPlayerPerkReqSplieList.clear();
}

DataItem* GameData::GetDataItemFromItemId(int32_t nItemId) {
    return mItemTableMap.Find(ItemTable, nItemId, kById);
}

DataItemCraft* GameData::GetDataItemCraftFromItemId(int32_t nItemId) {
    return mCraftTableMap.Find(CraftTable, nItemId, kById);
}

DataItemTool* GameData::GetDataItemToolFromItemId(int32_t nItemId) {
    return mToolTableMap.Find(ToolTable, nItemId, kById);
}

DataItemEquip* GameData::GetDataItemEquipFromItemId(int32_t nItemId) {
    return mEquipTableMap.Find(EquipTable, nItemId, kById);
}

DataItemBuilding* GameData::GetDataItemBuildingFromItemId(int32_t nItemId) {
    return mBuildingTableMap.Find(BuildingTable, nItemId, kById);
}

DataFX* GameData::GetDataFXFromId(int32_t nFXId) {
    return mFXTableMap.Find(FXTable, nFXId, kById);
}

DataMonster* GameData::GetDataMonsterFromId(int32_t nMonsterId) {
    return mMonsterTableMap.Find(MonsterTable, nMonsterId, kById);
}

DataTask* GameData::GetDataTaskFromId(int32_t nTaskId) {
    return mTaskTableMap.Find(TaskTable, nTaskId, kById);
}

DataPlayerLevel* GameData::GetDataPlayerLevel(int32_t nLevel) {
    return mPlayerLevelMap.Find(PlayerLevelTable, nLevel,
                                [](const DataPlayerLevel& row) { return row.Level; });
}

DataPlayerPerk* GameData::GetDataPlayerPerk(int32_t nPerkId) {
    return mPlayerPerkMap.Find(PlayerPerkTable, nPerkId, kById);
}

DataTask* GameData::GetDataTaskFromIdRef(int32_t nTaskId, DataTask*& rRet) {
    // Reads the id through the cached pointer, so the caller's row must still exist. A failed
    // lookup stores null in rRet, which makes the next call search again.
    if (rRet != nullptr && rRet->Id == nTaskId)
        return rRet;
    rRet = GetDataTaskFromId(nTaskId);
    return rRet;
}

DataCraftType* GameData::GetDataCraftTypeFromCraftType(int32_t nCraftType) {
    for (DataCraftType& type : CraftTypeTable) {
        if (type.CraftType == nCraftType)
            return &type;
    }
    return nullptr;
}

std::vector<DataFX*> GameData::GetDataFXFromRequireLv(int32_t nLv, int32_t nFXMask) {
    std::vector<DataFX*> result;
    for (DataFX& fx : FXTable) {
        // One shared bit is enough: Target 3 matches mask 2, while mask 0 matches nothing. The
        // level bound is inclusive, so an affix requiring level 10 is offered at level 10.
        if ((static_cast<int32_t>(fx.Target) & nFXMask) != 0 && fx.RequireLv <= nLv)
            result.push_back(&fx);
    }
    return result;
}

std::vector<DataItem*> GameData::GetItemListFromCraftType(int32_t nCraftType) {
    std::vector<DataItem*> result;
    for (DataItem& item : ItemTable) {
        if (item.CraftType == nCraftType)
            result.push_back(&item);
    }
    return result;
}

// The set is filled by Initialize; before that the answer is false for every id.
bool GameData::IsCanCraftItemBuilding(int32_t nBuildingId) const {
    return mCanCraftItemBuildingMap.contains(nBuildingId);
}

const std::vector<DataCraftType*>& GameData::CraftItemTypeList() {
    // The optional tells a list not built yet from one that came out empty, so an empty result is
    // kept as well. With building type 1, categories 1, 2 and 3 give 2 and 3.
    if (!mCraftItemTypeList) {
        const std::optional<int32_t> building = SettingBuildingCraftType();
        std::vector<DataCraftType*> list;
        for (DataCraftType& type : CraftTypeTable) {
            if (!building || type.CraftType != *building)
                list.push_back(&type);
        }
        mCraftItemTypeList = std::move(list);
    }
    return *mCraftItemTypeList;
}

DataCraftType* GameData::BuildingCraftType() {
    if (mBuildingCraftType == nullptr) {
        if (const std::optional<int32_t> building = SettingBuildingCraftType())
            mBuildingCraftType = GetDataCraftTypeFromCraftType(*building);
    }
    return mBuildingCraftType;
}

DataMonster* GameData::RandomMonsterNormal() {
    // An empty list has no valid index, so the draw must not be reached. With three monsters the
    // draw yields 0, 1 or 2, as the upper bound is excluded.
    if (mMonsterNormalTable.empty())
        return nullptr;
    const int count = static_cast<int>(mMonsterNormalTable.size());
    return mMonsterNormalTable[static_cast<size_t>(tw::Random::Range(0, count))];
}

// Expects the tables to hold their final rows, because the pointers stored here dangle once a
// vector reallocates. It can run again: links are overwritten and lists are emptied before they
// are refilled.
void GameData::Initialize() {
    for (DataCraftType& type : CraftTypeTable)
        type.ItemList = GetItemListFromCraftType(type.CraftType);

    // Tool and equipment rows share their id with a row of ItemTable. Item becomes null when that
    // row does not exist.
    for (DataItemTool& tool : ToolTable)
        tool.Item = GetDataItemFromItemId(tool.Id);
    for (DataItemEquip& equip : EquipTable)
        equip.Item = GetDataItemFromItemId(equip.Id);

    mMonsterNormalTable.clear();
    for (DataMonster& monster : MonsterTable) {
        if (monster.Type == EMonsterType::Normal)
            mMonsterNormalTable.push_back(&monster);
    }

    mCanCraftItemBuildingMap.clear();
    for (const DataItemCraft& craft : CraftTable) {
        // An id of 0 or less means the recipe needs no building. Several recipes naming the same
        // building leave one entry in the set.
        if (craft.RequireBuildingItemId > 0)
            mCanCraftItemBuildingMap.insert(craft.RequireBuildingItemId);
    }

    // The links above already looked items up, and an earlier run may have left entries too.
    // Clearing makes later lookups start from the present rows.
    mItemTableMap.Clear();
    mCraftTableMap.Clear();
    mToolTableMap.Clear();
    mEquipTableMap.Clear();
    mBuildingTableMap.Clear();
    mCraftItemTypeList.reset();
    mBuildingCraftType = nullptr;

    InitializePlayerLevel();

    mFXTableMap.Clear();
    mMonsterTableMap.Clear();
}

void GameData::InitializePlayerLevel() {
    // A stable sort keeps rows of equal Level in their authored order, so the first of two
    // repeated levels is still first afterwards.
    std::stable_sort(
        PlayerLevelTable.begin(), PlayerLevelTable.end(),
        [](const DataPlayerLevel& a, const DataPlayerLevel& b) { return a.Level < b.Level; });
    // Sorting moved the rows under a map that may already point at them.
    mPlayerLevelMap.Clear();

    mPlayerPerkReqSplieList.clear();
    std::unordered_map<int32_t, size_t> groupOfType;
    for (DataPlayerPerk& perk : PlayerPerkTable) {
        // The current group count is the index offered to a new type; a known type keeps its old
        // index. Types 2, 5, 2 give one group with both rows of type 2, then one with the row of
        // type 5.
        auto [it, isNew] = groupOfType.try_emplace(perk.Type, mPlayerPerkReqSplieList.size());
        if (isNew)
            mPlayerPerkReqSplieList.emplace_back();
        mPlayerPerkReqSplieList[it->second].push_back(&perk);
    }
}

void GameData::CheckValidPlayerLevelDataTable() {
    for (const DataPlayerPerk& perk : PlayerPerkTable) {
        // A ReqPerkId of 0 or less means no prerequisite, so it is not looked up.
        if (perk.ReqPerkId > 0 && GetDataPlayerPerk(perk.ReqPerkId) == nullptr) {
            tw::Log::Error(tw::Format("技能【Id:{0} Name:{1}】得[ReqPerkId:{2}]配置无效", perk.Id,
                                      perk.Name, perk.ReqPerkId));
        }
        // Perks marked OnlyAD are exempt from needing a positive ReqPerkNum.
        if (!perk.OnlyAD && perk.ReqPerkNum <= 0) {
            tw::Log::Error(
                tw::Format("技能【Id:{0} Name:{1}】得[ReqPerkNum]指为0", perk.Id, perk.Name));
        }
        if (tw::TypeRegistry::Get().FindByFullName(perk.BehaviorClass) == nullptr) {
            tw::Log::Error(tw::Format("技能【Id:{0} Name:{1}】得[BehaviorClass:{2}]不能存在！",
                                      perk.Id, perk.Name, perk.BehaviorClass));
        }
    }

    if (PlayerLevelTable.empty())
        return;
    // Takes the maximum by scanning, so the check does not depend on the table being sorted yet.
    int32_t maxLevel = PlayerLevelTable.front().Level;
    for (const DataPlayerLevel& level : PlayerLevelTable)
        maxLevel = std::max(maxLevel, level.Level);
    // The 64-bit counter can step past the largest int32_t, where a 32-bit one would overflow.
    // Levels 1, 2 and 4 report 3 as missing; a maximum below 1 checks nothing.
    for (int64_t level = 1; level <= maxLevel; ++level) {
        if (GetDataPlayerLevel(static_cast<int32_t>(level)) == nullptr) {
            tw::Log::Error(tw::Format("角色等级[{0}]未配置，配置最大等级[${1}]", level, maxLevel));
        }
    }
}

// GameSetting calls this after any CSV tables are read and before Initialize, so the rows are
// repaired in place before anything links to them. Repeated rows are reported but stay in their
// table.
void GameData::CheckAuthoredValues() {
    for (DataItem& item : ItemTable) {
        if (item.StackMax <= 0) {
            tw::Log::Error(tw::Format("道具表 Id:{0} 的 StackMax 配置无效({1})，已改为 1", item.Id,
                                      item.StackMax));
            item.StackMax = 1;
        }
    }
    auto byLevel = [](const DataPlayerLevel& row) { return row.Level; };
    ReportRepeatedKeys(ItemTable, "ItemTable", "Id", kById);
    ReportRepeatedKeys(CraftTable, "CraftTable", "Id", kById);
    ReportRepeatedKeys(ToolTable, "ToolTable", "Id", kById);
    ReportRepeatedKeys(EquipTable, "EquipTable", "Id", kById);
    ReportRepeatedKeys(BuildingTable, "BuildingTable", "Id", kById);
    ReportRepeatedKeys(FXTable, "FXTable", "Id", kById);
    ReportRepeatedKeys(MonsterTable, "MonsterTable", "Id", kById);
    ReportRepeatedKeys(TaskTable, "TaskTable", "Id", kById);
    ReportRepeatedKeys(PlayerLevelTable, "PlayerLevelTable", "Level", byLevel);
    ReportRepeatedKeys(PlayerPerkTable, "PlayerPerkTable", "Id", kById);
}

}  // namespace Game::Tidewend
