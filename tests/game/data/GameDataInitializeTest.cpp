/*
 * Checks what GameData::Initialize derives from the raw tables: item lists per category, links
 * from tool and equipment rows to item rows, required buildings, sorted levels and grouped perks.
 * It also drops caches that lookups have built, so changed rows are seen afterwards. The fixture
 * fills small tables but leaves the call to Initialize to the tests, some of which need the state
 * before it. The two checks at the end run on plain GameData objects and compare the logged
 * errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "tests/game/data/GameDataTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::MakeCraftType;
using Testing::MakeItem;
using Testing::ScopedGameSetting;
using tw::LogCapture;
using tw::LogLevel;

class GameDataInitializeTest : public ::testing::Test {
  protected:
    // The second argument of MakeItem is the category. Category 4 has no items and item 50001 is
    // in category 3, which has no row, so both kinds of mismatch are present.
    void SetUp() override {
        mData.ItemTable = {MakeItem(10001, 2), MakeItem(30001, 2, EItemType::Tool),
                           MakeItem(40001, 1, EItemType::Building),
                           MakeItem(50001, 3, EItemType::Equip)};
        mData.CraftTypeTable = {MakeCraftType(2, "工具"), MakeCraftType(1, "建筑"),
                                MakeCraftType(4, "空")};
        mData.ToolTable.resize(2);
        mData.ToolTable[0].Id = 30001;
        mData.ToolTable[1].Id = 30009;  // no item row
        mData.EquipTable.resize(1);
        mData.EquipTable[0].Id = 50001;
        mData.CraftTable.resize(3);
        mData.CraftTable[0].Id = 30001;
        mData.CraftTable[1].Id = 50001;
        mData.CraftTable[1].RequireBuildingItemId = 41020;
        mData.CraftTable[2].Id = 40001;
        mData.CraftTable[2].RequireBuildingItemId = -1;
    }

    // Must stay above mData, whose initialiser calls into it; members are initialised in the order
    // of declaration.
    ScopedGameSetting mScope;
    GameData& mData = mScope.Data();
};

// An unset list means not initialised, while a set but empty one means a category without items,
// as for category 4. Items keep their table order.
TEST_F(GameDataInitializeTest, CategoriesGetTheirItems) {
    mData.Initialize();
    ASSERT_TRUE(mData.CraftTypeTable[0].ItemList.has_value());
    const std::vector<DataItem*>& tools = *mData.CraftTypeTable[0].ItemList;
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_EQ(tools[0]->Id, 10001);
    EXPECT_EQ(tools[1]->Id, 30001);
    ASSERT_TRUE(mData.CraftTypeTable[2].ItemList.has_value());
    EXPECT_TRUE(mData.CraftTypeTable[2].ItemList->empty());
}

// The links are plain addresses of rows in ItemTable, so growing that table after Initialize would
// leave them dangling. A tool without an item row gets a null link, not an error.
TEST_F(GameDataInitializeTest, ToolAndEquipmentRowsAreLinkedToTheirItemRows) {
    mData.Initialize();
    EXPECT_EQ(mData.ToolTable[0].Item.Get(), &mData.ItemTable[1]);
    EXPECT_EQ(mData.ToolTable[1].Item.Get(), nullptr);
    EXPECT_EQ(mData.EquipTable[0].Item.Get(), &mData.ItemTable[3]);
}

// The ids asked for are those in RequireBuildingItemId, not the recipes' own: 40001 has a recipe,
// but no recipe requires it. The -1 does occur in the table and still answers false.
TEST_F(GameDataInitializeTest, RequiredBuildingsAreThoseAboveZero) {
    mData.Initialize();
    EXPECT_TRUE(mData.IsCanCraftItemBuilding(41020));
    EXPECT_FALSE(mData.IsCanCraftItemBuilding(-1));
    EXPECT_FALSE(mData.IsCanCraftItemBuilding(0));
    EXPECT_FALSE(mData.IsCanCraftItemBuilding(40001));
}

// The lookups build their maps on first use. With the ids changed in place afterwards, a map that
// survived Initialize would go on answering the old id and miss the new one.
TEST_F(GameDataInitializeTest, ClearsTheMapsItsStepsNameAndKeepsTheOthers) {
    mData.TaskTable.resize(1);
    mData.TaskTable[0].Id = 7;
    mData.FXTable.resize(1);
    mData.FXTable[0].Id = 8;
    mData.BuildingTable.resize(1);
    mData.BuildingTable[0].Id = 40001;
    // Build the maps, then change the keys under them.
    ASSERT_NE(mData.GetDataItemFromItemId(10001), nullptr);
    ASSERT_NE(mData.GetDataItemBuildingFromItemId(40001), nullptr);
    ASSERT_NE(mData.GetDataFXFromId(8), nullptr);
    ASSERT_NE(mData.GetDataTaskFromId(7), nullptr);
    mData.ItemTable[0].Id = 10002;
    mData.BuildingTable[0].Id = 40002;
    mData.FXTable[0].Id = 9;
    mData.TaskTable[0].Id = 6;

    mData.Initialize();
    // Items, recipes, tools, equipment and pieces, then affixes and monsters, are looked
    // up afresh.
    EXPECT_NE(mData.GetDataItemFromItemId(10002), nullptr);
    EXPECT_EQ(mData.GetDataItemFromItemId(10001), nullptr);
    EXPECT_NE(mData.GetDataItemBuildingFromItemId(40002), nullptr);
    EXPECT_NE(mData.GetDataFXFromId(9), nullptr);
    // The task map is no step's: it still answers as it was built.
    EXPECT_NE(mData.GetDataTaskFromId(7), nullptr);
    EXPECT_EQ(mData.GetDataTaskFromId(6), nullptr);
}

TEST_F(GameDataInitializeTest, ClearsTheCategoryCaches) {
    mScope.Setting().BuildingCraftType = 1;
    ASSERT_EQ(mData.CraftItemTypeList().size(), 2u);
    ASSERT_EQ(mData.BuildingCraftType()->Name, "建筑");
    // Both settings leave two categories in the list, so its size cannot show a stale cache; the
    // name of the first entry can.
    mScope.Setting().BuildingCraftType = 2;
    mData.Initialize();
    EXPECT_EQ(mData.BuildingCraftType()->Name, "工具");
    ASSERT_EQ(mData.CraftItemTypeList().size(), 2u);
    EXPECT_EQ(mData.CraftItemTypeList()[0]->Name, "建筑");
}

TEST_F(GameDataInitializeTest, PlayerLevelsAreSortedAscending) {
    mData.PlayerLevelTable = {DataPlayerLevel{3, 30, 1}, DataPlayerLevel{1, 10, 1},
                              DataPlayerLevel{2, 20, 2}};
    // A map built before the sort must not point at moved rows afterwards.
    ASSERT_EQ(mData.GetDataPlayerLevel(3)->NextLevelExp, 30);
    mData.Initialize();
    ASSERT_EQ(mData.PlayerLevelTable.size(), 3u);
    EXPECT_EQ(mData.PlayerLevelTable[0].Level, 1);
    EXPECT_EQ(mData.PlayerLevelTable[1].Level, 2);
    EXPECT_EQ(mData.PlayerLevelTable[2].Level, 3);
    EXPECT_EQ(mData.GetDataPlayerLevel(3)->NextLevelExp, 30);
    EXPECT_EQ(mData.GetDataPlayerLevel(1)->NextLevelExp, 10);
}

DataPlayerPerk MakePerk(int32_t nId, int32_t nType) {
    DataPlayerPerk perk;
    perk.Id = nId;
    perk.Type = nType;
    return perk;
}

// The types come in the order 7, 3, 7, 5, 3, which gives the groups {1, 3}, {2, 5} and {4}. Groups
// are not sorted by type, and within a group the table order stays.
TEST_F(GameDataInitializeTest, PerksAreGroupedByTypeInOrderOfFirstAppearance) {
    mData.PlayerPerkTable = {MakePerk(1, 7), MakePerk(2, 3), MakePerk(3, 7), MakePerk(4, 5),
                             MakePerk(5, 3)};
    mData.Initialize();
    const auto& groups = mData.PlayerPerkReqSplieList();
    ASSERT_EQ(groups.size(), 3u);
    auto ids = [](const std::vector<DataPlayerPerk*>& group) {
        std::vector<int32_t> out;
        for (const DataPlayerPerk* perk : group)
            out.push_back(perk->Id);
        return out;
    };
    EXPECT_EQ(ids(groups[0]), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(ids(groups[1]), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(ids(groups[2]), (std::vector<int32_t>{4}));
    // Initialising again starts the groups anew.
    mData.InitializePlayerLevel();
    EXPECT_EQ(mData.PlayerPerkReqSplieList().size(), 3u);
}

// An item passes if it is in the category's list, its id is unlocked, it has a recipe and the
// recipe needs no building. Of the four ids unlocked below, 50001 falls out because it requires
// building 41020 and 10009 because it has no recipe.
TEST_F(GameDataInitializeTest, RefreshFilterdHandCraftItemListKeepsUnlockedHandRecipes) {
    mData.ItemTable.push_back(MakeItem(10009, 2));  // no recipe
    mData.CraftTable.resize(4);
    mData.CraftTable[3].Id = 10001;
    mData.CraftTable[3].RequireBuildingItemId = 0;
    // Moved into the tools category so that the required building is what keeps it out, not the
    // category.
    mData.ItemTable[3].CraftType = 2;  // 50001: needs a building
    // Refers to a row inside the table, so the table must not be resized while this is in use.
    DataCraftType& tools = mData.CraftTypeTable[0];
    // Before initialisation the category has no item list: nothing to filter.
    tools.RefreshFilterdHandCraftItemList(mData, {10001});
    EXPECT_TRUE(tools.FilterdHandCraftItemList.empty());

    mData.Initialize();
    tools.RefreshFilterdHandCraftItemList(mData, {10001, 30001, 50001, 10009});
    std::vector<int32_t> ids;
    for (DataItem* item : tools.FilterdHandCraftItemList)
        ids.push_back(item->Id);
    EXPECT_EQ(ids, (std::vector<int32_t>{10001, 30001}));
    // Only unlocked recipes, and the list is emptied first.
    tools.RefreshFilterdHandCraftItemList(mData, {30001});
    ASSERT_EQ(tools.FilterdHandCraftItemList.size(), 1u);
    EXPECT_EQ(tools.FilterdHandCraftItemList[0]->Id, 30001);
}

// Copied pointers would still lead to the rows of the first object. The copy therefore starts
// unlinked and needs its own Initialize, after which links and lookups point into its own
// ItemTable.
TEST_F(GameDataInitializeTest, ACopyHasTheTablesButNoLinksIntoTheOriginal) {
    mData.Initialize();
    GameData copy = mData;
    EXPECT_EQ(copy.ItemTable.size(), mData.ItemTable.size());
    EXPECT_EQ(copy.ToolTable[0].Item.Get(), nullptr);
    EXPECT_FALSE(copy.CraftTypeTable[0].ItemList.has_value());
    EXPECT_TRUE(copy.MonsterNormalTable().empty());
    copy.Initialize();
    EXPECT_EQ(copy.ToolTable[0].Item.Get(), &copy.ItemTable[1]);
    EXPECT_EQ(copy.GetDataItemFromItemId(30001), &copy.ItemTable[1]);
}

// Registered under a name below, so that BehaviorClass has something to resolve to.
struct RealPerk : tw::Reflected {};

TEST(GameDataCheckTest, ReportsBrokenPerksAndMissingLevels) {
    tw::Class<RealPerk>("Test.RealPerk").Base<tw::Reflected>();
    GameData data;
    DataPlayerPerk ok = MakePerk(1, 1);
    ok.ReqPerkNum = 1;
    ok.BehaviorClass = "Test.RealPerk";
    // Breaks three rules at once: perk 9 does not exist, ReqPerkNum is left unset and the class is
    // not registered. The messages are expected in that order.
    DataPlayerPerk broken = MakePerk(2, 1);
    broken.Name = "坏";
    broken.ReqPerkId = 9;
    broken.BehaviorClass = "Test.NoSuchPerk";
    DataPlayerPerk video = MakePerk(3, 1);
    video.Name = "视频";
    video.OnlyAD = true;  // points are not needed
    video.ReqPerkId = 1;
    video.BehaviorClass = "Test.RealPerk";
    data.PlayerPerkTable = {ok, broken, video};
    // The highest level stands in the middle, so the check has to look for the maximum instead of
    // taking the last row. With 1, 2 and 4 present, 3 is the gap.
    data.PlayerLevelTable = {DataPlayerLevel{1, 10, 1}, DataPlayerLevel{4, 40, 1},
                             DataPlayerLevel{2, 20, 1}};

    LogCapture log;
    data.CheckValidPlayerLevelDataTable();
    const std::vector<std::string> expected = {
        "技能【Id:2 Name:坏】得[ReqPerkId:9]配置无效",
        "技能【Id:2 Name:坏】得[ReqPerkNum]指为0",
        "技能【Id:2 Name:坏】得[BehaviorClass:Test.NoSuchPerk]不能存在！",
        "角色等级[3]未配置，配置最大等级[$4]",
    };
    // The size is asserted first because the loop indexes both lists, and it also rules out
    // messages about the two valid perks.
    ASSERT_EQ(log.Entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.Entries()[i].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[i].text, expected[i]);
    }
    // A check only: the tables stay as they were.
    EXPECT_EQ(data.PlayerLevelTable[1].Level, 4);
}

// A StackMax below 1 is raised to 1 and logged with the old value. A repeated id is logged once
// but its row stays in the table as it was, hence the 20. Two bad stacks and one repeat make the
// three errors.
TEST(GameDataCheckTest, AuthoredValuesThatBreakRulesAreReplaced) {
    GameData data;
    data.ItemTable = {MakeItem(1), MakeItem(2), MakeItem(1)};
    data.ItemTable[0].StackMax = 0;
    data.ItemTable[1].StackMax = -5;
    data.ItemTable[2].StackMax = 20;
    LogCapture log;
    data.CheckAuthoredValues();
    EXPECT_EQ(data.ItemTable[0].StackMax, 1);
    EXPECT_EQ(data.ItemTable[1].StackMax, 1);
    EXPECT_EQ(data.ItemTable[2].StackMax, 20);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "道具表 Id:1 的 StackMax 配置无效(0)，已改为 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "道具表 Id:2 的 StackMax 配置无效(-5)，已改为 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "数据表 ItemTable 的 Id 重复：1，只使用第一行"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace Game::Tidewend
