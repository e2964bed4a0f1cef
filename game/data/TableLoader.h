#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/TypeInfo.h"

namespace Game::Tidewend {

class GameData;

// Reads tables a person edits as CSV into lists of registered records; the row class's
// saved fields name the columns, so every table goes through the same code.
//
// The form: the first record is a header naming one field per column (in any order,
// columns may be left out and keep the field's default). An empty cell keeps the default
// too. Cells hold integers, decimal numbers, booleans ("true"/"false", "1"/"0"), texts as
// they are, enumerations by number or member name (a bit set may join names with "|"),
// vectors as "x;y;z" and lists as items separated by ";".
//
// A header cell that names no field is logged and its column ignored. A malformed row is
// logged with the file, its line and the column, and left out; the other rows load. A
// table whose rows have an Id but whose header lacks the Id column loads no rows at all,
// with one error naming the file and the column.
class TableLoader {
  public:
    // Replaces the list field rTable of pObject (of class rType) with the rows of rText.
    // Returns the number of rows read.
    static int LoadTable(void* pObject, const tw::TypeInfo& rType, const tw::MemberInfo& rTable,
                         std::string_view rFileName, std::string_view rText);

    // For every table field of rData that has a file "<rFolder>/<FieldName>.csv" in the
    // resource folder, replaces the table with the file's rows. A table without a file
    // keeps its rows, with a warning.
    static void LoadTables(GameData& rData, const std::string& rFolder);
};

}  // namespace Game::Tidewend
