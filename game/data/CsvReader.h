#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Game::Tidewend {

// One record of a CSV text.
struct CsvRecord {
    int Line = 0;  // 1-based line on which the record starts
    std::vector<std::string> Cells;
    // Set when the record is malformed: the 1-based column and what is wrong.
    int ErrorColumn = 0;
    std::string Error;
};

// Splits a CSV text as spreadsheets write it: cells separated by ",", records by a line
// break (LF or CRLF); a cell in double quotes may hold commas, line breaks and "" for a
// quote. A UTF-8 byte-order mark is skipped and empty lines give no record.
class CsvReader {
  public:
    static std::vector<CsvRecord> Read(std::string_view text);
};

}  // namespace Game::Tidewend
