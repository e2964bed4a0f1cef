/*
 * Loads the real settings asset and its tables once, then checks that the content hangs together.
 * The suite setup fills a shared settings object and a log of the load, and the tests only read
 * from them. They look for load messages, required records, usable player values, and the rows
 * behind item ids used by the game. The widest test follows references from table to table, so a
 * failure there usually points to authored data and prints the id of the row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/DataRegistration.h"
#include "game/data/GameSetting.h"

namespace Game::Tidewend {
namespace {

using tw::LogCapture;
using tw::LogLevel;

// UTF-8 stores Chinese characters in bytes of 0x80 and above, while ASCII stays below. The cast is
// needed because plain char may be signed, which would make those bytes negative and the
// comparison false.
bool HasChinese(const std::string& rText) {
    return std::any_of(rText.begin(), rText.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The authored settings and tables of the game, as the game loads them.
class GameSettingAssetTest : public ::testing::Test {
  protected:
    // The order matters. Types are registered before anything is loaded, and the old instance and
    // cached resources are dropped so that the asset is read afresh. The log capture starts before
    // Instance(), which does the loading, or its messages would be missed.
    static void SetUpTestSuite() {
        RegisterDataTypes();
        GameSetting::DestroyInstance();
        tw::Resources::Clear();
        sLog = new LogCapture();
        sSetting = GameSetting::Instance();
    }
    // Destroying the instance keeps the authored settings from leaking into suites that run later
    // in the same process.
    static void TearDownTestSuite() {
        delete sLog;
        GameSetting::DestroyInstance();
    }

    static inline LogCapture* sLog = nullptr;
    static inline GameSetting* sSetting = nullptr;
};

TEST_F(GameSettingAssetTest, LoadsWithoutAComplaint) {
    ASSERT_NE(sSetting, nullptr);
    // Each captured entry becomes a failure of its own, whatever its level, so a single run lists
    // all complaints with their text.
    for (const tw::LogEntry& entry : sLog->Entries())
        ADD_FAILURE() << entry.text;
    ASSERT_NE(sSetting->DataTable, nullptr);
}

TEST_F(GameSettingAssetTest, AuthoredRecordsArePresent) {
    // The same guard opens each test because a failed load in one test does not stop the others,
    // and the lines below dereference the pointer.
    ASSERT_NE(sSetting, nullptr);
    EXPECT_NE(sSetting->WorldChunk, nullptr);
    EXPECT_NE(sSetting->Floating, nullptr);
    EXPECT_NE(sSetting->Island, nullptr);
    EXPECT_NE(sSetting->PoleRecvItems, nullptr);
    EXPECT_NE(sSetting->Shark, nullptr);
    EXPECT_NE(sSetting->Weather, nullptr);
    EXPECT_NE(sSetting->DropMonster, nullptr);
    EXPECT_NE(sSetting->DropTreasureChest, nullptr);
    EXPECT_NE(sSetting->BuildingDefaultProperties, nullptr);
    EXPECT_GT(sSetting->BuildingDefaultProperties->HP, 0);
    EXPECT_FALSE(sSetting->FXNumGen.empty());
    EXPECT_FALSE(sSetting->DropFXNumGen.empty());
    EXPECT_FALSE(sSetting->GameTipList.empty());
    EXPECT_GT(sSetting->GameTipKeepTime, 0.0f);
    EXPECT_TRUE(HasChinese(sSetting->GameTipEncounterIsland));
}

TEST_F(GameSettingAssetTest, ThePlayerCanLiveCarryAndStore) {
    ASSERT_NE(sSetting, nullptr);
    const PropertiesPlayer& player = *sSetting->PlayerDefaultProperties;
    EXPECT_GT(player.HP, 0);
    EXPECT_GT(player.Weight, 0.0f);
    EXPECT_GT(player.PackSize, 0);
    EXPECT_GT(player.StorageSize, 0);
    EXPECT_GT(player.Shoujiwang, 0);
    EXPECT_GT(player.Atk, 0);
}

// Each id needs an item row with a Chinese name and a recipe. Beyond that, the two ids starting
// with 3 need a tool row and the four starting with 4 need a building row.
TEST_F(GameSettingAssetTest, EveryItemTheGameNamesHasItsRows) {
    ASSERT_NE(sSetting, nullptr);
    GameData& data = *sSetting->DataTable;
    for (int32_t id : {30001, 30002, 40001, 41004, 41005, 41033}) {
        const DataItem* item = data.GetDataItemFromItemId(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(HasChinese(item->Name)) << id;
        EXPECT_NE(data.GetDataItemCraftFromItemId(id), nullptr) << id;
    }
    for (int32_t id : {30001, 30002})
        EXPECT_NE(data.GetDataItemToolFromItemId(id), nullptr) << id;
    for (int32_t id : {40001, 41004, 41005, 41033})
        EXPECT_NE(data.GetDataItemBuildingFromItemId(id), nullptr) << id;
    // The default piece is built from the building list; storage and crafting buildings
    // sit in a hand-craft category of their own.
    EXPECT_EQ(data.GetDataItemFromItemId(40001)->CraftType, sSetting->BuildingCraftType);
    EXPECT_NE(sSetting->GetIBBuildingDataTool(), nullptr);
    EXPECT_EQ(sSetting->BuildingAnchorItemId, 41005);
    ASSERT_NE(data.BuildingCraftType(), nullptr);
    EXPECT_FALSE(data.CraftItemTypeList().empty());
}

TEST_F(GameSettingAssetTest, RowsReferToRowsThatExist) {
    ASSERT_NE(sSetting, nullptr);
    GameData& data = *sSetting->DataTable;
    // The category numbers are gathered first so that each item can be checked against them. An
    // item may also have CraftType 0, which stands for no category.
    std::set<int32_t> categories;
    for (const DataCraftType& type : data.CraftTypeTable)
        categories.insert(type.CraftType);
    for (DataItem& item : data.ItemTable) {
        EXPECT_TRUE(HasChinese(item.Name)) << item.Id;
        EXPECT_GE(item.StackMax, 1) << item.Id;
        EXPECT_GE(item.DropProbability, 0) << item.Id;
        EXPECT_GE(item.Weight, 0.0f) << item.Id;
        EXPECT_TRUE(item.CraftType == 0 || categories.contains(item.CraftType)) << item.Id;
        // The item's type decides which second table must have a row with the same id; other types
        // need none.
        if (item.Type == EItemType::Tool) {
            EXPECT_NE(data.GetDataItemToolFromItemId(item.Id), nullptr) << item.Id;
        }
        if (item.Type == EItemType::Equip) {
            EXPECT_NE(data.GetDataItemEquipFromItemId(item.Id), nullptr) << item.Id;
        }
        if (item.Type == EItemType::Building) {
            EXPECT_NE(data.GetDataItemBuildingFromItemId(item.Id), nullptr) << item.Id;
        }
    }
    // A recipe carries the id of the item it makes, so that id is looked up among the items, and
    // so is each ingredient. A recipe without usable ingredients fails as well.
    for (DataItemCraft& craft : data.CraftTable) {
        EXPECT_NE(data.GetDataItemFromItemId(craft.Id), nullptr) << craft.Id;
        EXPECT_FALSE(craft.Items().empty()) << craft.Id;
        for (const Item& part : craft.Items())
            EXPECT_NE(data.GetDataItemFromItemId(part.Id), nullptr) << craft.Id;
        // Zero means that no building is required, so only positive ids are looked up. The perk
        // check further down treats ReqPerkId the same way.
        if (craft.RequireBuildingItemId > 0) {
            EXPECT_NE(data.GetDataItemBuildingFromItemId(craft.RequireBuildingItemId), nullptr)
                << craft.Id;
        }
    }
    for (const DataItemTool& tool : data.ToolTable)
        EXPECT_NE(tool.Item.Get(), nullptr) << tool.Id;
    for (const DataItemEquip& equip : data.EquipTable) {
        EXPECT_NE(equip.Item.Get(), nullptr) << equip.Id;
        // The slot is passed as its number, and each one used by an equip row must have a name in
        // the settings.
        EXPECT_NE(sSetting->GetEquipPairName(static_cast<int32_t>(equip.Pair)), nullptr)
            << equip.Id;
    }
    for (const DataShop& offer : data.ShopTable)
        EXPECT_NE(data.GetDataItemFromItemId(offer.ItemId), nullptr) << offer.ItemId;
    for (const DataTask& task : data.TaskTable)
        EXPECT_NE(data.GetDataItemFromItemId(task.ItemId), nullptr) << task.Id;
    for (const ItemGenerator& catchable : sSetting->PoleRecvItems->RecvItems)
        EXPECT_NE(data.GetDataItemFromItemId(catchable.Id), nullptr) << catchable.Id;
    for (int32_t id : sSetting->AutoUnlockCraftItems)
        EXPECT_NE(data.GetDataItemCraftFromItemId(id), nullptr) << id;
    for (int32_t id : sSetting->LockItemList)
        EXPECT_NE(data.GetDataItemFromItemId(id), nullptr) << id;
    EXPECT_NE(data.GetDataMonsterFromId(sSetting->Shark->MonsterId), nullptr);
    EXPECT_FALSE(data.MonsterNormalTable().empty());
    for (const DataPlayerPerk& perk : data.PlayerPerkTable) {
        if (perk.ReqPerkId > 0) {
            EXPECT_NE(data.GetDataPlayerPerk(perk.ReqPerkId), nullptr) << perk.Id;
        }
    }
}

// Row i must hold level i + 1, so row 0 is level 1. A gap, a duplicate or a wrong order shifts the
// numbers and fails. The last level needs a positive NextLevelExp too.
TEST_F(GameSettingAssetTest, LevelsRunFromOneWithoutGaps) {
    ASSERT_NE(sSetting, nullptr);
    GameData& data = *sSetting->DataTable;
    ASSERT_FALSE(data.PlayerLevelTable.empty());
    for (size_t i = 0; i < data.PlayerLevelTable.size(); ++i) {
        EXPECT_EQ(data.PlayerLevelTable[i].Level, static_cast<int32_t>(i + 1));
        EXPECT_GT(data.PlayerLevelTable[i].NextLevelExp, 0);
    }
}

}  // namespace
}  // namespace Game::Tidewend
