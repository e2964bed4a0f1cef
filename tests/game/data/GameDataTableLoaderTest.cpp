/*
 * Checks how CSV text becomes table rows and what is logged when it cannot. Most tests hand text
 * straight to LoadTable, which finds the target table through reflection, matches header names to
 * the row's fields and converts cell by cell. Others write files to temporary resources and call
 * LoadTables for a whole folder. A LogCapture has to exist before the load so that the messages
 * can be compared. Faults are contained at the smallest level that works: a column, a row, or a
 * whole table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/data/DataRegistration.h"
#include "game/data/GameData.h"
#include "game/data/TableLoader.h"
#include "tests/framework/core/TempResources.h"

namespace Game::Tidewend {
namespace {

using tw::LogCapture;
using tw::LogLevel;

// A row with the cell forms the game's tables do not use yet.
struct FormRow {
    // Fields of this row cover number lists, enum lists, a vector, a boolean and a double, each
    // read from a single cell.
    std::vector<int32_t> Ids;
    std::vector<EEquipPair> Pairs;
    tw::Vector3 Offset;
    bool Flag = false;
    double Precise = 0.0;
};
struct FormTable {
    std::vector<FormRow> Rows;
};

class TableLoaderTest : public ::testing::Test {
  protected:
    // Registration comes first because the tests look up types and members by reflection and
    // dereference the results at once.
    void SetUp() override {
        RegisterDataTypes();
        tw::Class<FormRow>("Test.FormRow")
            .Field("Ids", &FormRow::Ids)
            .Field("Pairs", &FormRow::Pairs)
            .Field("Offset", &FormRow::Offset)
            .Field("Flag", &FormRow::Flag)
            .Field("Precise", &FormRow::Precise);
        tw::Class<FormTable>("Test.FormTable").Field("Rows", &FormTable::Rows);
    }

    // Loads from memory: the path given here only shows up in the log messages. The result is the
    // number of rows that were kept, so skipped rows are not counted.
    int LoadItems(GameData& rData, const std::string& rText) {
        const tw::TypeInfo& type = *tw::TypeOf<GameData>();
        return TableLoader::LoadTable(&rData, type, *type.FindMember("ItemTable"),
                                      "Tables/ItemTable.csv", rText);
    }
};

// Enum cells may hold a name or a number, so "3" becomes Tool. Flags are joined with "|", and
// Monster with TreasureChest together equal All. The quotes around the first description keep its
// comma from starting another cell.
TEST_F(TableLoaderTest, ColumnsNameFieldsInAnyOrderAndMissingOnesKeepDefaults) {
    GameData data;
    const int rows = LoadItems(data,
                               "Name,Id,Type,DropType,Weight,Desc\n"
                               "木材,10001,Material,Monster|TreasureChest,0.5,\"轻,好用\"\n"
                               "锤子,30001,3,,1.25,\n");
    EXPECT_EQ(rows, 2);
    ASSERT_EQ(data.ItemTable.size(), 2u);
    const DataItem& wood = data.ItemTable[0];
    EXPECT_EQ(wood.Id, 10001);
    EXPECT_EQ(wood.Name, "木材");
    EXPECT_EQ(wood.Type, EItemType::Material);
    EXPECT_EQ(wood.DropType, EDropType::All);
    EXPECT_FLOAT_EQ(wood.Weight, 0.5f);
    EXPECT_EQ(wood.Desc, "轻,好用");
    EXPECT_EQ(wood.StackMax, 1);  // no column: the row's default
    const DataItem& hammer = data.ItemTable[1];
    EXPECT_EQ(hammer.Type, EItemType::Tool);
    EXPECT_EQ(hammer.DropType, EDropType::None);  // empty cell: the default
    EXPECT_FLOAT_EQ(hammer.Weight, 1.25f);
}

// The row pushed beforehand must be gone, since a load that gets through replaces rows and does
// not append.
TEST_F(TableLoaderTest, ReplacesTheWholeTable) {
    GameData data;
    data.ItemTable.push_back(DataItem{});
    LoadItems(data, "Id\n7\n");
    ASSERT_EQ(data.ItemTable.size(), 1u);
    EXPECT_EQ(data.ItemTable[0].Id, 7);
}

// The name becomes the test's suffix, the row is inserted as the third line of the text, and the
// error is the message expected for it.
struct BadRowCase {
    const char* name;
    std::string row;
    std::string error;
};

class TableLoaderBadRowTest : public TableLoaderTest,
                              public ::testing::WithParamInterface<BadRowCase> {};

TEST_P(TableLoaderBadRowTest, LogsFileLineAndColumnAndSkipsOnlyThatRow) {
    const BadRowCase& c = GetParam();
    GameData data;
    LogCapture log;
    const int rows = LoadItems(data,
                               "Id,StackMax,Type,Weight,Name\n"
                               "1,5,Food,1,好\n" +
                                   c.row + "\n3,5,0,1,也好\n");
    EXPECT_EQ(rows, 2);
    ASSERT_EQ(data.ItemTable.size(), 2u);
    EXPECT_EQ(data.ItemTable[0].Id, 1);
    EXPECT_EQ(data.ItemTable[1].Id, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// 3000000000 is a valid integer but exceeds the 32-bit maximum of 2147483647, so it gets a message
// of its own. The row with too many cells is reported at column 6, the first one beyond the five
// headers.
INSTANTIATE_TEST_SUITE_P(
    Cells, TableLoaderBadRowTest,
    ::testing::Values(
        BadRowCase{"NotAnInteger", "2,五,Food,1,坏",
                   "数据表 Tables/ItemTable.csv 第3行第2列：StackMax：\"五\" 不是整数，该行已跳过"},
        BadRowCase{
            "FractionForInteger", "2,1.5,Food,1,坏",
            "数据表 Tables/ItemTable.csv 第3行第2列：StackMax：\"1.5\" 不是整数，该行已跳过"},
        BadRowCase{"IntegerOutOfRange", "2,3000000000,Food,1,坏",
                   "数据表 Tables/ItemTable.csv 第3行第2列：StackMax：\"3000000000\" "
                   "超出取值范围，该行已跳过"},
        BadRowCase{"UnknownEnumName", "2,5,Drink,1,坏",
                   "数据表 Tables/ItemTable.csv 第3行第3列：Type：EItemType 没有名为 \"Drink\" "
                   "的值，该行已跳过"},
        BadRowCase{"NotANumber", "2,5,Food,重,坏",
                   "数据表 Tables/ItemTable.csv 第3行第4列：Weight：\"重\" 不是数字，该行已跳过"},
        BadRowCase{"InfinityIsNoNumber", "2,5,Food,inf,坏",
                   "数据表 Tables/ItemTable.csv 第3行第4列：Weight：\"inf\" 不是数字，该行已跳过"},
        BadRowCase{"TooManyCells", "2,5,Food,1,坏,多",
                   "数据表 Tables/ItemTable.csv 第3行第6列：单元格多于表头的 5 列，该行已跳过"},
        BadRowCase{"TextAfterQuote", "2,5,Food,1,\"坏\"了",
                   "数据表 Tables/ItemTable.csv 第3行第5列：引号后有多余的字符，该行已跳过"}),
    [](const ::testing::TestParamInfo<BadRowCase>& info) { return std::string(info.param.name); });

TEST_F(TableLoaderTest, UnclosedQuoteLosesTheRestOfTheFileButKeepsEarlierRows) {
    GameData data;
    LogCapture log;
    LoadItems(data, "Id,Name\n1,好\n2,\"坏\n3,也\n");
    ASSERT_EQ(data.ItemTable.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "数据表 Tables/ItemTable.csv 第3行第2列：引号未闭合，该行已跳过"));
}

// Of two columns with the same name the first one counts: Id stays 1 although the fourth cell says
// 2. Every rejected header is reported with its own column number, and the cells below it are not
// used.
TEST_F(TableLoaderTest, HeaderProblemsIgnoreTheColumnAndKeepTheRows) {
    GameData data;
    LogCapture log;
    LoadItems(data, "Id,Colour,,Id,mItems\n1,red,x,2,y\n");
    ASSERT_EQ(data.ItemTable.size(), 1u);
    EXPECT_EQ(data.ItemTable[0].Id, 1);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "数据表 Tables/ItemTable.csv 第1行第2列：DataItem 没有字段 \"Colour\"，该列被忽略"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "数据表 Tables/ItemTable.csv 第1行第3列：字段名为空，该列被忽略"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "数据表 Tables/ItemTable.csv 第1行第4列：字段 \"Id\" 重复，该列被忽略"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "数据表 Tables/ItemTable.csv 第1行第5列：DataItem 没有字段 \"mItems\"，该列被忽略"));
}

// Without a header the load gives up before touching the table, so the old row survives, unlike in
// a successful load.
TEST_F(TableLoaderTest, EmptyFileIsAnErrorAndLeavesTheTable) {
    GameData data;
    data.ItemTable.push_back(DataItem{});
    LogCapture log;
    EXPECT_EQ(LoadItems(data, ""), 0);
    EXPECT_EQ(data.ItemTable.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "数据表 Tables/ItemTable.csv：缺少表头行"));
}

// A missing Id column empties the table, even of the row it held before, while the craft table
// beside it still loads.
TEST_F(TableLoaderTest, ATableWithoutItsIdColumnIsSkippedWithOneError) {
    tw::testing::TempResources resources;
    // The Id header is misspelt: that column is ignored, and no row could be told apart.
    resources.Write("Data/ItemTable.csv", "Name,Idd,StackMax\n木材,1,5\n塑料,2,5\n绳子,3,5\n");
    resources.Write("Data/CraftTable.csv", "Id,RequireBuildingItemId\n1,0\n");
    GameData data;
    data.ItemTable.push_back(DataItem{});
    LogCapture log;
    TableLoader::LoadTables(data, "Data");
    // The error count below also covers this check: the emptied table must not set off further
    // errors after the two from loading.
    data.CheckAuthoredValues();
    EXPECT_TRUE(data.ItemTable.empty());
    EXPECT_EQ(data.CraftTable.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "数据表 Data/ItemTable.csv 第1行第2列：DataItem 没有字段 \"Idd\"，该列被忽略"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "数据表 Data/ItemTable.csv：缺少 Id 列，整个表被跳过"));
}

// List and vector parts are separated by ";" because the comma ends a cell. Enum list entries may
// mix names and numbers: "Hujia;11" gives Hujia and Wuqi. One bad part, such as the "x" in "x;2",
// rejects the whole row, and a vector needs exactly three numbers.
TEST_F(TableLoaderTest, ListsVectorsBooleansAndDoubles) {
    FormTable table;
    const tw::TypeInfo& type = *tw::TypeOf<FormTable>();
    LogCapture log;
    const int rows = TableLoader::LoadTable(&table, type, *type.FindMember("Rows"), "Form.csv",
                                            "Ids,Pairs,Offset,Flag,Precise\n"
                                            "1;2;3,Hujia;11,0;2.5;-1,TRUE,0.1\n"
                                            "4,,,0,\n"
                                            "x;2,,,,\n"
                                            ",,1;2,,\n"
                                            ",,,yes,\n");
    EXPECT_EQ(rows, 2);
    ASSERT_EQ(table.Rows.size(), 2u);
    EXPECT_EQ(table.Rows[0].Ids, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(table.Rows[0].Pairs, (std::vector<EEquipPair>{EEquipPair::Hujia, EEquipPair::Wuqi}));
    EXPECT_EQ(table.Rows[0].Offset, tw::Vector3(0.0f, 2.5f, -1.0f));
    EXPECT_TRUE(table.Rows[0].Flag);
    // Exact equality shows that the cell is not narrowed to float on the way, as a float 0.1 would
    // differ from the double 0.1.
    EXPECT_EQ(table.Rows[0].Precise, 0.1);
    EXPECT_EQ(table.Rows[1].Ids, (std::vector<int32_t>{4}));
    EXPECT_FALSE(table.Rows[1].Flag);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "数据表 Form.csv 第4行第1列：Ids：\"x\" 不是整数，该行已跳过"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "数据表 Form.csv 第5行第3列：Offset：\"1;2\" 不是 3 个以 ; 分隔的数字，该行已跳过"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "数据表 Form.csv 第6行第4列：Flag：\"yes\" 不是布尔值(true/false)，该行已跳过"));
}

// The file name is the table's member name plus ".csv" inside the given folder. A missing file is
// only a warning, so the error count stays at zero.
TEST_F(TableLoaderTest, LoadTablesReadsEveryTableFileOfTheFolder) {
    tw::testing::TempResources resources;
    resources.Write("Data/ItemTable.csv", "Id,Name\n1,木材\n2,塑料\n");
    resources.Write("Data/PlayerLevelTable.csv", "Level,NextLevelExp,PerkNum\n1,10,1\n");
    GameData data;
    data.ShopTable.push_back(DataShop{5, 1});
    LogCapture log;
    TableLoader::LoadTables(data, "Data");
    EXPECT_EQ(data.ItemTable.size(), 2u);
    ASSERT_EQ(data.PlayerLevelTable.size(), 1u);
    EXPECT_EQ(data.PlayerLevelTable[0].NextLevelExp, 10);
    // A table without its file keeps what it had, and says so.
    ASSERT_EQ(data.ShopTable.size(), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "数据表 Data/ShopTable.csv 不存在，ShopTable 保持原样"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Game::Tidewend
