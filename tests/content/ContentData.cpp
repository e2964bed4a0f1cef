/*
 * Loads the authored content once and keeps it for the content tests, in two forms: the settings
 * as the game's own loader builds them, and the raw text of the CSV tables and JSON assets. The
 * raw form keeps line numbers, which Row, RowAt and At use to turn a key, an index or a JSON path
 * into a "file:line" place. Get builds the object on first use, and a googletest environment calls
 * Release after the last test. All source paths go through SourcePath, so one variable can move
 * the whole set.
 */
#include "tests/content/ContentData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/reflect/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "game/GameRegistration.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/pool/PrefabMap.h"
#include "platform/PlatformRegistration.h"

namespace Game::Tidewend::Content {

namespace {

// A static inside a function is built on the first call, so it does not depend on the order in
// which files initialise. The reference lets Get fill the pointer and Release empty it.
std::unique_ptr<ContentData>& Loaded() {
    static std::unique_ptr<ContentData> loaded;
    return loaded;
}

// Gives the loaded settings assets back when the test program ends.
class ReleaseAtEnd : public ::testing::Environment {
  public:
    void TearDown() override { ContentData::Release(); }
};

// Initialised before main, so the environment is known before the tests run. Googletest takes
// ownership, and deleting it here would free it twice.
[[maybe_unused]] ::testing::Environment* const kReleaseAtEnd =
    ::testing::AddGlobalTestEnvironment(new ReleaseAtEnd());

}  // namespace

std::string_view KeyColumnOf(std::string_view rTable) {
    // These rows have no key column, so Row can name only the file for them; RowAt still finds a
    // line by index.
    if (rTable == "ShopTable")
        return {};
    if (rTable == "CraftTypeTable")
        return "CraftType";
    if (rTable == "PlayerLevelTable")
        return "Level";
    return "Id";
}

ContentData& ContentData::Get() {
    std::unique_ptr<ContentData>& loaded = Loaded();
    // The pointer is set only after the constructor returns, so nothing the constructor runs may
    // call Get. After a Release the next call loads everything again.
    if (!loaded)
        loaded.reset(new ContentData());
    return *loaded;
}

// References obtained from Data must not be used after this. The early return leaves the two
// singletons alone when no content was loaded.
void ContentData::Release() {
    if (!Loaded())
        return;
    PrefabMap::DestroyInstance();
    GameSetting::DestroyInstance();
    Loaded().reset();
}

ContentData::ContentData() {
    // The whole game's classes, as the app registers them.
    RegisterGameTypes();
    RegisterPlatformTypes();

    // The root must change before the cache and both singletons are dropped; the Instance calls
    // below then load from this folder instead of returning objects from an earlier one.
    tw::Resources::SetRoot(SourcePath("assets/resources"));
    tw::Resources::Clear();
    GameSetting::DestroyInstance();
    PrefabMap::DestroyInstance();
    {
        // The block limits the capture to loading the two singletons, so mLoadLog holds no
        // messages from registration or from reading the raw files.
        tw::LogCapture capture;
        mSetting = GameSetting::Instance();
        mPrefabs = PrefabMap::Instance();
        mLoadLog = capture.Entries();
    }
    // Comes after mSetting is set, because the table folder is taken from it.
    ReadTables();
    ReadAssets();
}

// Needs both the settings and their DataTable to have loaded; there is no fallback here as there
// is in ReadTables.
GameData& ContentData::Data() const {
    return *mSetting->DataTable;
}

void ContentData::ReadTables() {
    const std::string folder =
        mSetting && mSetting->DataTable && !mSetting->DataTable->TableFolder.empty()
            ? mSetting->DataTable->TableFolder
            : std::string("Tables");
    // The tables come from GameData's own fields: a list of records called FXTable leads to
    // FXTable.csv in the folder. A new table field is picked up without a change here.
    for (const tw::MemberInfo* m : tw::TypeOf<GameData>()->SerializedFields()) {
        if (m->DataKind != tw::ValueKind::List || !m->DataType ||
            m->DataType->Category() != tw::TypeCategory::Record)
            continue;
        Table table;
        table.File = folder + "/" + m->Name + ".csv";
        const std::string path = SourcePath("assets/resources/" + table.File);
        // An absent file still gets an entry, with Present false and no records, so a test can
        // tell it from a table that is not known at all.
        table.Present = std::filesystem::exists(path);
        if (table.Present)
            table.Records = CsvReader::Read(ReadFile(path));
        const std::string_view key = KeyColumnOf(m->Name);
        if (!table.Records.empty() && !key.empty()) {
            const std::vector<std::string>& header = table.Records.front().Cells;
            auto column = std::find(header.begin(), header.end(), key);
            // Without the key column KeyLines stays empty, and Row falls back to the file name.
            if (column != header.end()) {
                const size_t at = static_cast<size_t>(column - header.begin());
                for (size_t r = 1; r < table.Records.size(); ++r) {
                    if (at < table.Records[r].Cells.size())
                        table.KeyLines.emplace(table.Records[r].Cells[at], table.Records[r].Line);
                }
            }
        }
        mTables.push_back(std::move(table));
    }
}

void ContentData::ReadAssets() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("assets/resources"))) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps reports the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        Asset asset;
        asset.File = file.filename().string();
        asset.Text = ReadFile(file.string());
        // A non-empty ParseError marks a failed parse, so a failure without a message is given
        // one. The asset is kept either way.
        if (!tw::JsonValue::Parse(asset.Text, asset.Json, &asset.ParseError) &&
            asset.ParseError.empty())
            asset.ParseError = "unreadable JSON";
        asset.Lines = JsonLines(asset.Text);
        mAssets.push_back(std::move(asset));
    }
}

const ContentData::Table* ContentData::FindTable(std::string_view rName) const {
    for (const Table& table : mTables) {
        const size_t slash = table.File.find_last_of('/');
        // Without a slash, npos + 1 wraps to 0 and the whole name is used. Cutting four characters
        // relies on ReadTables ending each name in ".csv".
        std::string_view name = std::string_view(table.File).substr(slash + 1);
        name.remove_suffix(4);  // ".csv"
        if (name == rName)
            return &table;
    }
    return nullptr;
}

const ContentData::Asset* ContentData::FindAsset(std::string_view rFile) const {
    for (const Asset& asset : mAssets) {
        if (asset.File == rFile)
            return &asset;
    }
    return nullptr;
}

std::string ContentData::Row(std::string_view rTable, int64_t nKey) const {
    const Table* table = FindTable(rTable);
    if (!table)
        return std::string(rTable);
    // Keys are compared as text: 7 looks for "7" and would not find a cell written "007".
    auto it = table->KeyLines.find(std::to_string(nKey));
    if (it == table->KeyLines.end())
        return table->File;
    return table->File + ":" + std::to_string(it->second);
}

std::string ContentData::RowAt(std::string_view rTable, size_t nIndex) const {
    const Table* table = FindTable(rTable);
    if (!table)
        return std::string(rTable);
    // Index 0 is the first data row, Records[1]. Adding 1 on the left avoids the wrap-around that
    // size() - 1 would have on an empty table.
    if (nIndex + 1 >= table->Records.size())
        return table->File;
    return table->File + ":" + std::to_string(table->Records[nIndex + 1].Line);
}

std::string ContentData::At(std::string_view rFile, std::string_view rPath) const {
    const Asset* asset = FindAsset(rFile);
    if (!asset)
        return std::string(rFile);
    return asset->File + ":" + std::to_string(asset->Lines.LineOf(rPath));
}

std::string ContentData::SourcePath(std::string_view rRelative) {
    // TW_CONTENT_DIR checks another copy of the content (a folder holding assets/ and
    // README.md), to try out changes before they go into the tree.
    const char* other = std::getenv("TW_CONTENT_DIR");
    // A variable that is set but empty counts as not set.
    const std::string root = other && *other ? std::string(other) : std::string(TW_SOURCE_DIR);
    return root + "/" + std::string(rRelative);
}

std::string ContentData::ReadFile(const std::string& rPath) {
    // Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an
    // empty string, the same as an empty file.
    std::ifstream in(rPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Game::Tidewend::Content
