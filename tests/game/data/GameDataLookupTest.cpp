/*
 * Checks the ways GameData finds rows: by key through maps built on demand, by category, by affix
 * target and level, and by random draw. One set of parameterised tests runs over the keyed tables,
 * so they share the same rules for misses, empty tables and keeping the map. The other tests cover
 * searches with caches or conditions of their own. Rows are answered as pointers into the tables,
 * so tables are filled before the first lookup and changed later only in place, except where an
 * empty table is the point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "tests/game/data/GameDataTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::MakeCraftType;
using Testing::MakeItem;
using Testing::ScopedGameSetting;

// One keyed lookup: how to put a row with a key into its table, how to change the key of
// the first row in place, and the lookup itself.
struct LookupCase {
    const char* name;
    std::function<void(GameData&, int32_t)> add;
    std::function<void(GameData&, int32_t)> rekeyFirst;
    // Returning const void* hides the row type, so one struct serves the different tables; the
    // tests compare addresses and never read through them.
    std::function<const void*(GameData&, int32_t)> find;
};

// Builds a case from three member pointers: the table, the key field and the lookup. Row is named
// at the call so that one pattern fits each table, including levels, which are keyed by Level
// instead of Id.
template <class Row>
LookupCase MakeCase(const char* name, std::vector<Row> GameData::*table, int32_t Row::*key,
                    Row* (GameData::*lookup)(int32_t)) {
    // The lambdas capture the member pointers by value, so the case can outlive this call; the
    // GameData comes in with each use.
    return LookupCase{name,
                      [table, key](GameData& d, int32_t k) {
                          Row row;
                          row.*key = k;
                          (d.*table).push_back(row);
                      },
                      [table, key](GameData& d, int32_t k) { (d.*table).front().*key = k; },
                      [lookup](GameData& d, int32_t k) -> const void* { return (d.*lookup)(k); }};
}

class GameDataLookupTest : public ::testing::TestWithParam<LookupCase> {};

// The three rows go in before the first lookup: it builds the map, and a later push_back could
// move the rows it points to. Asking twice for 41033 must give the same address, and absent, zero
// and negative keys give null.
TEST_P(GameDataLookupTest, FindsTheRowByItsKey) {
    const LookupCase& c = GetParam();
    GameData data;
    c.add(data, 30001);
    c.add(data, 41033);
    c.add(data, 2);
    const void* found = c.find(data, 41033);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(c.find(data, 41033), found);
    EXPECT_NE(c.find(data, 30001), nullptr);
    EXPECT_NE(c.find(data, 30001), found);
    EXPECT_EQ(c.find(data, 99), nullptr);
    EXPECT_EQ(c.find(data, 0), nullptr);
    EXPECT_EQ(c.find(data, -1), nullptr);
}

// The row found for 5 carries key 6 by then, which shows that the answer comes from the map and
// not from a fresh look at the table. Code that changes keys has to have the map cleared, as
// Initialize does for some tables.
TEST_P(GameDataLookupTest, TheMapIsBuiltByTheFirstLookupAndKept) {
    const LookupCase& c = GetParam();
    GameData data;
    c.add(data, 5);
    const void* row = c.find(data, 5);
    ASSERT_NE(row, nullptr);
    // Changing the key afterwards does not reach the map: it answers as it was built.
    c.rekeyFirst(data, 6);
    EXPECT_EQ(c.find(data, 5), row);
    EXPECT_EQ(c.find(data, 6), nullptr);
}

// A map built from the empty table would be kept and would hide the row added afterwards.
TEST_P(GameDataLookupTest, AnEmptyTableAnswersNoneAndBuildsNoMap) {
    const LookupCase& c = GetParam();
    GameData data;
    EXPECT_EQ(c.find(data, 5), nullptr);
    c.add(data, 5);
    EXPECT_NE(c.find(data, 5), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, GameDataLookupTest,
    ::testing::Values(
        MakeCase<DataItem>("Item", &GameData::ItemTable, &DataItem::Id,
                           &GameData::GetDataItemFromItemId),
        MakeCase<DataItemCraft>("Craft", &GameData::CraftTable, &DataItemCraft::Id,
                                &GameData::GetDataItemCraftFromItemId),
        MakeCase<DataItemTool>("Tool", &GameData::ToolTable, &DataItemTool::Id,
                               &GameData::GetDataItemToolFromItemId),
        MakeCase<DataItemEquip>("Equip", &GameData::EquipTable, &DataItemEquip::Id,
                                &GameData::GetDataItemEquipFromItemId),
        MakeCase<DataItemBuilding>("Building", &GameData::BuildingTable, &DataItemBuilding::Id,
                                   &GameData::GetDataItemBuildingFromItemId),
        MakeCase<DataFX>("FX", &GameData::FXTable, &DataFX::Id, &GameData::GetDataFXFromId),
        MakeCase<DataMonster>("Monster", &GameData::MonsterTable, &DataMonster::Id,
                              &GameData::GetDataMonsterFromId),
        MakeCase<DataTask>("Task", &GameData::TaskTable, &DataTask::Id,
                           &GameData::GetDataTaskFromId),
        MakeCase<DataPlayerLevel>("PlayerLevel", &GameData::PlayerLevelTable,
                                  &DataPlayerLevel::Level, &GameData::GetDataPlayerLevel),
        MakeCase<DataPlayerPerk>("PlayerPerk", &GameData::PlayerPerkTable, &DataPlayerPerk::Id,
                                 &GameData::GetDataPlayerPerk)),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(GameDataLookupRepeatTest, FirstRowOfARepeatedIdWins) {
    GameData data;
    data.ItemTable = {MakeItem(1), MakeItem(1), MakeItem(2)};
    data.ItemTable[0].Name = "第一";
    data.ItemTable[1].Name = "第二";
    ASSERT_NE(data.GetDataItemFromItemId(1), nullptr);
    EXPECT_EQ(data.GetDataItemFromItemId(1)->Name, "第一");
}

// Ids run from 10000 to 46963 in steps of 37, far from matching the row index. The id 10001 falls
// in the first gap and must not be rounded to a neighbour.
TEST(GameDataLookupManyTest, EveryIdOfALargeSparseTableIsFound) {
    GameData data;
    for (int32_t i = 0; i < 1000; ++i)
        data.ItemTable.push_back(MakeItem(10000 + i * 37));
    for (int32_t i = 0; i < 1000; ++i) {
        DataItem* item = data.GetDataItemFromItemId(10000 + i * 37);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item, &data.ItemTable[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(data.GetDataItemFromItemId(10001), nullptr);
}

// The cache is an in-out argument. A null cache or one with another id leads to a lookup whose
// result is written back, even when it is null, so a miss also clears the row cached before.
TEST(GameDataTaskRefTest, KeepsTheCallersCacheWhileItHasTheId) {
    GameData data;
    data.TaskTable.resize(2);
    data.TaskTable[0].Id = 1;
    data.TaskTable[1].Id = 2;
    DataTask* cache = nullptr;
    EXPECT_EQ(data.GetDataTaskFromIdRef(1, cache), &data.TaskTable[0]);
    EXPECT_EQ(cache, &data.TaskTable[0]);
    // A cached row of the right id is answered as it is, even if the table changed.
    DataTask standIn;
    standIn.Id = 1;
    cache = &standIn;
    EXPECT_EQ(data.GetDataTaskFromIdRef(1, cache), &standIn);
    // Another id: looked up and replaced.
    EXPECT_EQ(data.GetDataTaskFromIdRef(2, cache), &data.TaskTable[1]);
    EXPECT_EQ(cache, &data.TaskTable[1]);
    EXPECT_EQ(data.GetDataTaskFromIdRef(3, cache), nullptr);
    EXPECT_EQ(cache, nullptr);
}

// Type 2 occurs twice and the earlier row answers; the later one cannot be reached by this search.
TEST(GameDataSearchTest, CraftTypeIsTheFirstCategoryInTableOrder) {
    GameData data;
    data.CraftTypeTable = {MakeCraftType(2, "工具"), MakeCraftType(3, "食物"),
                           MakeCraftType(2, "重复")};
    ASSERT_NE(data.GetDataCraftTypeFromCraftType(2), nullptr);
    EXPECT_EQ(data.GetDataCraftTypeFromCraftType(2)->Name, "工具");
    EXPECT_EQ(data.GetDataCraftTypeFromCraftType(3)->Name, "食物");
    EXPECT_EQ(data.GetDataCraftTypeFromCraftType(4), nullptr);
}

// Items 1 and 3 share category 2 and come back in table order. An unused category gives an empty
// list.
TEST(GameDataSearchTest, ItemListFromCraftTypeInTableOrder) {
    GameData data;
    data.ItemTable = {MakeItem(1, 2), MakeItem(2, 3), MakeItem(3, 2), MakeItem(4, 0)};
    std::vector<DataItem*> items = data.GetItemListFromCraftType(2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Id, 1);
    EXPECT_EQ(items[1]->Id, 3);
    EXPECT_TRUE(data.GetItemListFromCraftType(7).empty());
}

DataFX MakeFX(int32_t nId, EFXTarget eTarget, int32_t nRequireLv) {
    DataFX fx;
    fx.Id = nId;
    fx.Target = eTarget;
    fx.RequireLv = nRequireLv;
    return fx;
}

// A row matches when its Target shares a bit with the mask and its RequireLv is not above the
// level. Row 1 requires exactly 5 and is found at 5, so the bound is inclusive. A target of None
// shares no bit with any mask, and a mask of 0 finds nothing, not even All.
TEST(GameDataSearchTest, FXFromRequireLvMatchesTargetBitsAndLevel) {
    GameData data;
    data.FXTable = {MakeFX(1, EFXTarget::Hujian, 5),    MakeFX(2, EFXTarget::Hujia, 1),
                    MakeFX(3, EFXTarget::All, 0),       MakeFX(4, EFXTarget::Hujian, 6),
                    MakeFX(5, EFXTarget::Toukui, 0),    MakeFX(6, EFXTarget::Monster, 0),
                    MakeFX(7, EFXTarget::Zhuangbei, 0), MakeFX(8, EFXTarget::None, 0)};
    auto ids = [&](int32_t nLv, int32_t nMask) {
        std::vector<int32_t> out;
        for (DataFX* fx : data.GetDataFXFromRequireLv(nLv, nMask))
            out.push_back(fx->Id);
        return out;
    };
    // Hujian (pair 5): rows of Hujian and of Hujia (the same bit), All, and Zhuangbei (2042
    // has bit 5); the level-6 row is too high.
    EXPECT_EQ(ids(5, 1 << 5), (std::vector<int32_t>{1, 2, 3, 7}));
    // Hujia (pair 2, bit 2): no member has that bit but All.
    EXPECT_EQ(ids(5, 1 << 2), (std::vector<int32_t>{3}));
    EXPECT_EQ(ids(0, 1 << 30), (std::vector<int32_t>{3, 6}));
    // Toukui (pair 1, bit 1): Zhuangbei 2042 = 0b11111111010 has bit 1.
    EXPECT_EQ(ids(0, 1 << 1), (std::vector<int32_t>{3, 5, 7}));
    EXPECT_TRUE(ids(5, 0).empty());
}

class GameDataCategoryTest : public ::testing::Test {
  protected:
    ScopedGameSetting mScope;
    GameData& mData = mScope.Data();
};

// After the change of setting a rebuilt list would start with the other category, 建筑. Its size
// would be 2 either way, so the address and the first name are what show that the list was kept.
TEST_F(GameDataCategoryTest, CraftItemTypeListLeavesOutTheBuildingCategoryAndIsKept) {
    mScope.Setting().BuildingCraftType = 1;
    mData.CraftTypeTable = {MakeCraftType(2, "工具"), MakeCraftType(1, "建筑"),
                            MakeCraftType(3, "食物")};
    const std::vector<DataCraftType*>& list = mData.CraftItemTypeList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Name, "工具");
    EXPECT_EQ(list[1]->Name, "食物");
    // Built on first use and kept.
    mScope.Setting().BuildingCraftType = 2;
    EXPECT_EQ(&mData.CraftItemTypeList(), &list);
    EXPECT_EQ(mData.CraftItemTypeList().size(), 2u);
    EXPECT_EQ(mData.CraftItemTypeList()[0]->Name, "工具");
}

// Two rows have type 1 and the first one wins. Once found, the pointer is answered without looking
// at the setting again, until Initialize clears it.
TEST_F(GameDataCategoryTest, BuildingCraftTypeIsKeptOnceFound) {
    mScope.Setting().BuildingCraftType = 1;
    mData.CraftTypeTable = {MakeCraftType(2, "工具"), MakeCraftType(1, "建筑"),
                            MakeCraftType(1, "又一个")};
    DataCraftType* building = mData.BuildingCraftType();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->Name, "建筑");
    mScope.Setting().BuildingCraftType = 2;
    EXPECT_EQ(mData.BuildingCraftType(), building);
}

TEST_F(GameDataCategoryTest, BuildingCraftTypeWithoutAMatchAnswersNoneAndSearchesAgain) {
    mScope.Setting().BuildingCraftType = 9;
    mData.CraftTypeTable = {MakeCraftType(2, "工具"), MakeCraftType(3, "食物")};
    EXPECT_EQ(mData.BuildingCraftType(), nullptr);
    EXPECT_EQ(mData.BuildingCraftType(), nullptr);
    // A miss is not kept: once a category matches, it is found.
    mScope.Setting().BuildingCraftType = 3;
    ASSERT_NE(mData.BuildingCraftType(), nullptr);
    EXPECT_EQ(mData.BuildingCraftType()->Name, "食物");
    // And with no match at all, every category is a craft category.
    GameData other;
    other.CraftTypeTable = {MakeCraftType(2, "工具")};
    mScope.Setting().BuildingCraftType = 9;
    EXPECT_EQ(other.CraftItemTypeList().size(), 1u);
}

// Initialize gathers pointers to the rows of type Normal, here ids 1 and 3, and the draw is an
// index into that list. The scripted 1 therefore gives id 3 and the 0 gives id 1; Elite and None
// rows cannot come up.
TEST(GameDataMonsterTest, RandomMonsterNormalDrawsAmongTheNormalMonsters) {
    GameData data;
    data.MonsterTable.resize(4);
    const EMonsterType types[] = {EMonsterType::Normal, EMonsterType::Elite, EMonsterType::Normal,
                                  EMonsterType::None};
    for (size_t i = 0; i < 4; ++i) {
        data.MonsterTable[i].Id = static_cast<int32_t>(i + 1);
        data.MonsterTable[i].Type = types[i];
    }
    data.Initialize();
    ASSERT_EQ(data.MonsterNormalTable().size(), 2u);
    EXPECT_EQ(data.MonsterNormalTable()[0]->Id, 1);
    EXPECT_EQ(data.MonsterNormalTable()[1]->Id, 3);

    tw::ScriptedRandom random;
    random.PushUInts({1, 0});
    EXPECT_EQ(data.RandomMonsterNormal()->Id, 3);
    EXPECT_EQ(data.RandomMonsterNormal()->Id, 1);
    EXPECT_EQ(random.Missing(), 0);
}

// With an empty list the answer is null and no number is taken from the generator, so the call
// does not shift the sequence that later draws see.
TEST(GameDataMonsterTest, RandomMonsterNormalWithoutNormalMonstersDrawsNothing) {
    GameData data;
    data.MonsterTable.resize(1);
    data.MonsterTable[0].Type = EMonsterType::Elite;
    data.Initialize();
    const uint64_t draws = tw::Random::DrawCount();
    EXPECT_EQ(data.RandomMonsterNormal(), nullptr);
    EXPECT_EQ(tw::Random::DrawCount(), draws);
}

}  // namespace
}  // namespace Game::Tidewend
