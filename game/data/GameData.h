#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/data/DataCraftType.h"
#include "game/data/DataItem.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/DataItemCraft.h"
#include "game/data/DataItemEquip.h"
#include "game/data/DataItemTool.h"
#include "game/data/DataMonster.h"
#include "game/data/DataPlayerLevel.h"
#include "game/data/DataPlayerPerk.h"
#include "game/data/DataShop.h"
#include "game/data/DataTask.h"
#include "game/data/LazyIdMap.h"
#include "game/stats/DataFX.h"

namespace Game::Tidewend {

// The game's data tables, looked up by integer id. Rows are owned by the tables and the
// lookups hand out pointers to them (null for none); nothing may add or remove rows once
// the tables are initialised.
class GameData {
  public:
    std::vector<DataItem> ItemTable;
    std::vector<DataItemCraft> CraftTable;
    std::vector<DataItemTool> ToolTable;
    std::vector<DataItemEquip> EquipTable;
    std::vector<DataItemBuilding> BuildingTable;
    std::vector<DataCraftType> CraftTypeTable;
    std::vector<DataFX> FXTable;
    std::vector<DataMonster> MonsterTable;
    std::vector<DataShop> ShopTable;
    std::vector<DataTask> TaskTable;
    std::vector<DataPlayerLevel> PlayerLevelTable;
    std::vector<DataPlayerPerk> PlayerPerkTable;
    // The resource folder whose CSV files ("<folder>/<TableName>.csv") replace the tables
    // when the settings load; empty keeps the tables as the asset gives them.
    std::string TableFolder;

    GameData() = default;
    // A copy takes the tables only and starts uninitialised: maps and links of the
    // original point into the original.
    GameData(const GameData& rOther);
    GameData& operator=(const GameData& rOther);
    GameData(GameData&&) noexcept = default;
    GameData& operator=(GameData&&) noexcept = default;

    DataItem* GetDataItemFromItemId(int32_t nItemId);
    DataItemCraft* GetDataItemCraftFromItemId(int32_t nItemId);
    DataItemTool* GetDataItemToolFromItemId(int32_t nItemId);
    DataItemEquip* GetDataItemEquipFromItemId(int32_t nItemId);
    DataItemBuilding* GetDataItemBuildingFromItemId(int32_t nItemId);
    DataFX* GetDataFXFromId(int32_t nFXId);
    DataMonster* GetDataMonsterFromId(int32_t nMonsterId);
    DataTask* GetDataTaskFromId(int32_t nTaskId);
    DataPlayerLevel* GetDataPlayerLevel(int32_t nLevel);
    DataPlayerPerk* GetDataPlayerPerk(int32_t nPerkId);
    // rRet is the caller's cache: kept while it has the id, else looked up and replaced.
    DataTask* GetDataTaskFromIdRef(int32_t nTaskId, DataTask*& rRet);

    // The first category in table order with that CraftType.
    DataCraftType* GetDataCraftTypeFromCraftType(int32_t nCraftType);
    // Every affix, in table order, whose Target shares a bit with nFXMask and whose
    // RequireLv is at most nLv.
    std::vector<DataFX*> GetDataFXFromRequireLv(int32_t nLv, int32_t nFXMask);
    std::vector<DataItem*> GetItemListFromCraftType(int32_t nCraftType);
    bool IsCanCraftItemBuilding(int32_t nBuildingId) const;

    // The categories other than the building category (GameSetting.BuildingCraftType),
    // built on first use and kept.
    const std::vector<DataCraftType*>& CraftItemTypeList();
    // The building category; kept once found, searched again while missing.
    DataCraftType* BuildingCraftType();

    const std::vector<DataMonster*>& MonsterNormalTable() const { return mMonsterNormalTable; }
    // A uniform draw among the normal monsters; null (and no draw) when there is none.
    DataMonster* RandomMonsterNormal();

    // The perk rows grouped by Type, groups in order of first appearance.
    const std::vector<std::vector<DataPlayerPerk*>>& PlayerPerkReqSplieList() const {
        return mPlayerPerkReqSplieList;
    }

    void Initialize();
    void InitializePlayerLevel();
    // Writes what is wrong with the perk and level tables to the log; changes nothing.
    void CheckValidPlayerLevelDataTable();

    // Load-time repair of values later rules cannot work with, each logged as an error:
    // a StackMax of 0 or less becomes 1; of rows repeating an id the first one is used.
    void CheckAuthoredValues();

  private:
    void ResetRunTimeState();

    LazyIdMap<DataItem> mItemTableMap;
    LazyIdMap<DataItemCraft> mCraftTableMap;
    LazyIdMap<DataItemTool> mToolTableMap;
    LazyIdMap<DataItemEquip> mEquipTableMap;
    LazyIdMap<DataItemBuilding> mBuildingTableMap;
    std::unordered_set<int32_t> mCanCraftItemBuildingMap;
    LazyIdMap<DataFX> mFXTableMap;
    LazyIdMap<DataMonster> mMonsterTableMap;
    LazyIdMap<DataTask> mTaskTableMap;
    std::vector<DataMonster*> mMonsterNormalTable;
    std::optional<std::vector<DataCraftType*>> mCraftItemTypeList;
    DataCraftType* mBuildingCraftType = nullptr;
    LazyIdMap<DataPlayerLevel> mPlayerLevelMap;
    LazyIdMap<DataPlayerPerk> mPlayerPerkMap;
    std::vector<std::vector<DataPlayerPerk*>> mPlayerPerkReqSplieList;
};

}  // namespace Game::Tidewend
