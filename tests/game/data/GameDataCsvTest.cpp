/*
 * Feeds small texts to CsvReader::Read and checks the records it returns: their cells, the line
 * they start on and their error. Well-formed input is covered by a table of cases that must give
 * no error. Malformed quotes have tests of their own, since there the record carries a message and
 * a column instead of stopping the read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/CsvReader.h"

namespace Game::Tidewend {
namespace {

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> cells;
    // The line each record starts on, counted from 1 in the text.
    std::vector<int> lines;
};

class CsvReaderTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderTest, SplitsRecordsAndCells) {
    const CsvCase& c = GetParam();
    std::vector<CsvRecord> records = CsvReader::Read(c.text);
    ASSERT_EQ(records.size(), c.cells.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Cells, c.cells[i]) << "record " << i;
        EXPECT_EQ(records[i].Line, c.lines[i]) << "record " << i;
        EXPECT_TRUE(records[i].Error.empty()) << records[i].Error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CsvReaderTest,
    ::testing::Values(
        CsvCase{"Plain", "Id,Name\n1,木材\n", {{"Id", "Name"}, {"1", "木材"}}, {1, 2}},
        CsvCase{"NoFinalBreak", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        CsvCase{"CrLf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        CsvCase{"ByteOrderMark",
                "\xEF\xBB\xBF"
                "a\n1\n",
                {{"a"}, {"1"}},
                {1, 2}},
        CsvCase{"EmptyLinesSkipped", "a\n\n1\n\r\n2\n", {{"a"}, {"1"}, {"2"}}, {1, 3, 5}},
        CsvCase{"EmptyCellsKept", "a,b,c\n,,\n", {{"a", "b", "c"}, {"", "", ""}}, {1, 2}},
        CsvCase{"QuotedComma", "a\n\"木材,塑料\"\n", {{"a"}, {"木材,塑料"}}, {1, 2}},
        CsvCase{"DoubledQuote", "a\n\"说\"\"好\"\"\"\n", {{"a"}, {"说\"好\""}}, {1, 2}},
        CsvCase{"BreakInsideQuotes",
                "a,b\n\"第一行\n第二行\",x\n3,y\n",
                {{"a", "b"}, {"第一行\n第二行", "x"}, {"3", "y"}},
                {1, 2, 4}},
        CsvCase{"QuotedCrLfKept", "a\n\"x\r\ny\"\r\n", {{"a"}, {"x\r\ny"}}, {1, 2}},
        CsvCase{"EmptyQuotedCell", "a,b\n\"\",2\n", {{"a", "b"}, {"", "2"}}, {1, 2}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

// The open quote takes in the rest of the text, "2,3" included, so two records come back and not
// three. ErrorColumn counts cells from 1, not characters: the quote opens the second cell.
TEST(CsvReaderErrorTest, UnclosedQuoteMarksTheRecordAndColumn) {
    std::vector<CsvRecord> records = CsvReader::Read("a,b\n1,\"open\n2,3\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Line, 2);
    EXPECT_EQ(records[1].ErrorColumn, 2);
    EXPECT_EQ(records[1].Error, "引号未闭合");
}

TEST(CsvReaderErrorTest, TextAfterClosingQuoteIsAnError) {
    std::vector<CsvRecord> records = CsvReader::Read("a,b,c\n1,2,\"x\"y\n4,5,6\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].ErrorColumn, 3);
    EXPECT_EQ(records[1].Error, "引号后有多余的字符");
    // The next record is read as usual.
    EXPECT_TRUE(records[2].Error.empty());
    EXPECT_EQ(records[2].Cells, (std::vector<std::string>{"4", "5", "6"}));
}

}  // namespace
}  // namespace Game::Tidewend
