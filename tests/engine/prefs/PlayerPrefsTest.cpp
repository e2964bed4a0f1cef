/*
 * Checks the static PlayerPrefs calls against the store behind them, and the rules by which
 * DataFolder picks and creates the folder of the default database. A case installs a store through
 * ScopedPlayerPrefs or OpenDefault, or installs none, then writes and reads through the facade.
 * The current store and the folder override outlive a single case, so the fixtures reset what
 * their cases change. Log lines are part of the contract and are compared as text.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ScopedPlayerPrefs.h"
#include "tests/engine/prefs/TempFolder.h"

namespace tw {
namespace {

using test::ScopedEnv;
using test::TempFolder;

// Each case starts with no data-folder override and no current store.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataFolder::SetOverride({});
        PlayerPrefs::SetStore(nullptr);
    }
    // Cleared again here because cases under another fixture do not run this SetUp and would
    // inherit the leftovers.
    void TearDown() override {
        DataFolder::SetOverride({});
        PlayerPrefs::SetStore(nullptr);
    }
};

TEST_F(PlayerPrefsTest, FacadeUsesTheCurrentStore) {
    ScopedPlayerPrefs scope;
    PlayerPrefs::SetInt("GameVersion", 4);
    PlayerPrefs::SetString("MWorld_Prefs", "{\"Wind\":0.1}");
    // Read from the scope's own store rather than the facade, which shows where the static call
    // put the value.
    EXPECT_EQ(4, scope.Store().GetInt("GameVersion"));
    EXPECT_TRUE(PlayerPrefs::HasKey("MWorld_Prefs"));
    EXPECT_EQ("{\"Wind\":0.1}", PlayerPrefs::GetString("MWorld_Prefs"));
    EXPECT_EQ(8, PlayerPrefs::GetInt("Missing", 8));
    PlayerPrefs::DeleteKey("MWorld_Prefs");
    EXPECT_FALSE(PlayerPrefs::HasKey("MWorld_Prefs"));
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("GameVersion"));
}

TEST_F(PlayerPrefsTest, ScopesNestAndRestoreThePreviousStore) {
    ScopedPlayerPrefs outer;
    PlayerPrefs::SetInt("k", 1);
    {
        ScopedPlayerPrefs inner;
        // The inner scope has a store of its own: the outer 1 is invisible in it, and the 2
        // written next must not reach the outer store.
        EXPECT_FALSE(PlayerPrefs::HasKey("k"));
        PlayerPrefs::SetInt("k", 2);
    }
    EXPECT_EQ(1, PlayerPrefs::GetInt("k"));
    // Compares addresses, so the very same store object must be current again, not an equal copy.
    EXPECT_EQ(PlayerPrefs::Store().get(), &outer.Store());
}

TEST_F(PlayerPrefsTest, AFileScopePersistsAcrossScopes) {
    TempFolder folder;
    {
        // This scope has to end before the next one opens the path, so that the text can come only
        // from the file.
        ScopedPlayerPrefs scope(folder / "prefs.db");
        PlayerPrefs::SetString("MPlayer_Prefs", "背包");
    }
    ScopedPlayerPrefs scope(folder / "prefs.db");
    EXPECT_EQ("背包", PlayerPrefs::GetString("MPlayer_Prefs"));
}

TEST_F(PlayerPrefsTest, WithoutAStoreTheFirstAccessWarnsOnceAndKeepsValuesInMemory) {
    LogCapture log;
    // This first access makes the fallback store and logs the warning; the two calls after it must
    // leave the log at one entry.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(3, PlayerPrefs::GetInt("k"));
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "PlayerPrefs: no store was opened; preferences are kept in memory "
                             "only"));
    ASSERT_TRUE(PlayerPrefs::Store());
    // An empty path is how a memory store is told from a file store.
    EXPECT_TRUE(PlayerPrefs::Store()->FilePath().empty());
}

TEST_F(PlayerPrefsTest, OpenDefaultCreatesTheDatabaseInTheDataFolder) {
    TempFolder folder;
    // Neither level exists yet, so OpenDefault has to create both.
    const auto data = folder / "nested" / "tidewend";
    DataFolder::SetOverride(data);
    LogCapture log;
    PrefsStore& store = PlayerPrefs::OpenDefault();
    EXPECT_EQ(data / "prefs.db", store.FilePath());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "PlayerPrefs: using " + (data / "prefs.db").string()));
    PlayerPrefs::SetInt("GameVersion", 4);
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
}

TEST_F(PlayerPrefsTest, OpenDefaultFallsBackToMemoryWhenTheFolderIsUnusable) {
    TempFolder folder;
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // whatever the user's rights are.
    std::ofstream(folder / "file") << "x";
    DataFolder::SetOverride(folder / "file" / "tidewend");
    LogCapture log;
    PrefsStore& store = PlayerPrefs::OpenDefault();
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.FilePath().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "PlayerPrefs: preferences are kept in memory only and will not be "
                             "saved"));
    EXPECT_TRUE(PlayerPrefs::SetInt("k", 1));
    EXPECT_EQ(1, PlayerPrefs::GetInt("k"));
}

class DataFolderTest : public ::testing::Test {
  protected:
    void TearDown() override { DataFolder::SetOverride({}); }
};

// The flag and TIDEWEND_DATA_DIR are taken as they are, while the XDG and home folders get a
// suffix: "/env" stays "/env", but "/xdg" becomes "/xdg/tidewend".
TEST_F(DataFolderTest, PrecedenceOfFlagEnvironmentXdgAndHome) {
    struct Case {
        const char* name;
        const char* flag;
        const char* env;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"flag wins", "/flag", "/env", "/xdg", "/home/p", "/flag"},
        {"environment next", nullptr, "/env", "/xdg", "/home/p", "/env"},
        {"xdg next", nullptr, nullptr, "/xdg", "/home/p", "/xdg/tidewend"},
        {"empty environment is unset", nullptr, "", "/xdg", "/home/p", "/xdg/tidewend"},
        {"relative xdg is ignored", nullptr, nullptr, "rel", "/home/p",
         "/home/p/.local/share/tidewend"},
        {"home last", nullptr, nullptr, nullptr, "/home/p", "/home/p/.local/share/tidewend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets the three variables itself, so the environment of the machine running the
        // test cannot decide the result.
        ScopedEnv env("TIDEWEND_DATA_DIR", c.env);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // A null flag becomes an empty path, which clears the override and leaves the choice to
        // the environment.
        DataFolder::SetOverride(c.flag ? std::filesystem::path(c.flag) : std::filesystem::path());
        EXPECT_EQ(std::filesystem::path(c.expected), DataFolder::Resolve());
    }
}

TEST_F(DataFolderTest, EnsureCreatesTheFolderOrSaysWhyNot) {
    TempFolder folder;
    DataFolder::SetOverride(folder / "a" / "b");
    auto made = DataFolder::Ensure();
    ASSERT_TRUE(made);
    EXPECT_TRUE(std::filesystem::is_directory(*made));

    std::ofstream(folder / "file") << "x";
    DataFolder::SetOverride(folder / "file");
    LogCapture log;
    EXPECT_FALSE(DataFolder::Ensure());
    ASSERT_EQ(1u, log.Entries().size());
    // Position 0 means the line starts with this text; the reason after the colon is left open, as
    // its wording depends on the system.
    EXPECT_EQ(0u, log.Entries()[0].text.find("DataFolder: cannot create data folder '" +
                                             (folder / "file").string() + "': "));
}

}  // namespace
}  // namespace tw
