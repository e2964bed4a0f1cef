/*
 * Checks the file helpers against real files in a temporary folder that each test makes and
 * removes. The main promise is that ReplaceFile either puts the new bytes in place completely or
 * leaves the old file as it was, with no temporary left behind. The tests provoke failures by
 * replacing a folder, writing into a missing folder and taking away write permission, then read
 * the old bytes back or count the entries.
 */
#include "engine/core/FileSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mRoot = fs::temp_directory_path() /
                ("tw-fs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run may have the same name.
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
    }
    void TearDown() override {
        // With an error code these calls report a failure instead of throwing out of the teardown.
        std::error_code ec;
        fs::permissions(mRoot, fs::perms::owner_all, ec);
        fs::remove_all(mRoot, ec);
    }
    std::string Path(const std::string& rel) const { return (mRoot / rel).string(); }
    // Counts direct entries, files and folders alike, without going into subfolders. Tests use it
    // to notice a forgotten temporary.
    size_t EntriesIn(const fs::path& dir) const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
            ++n;
        return n;
    }
    fs::path mRoot;
};

TEST_F(FileSystemTest, CreatesNestedFoldersAndTellsFoldersFromFiles) {
    std::string deep = Path("a/b/c");
    EXPECT_FALSE(tw::FileSystem::FolderExists(deep));
    ASSERT_TRUE(tw::FileSystem::CreateFolder(deep));
    EXPECT_TRUE(tw::FileSystem::FolderExists(deep));
    EXPECT_TRUE(tw::FileSystem::CreateFolder(deep));  // already there
    ASSERT_TRUE(tw::FileSystem::ReplaceFile(Path("a/f"), std::vector<uint8_t>{1}));
    EXPECT_FALSE(tw::FileSystem::FolderExists(Path("a/f")));
    EXPECT_TRUE(tw::FileSystem::FileExists(Path("a/f")));
    std::string err;
    // The parent here is a file, so no folder can be made below it and the reason goes into err.
    EXPECT_FALSE(tw::FileSystem::CreateFolder(Path("a/f/g"), &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(tw::FileSystem::FolderExists(""));
}

TEST_F(FileSystemTest, FolderOfSplitsAtTheLastSlash) {
    struct Case {
        const char* path;
        // The part before the last slash, without that slash, except that "/c.bin" keeps "/"
        // because its folder is the root. No slash gives an empty folder, and "a/" gives "a".
        const char* folder;
    } cases[] = {{"a/b/c.bin", "a/b"}, {"c.bin", ""}, {"/c.bin", "/"}, {"a/", "a"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(tw::FileSystem::FolderOf(c.path), c.folder) << c.path;
}

TEST_F(FileSystemTest, ShorterBytesReplaceALongerFileExactlyAndLeaveNoTemporary) {
    std::string file = Path("data.bin");
    // The first content is 1000 bytes and the second 3. Writing over the old file without
    // shortening it would leave 997 old bytes behind.
    ASSERT_TRUE(tw::FileSystem::ReplaceFile(file, std::vector<uint8_t>(1000, 7)));
    ASSERT_TRUE(tw::FileSystem::ReplaceFile(file, std::vector<uint8_t>{1, 2, 3}));
    std::vector<uint8_t> back;
    ASSERT_TRUE(tw::FileSystem::ReadAll(file, back));
    EXPECT_EQ(back, (std::vector<uint8_t>{1, 2, 3}));
    // Only data.bin may remain; a temporary left beside it would make two.
    EXPECT_EQ(EntriesIn(mRoot), 1u);
}

TEST_F(FileSystemTest, EmptyBytesGiveAnEmptyFile) {
    std::string file = Path("empty.bin");
    ASSERT_TRUE(tw::FileSystem::ReplaceFile(file, {}));
    // Starts with a stray byte, so the check shows that ReadAll replaces what the vector held.
    std::vector<uint8_t> back{9};
    ASSERT_TRUE(tw::FileSystem::ReadAll(file, back));
    EXPECT_TRUE(back.empty());
}

TEST_F(FileSystemTest, ReadingAMissingFileOrAFolderFailsWithTheSystemsText) {
    std::vector<uint8_t> back{9};
    std::string err;
    EXPECT_FALSE(tw::FileSystem::ReadAll(Path("none.bin"), back, &err));
    EXPECT_NE(err.find("none.bin"), std::string::npos);
    // A failed read also empties the vector, so a caller does not mistake old bytes for the file's
    // content.
    EXPECT_TRUE(back.empty());
    err.clear();
    EXPECT_FALSE(tw::FileSystem::ReadAll(mRoot.string(), back, &err));
    EXPECT_FALSE(err.empty());
}

TEST_F(FileSystemTest, AFailedReplaceKeepsTheOldBytesAndLeavesNoTemporary) {
    std::string file = Path("keep.bin");
    ASSERT_TRUE(tw::FileSystem::ReplaceFile(file, std::vector<uint8_t>{4, 5}));
    // Replacing a folder's path fails at the rename; the temporary must go.
    ASSERT_TRUE(tw::FileSystem::CreateFolder(Path("dir/inner")));
    std::string err;
    EXPECT_FALSE(tw::FileSystem::ReplaceFile(Path("dir"), std::vector<uint8_t>{1}, &err));
    EXPECT_FALSE(err.empty());
    // The two entries are keep.bin and dir.
    EXPECT_EQ(EntriesIn(mRoot), 2u);
    // The parent folder is not created on demand; callers have to make it first.
    EXPECT_FALSE(tw::FileSystem::ReplaceFile(Path("missing/x.bin"), std::vector<uint8_t>{1}));
    std::vector<uint8_t> back;
    ASSERT_TRUE(tw::FileSystem::ReadAll(file, back));
    EXPECT_EQ(back, (std::vector<uint8_t>{4, 5}));
}

TEST_F(FileSystemTest, AReadOnlyFolderRefusesTheReplace) {
    // Root may write whatever the mode bits say, so the refusal below would not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    std::string file = Path("ro/file.bin");
    ASSERT_TRUE(tw::FileSystem::CreateFolder(Path("ro")));
    ASSERT_TRUE(tw::FileSystem::ReplaceFile(file, std::vector<uint8_t>{1, 2}));
    // Read and execute still allow entering the folder and reading the file, but not adding or
    // renaming entries. The file's own permissions are unchanged, so the refusal comes from the
    // folder.
    fs::permissions(mRoot / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(tw::FileSystem::ReplaceFile(file, std::vector<uint8_t>{3}));
    std::vector<uint8_t> back;
    ASSERT_TRUE(tw::FileSystem::ReadAll(file, back));
    EXPECT_EQ(back, (std::vector<uint8_t>{1, 2}));
    // Write permission is needed again for the teardown to delete the file inside.
    fs::permissions(mRoot / "ro", fs::perms::owner_all);
}

}  // namespace
