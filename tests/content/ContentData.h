#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serialize/JsonValue.h"
#include "game/data/CsvReader.h"
#include "tests/content/JsonLines.h"

namespace Game::Tidewend {
class GameData;
class GameSetting;
class PrefabMap;
}  // namespace Game::Tidewend

namespace Game::Tidewend::Content {

// The game's authored content as the game loads it (settings, tables, template pool), with
// the raw files beside it so that every finding can name its file and line.
class ContentData {
  public:
    struct Table {
        std::string File;                // relative to the resource folder: "Tables/ItemTable.csv"
        std::vector<CsvRecord> Records;  // the header first
        std::unordered_map<std::string, int> KeyLines;  // key cell -> line of its first row
        bool Present = false;
    };
    struct Asset {
        std::string File;  // "GameSetting.json"
        std::string Text;
        tw::JsonValue Json;
        std::string ParseError;  // empty when the text parsed
        JsonLines Lines;
    };

    // Loaded on first use, once per test program.
    static ContentData& Get();
    // Releases the loaded settings assets (end of the test program).
    static void Release();

    GameSetting& Setting() const { return *mSetting; }
    GameData& Data() const;
    PrefabMap& Prefabs() const { return *mPrefabs; }
    // Everything the loading of the settings assets and tables wrote to the log.
    const std::vector<tw::LogEntry>& LoadLog() const { return mLoadLog; }

    const Table* FindTable(std::string_view rName) const;
    const std::vector<Table>& Tables() const { return mTables; }
    const Asset* FindAsset(std::string_view rFile) const;
    const std::vector<Asset>& Assets() const { return mAssets; }

    // "Tables/ItemTable.csv:12": the row of rTable whose key column holds nKey (the file
    // alone when no row has it).
    std::string Row(std::string_view rTable, int64_t nKey) const;
    // The row at a position of the table (for tables without a key).
    std::string RowAt(std::string_view rTable, size_t nIndex) const;
    // "GameSetting.json:40": the value at a JSON path of an asset.
    std::string At(std::string_view rFile, std::string_view rPath) const;

    // A path below the repository, or below TW_CONTENT_DIR when that is set.
    static std::string SourcePath(std::string_view rRelative);
    static std::string ReadFile(const std::string& rPath);

  private:
    ContentData();
    void ReadTables();
    void ReadAssets();

    GameSetting* mSetting = nullptr;
    PrefabMap* mPrefabs = nullptr;
    std::vector<tw::LogEntry> mLoadLog;
    std::vector<Table> mTables;
    std::vector<Asset> mAssets;
};

// The column that keys each table's rows (empty: rows are only known by position).
std::string_view KeyColumnOf(std::string_view rTable);

}  // namespace Game::Tidewend::Content
