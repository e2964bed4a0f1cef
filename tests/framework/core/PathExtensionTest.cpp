/*
 * Pins path joining and extension stripping as pure text work, then checks copying against real
 * files. The text tests run tables of inputs and compare whole strings. The copy tests share a
 * fixture that gives each one an empty folder under the system's temp directory, and the tests
 * build their sources there, call Copy and read the results back from disk.
 */
#include "framework/core/PathExtension.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Skerrow {
namespace {

namespace fs = std::filesystem;

TEST(PathExtensionTest, Combine) {
    struct Case {
        char separator;
        std::vector<std::string_view> parts;
        std::string expected;
    };
    // Both slash kinds count as separators on input and come out as the requested one. Empty parts
    // add nothing, so {"", "a"} is "a" with no leading slash. A first part "/" keeps the path
    // absolute, while the same part in the middle vanishes: "a", "/", "b" gives "a/b".
    const Case cases[] = {
        {'/', {"a\\b\\", "", "c/"}, "a/b/c"},
        {'\\', {"x/y", "z"}, "x\\y\\z"},
        {'/', {}, ""},
        {'/', {"", ""}, ""},
        {'/', {"", "a"}, "a"},
        {'/', {"a", "/b/", "\\\\c\\\\"}, "a/b/c"},
        {'/', {"/", "usr", "lib"}, "/usr/lib"},
        {'/', {"a", "/", "b"}, "a/b"},
        {'/', {"Assets", "资源/图标.png"}, "Assets/资源/图标.png"},
        // Only one trailing separator of the first part goes.
        {'/', {"a//", "b"}, "a//b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, PathExtension::Combine(c.separator, c.parts)) << c.expected;
    }
    EXPECT_EQ("p/q", PathExtension::Combine({"p\\", "q"}));
}

TEST(PathExtensionTest, GetPathWithoutExtension) {
    // The search for the dot stays within the last segment, so "dir.v2/file" is left whole, and
    // just the last dot cuts: "c.d.e" becomes "c.d". Backslashes come back as forward slashes.
    const std::pair<std::string, std::string> cases[] = {
        {"Assets/Game/Tidewend/Resources/GameEvent.asset",
         "Assets/Game/Tidewend/Resources/GameEvent"},
        {"GameEvent.asset", "GameEvent"},
        {"Settings/Ad.asset", "Settings/Ad"},
        {"a\\b\\c.d.e", "a/b/c.d"},
        {"noext", "noext"},
        {"dir.v2/file", "dir.v2/file"},
        {"/abs.txt", "/abs"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(expected, PathExtension::GetPathWithoutExtension(path)) << path;
    }
}

class PathCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep tests that run in parallel processes out of each other's
        // folders.
        mRoot = fs::temp_directory_path() /
                (std::string("tw_pathcopy_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
    }
    void TearDown() override { fs::remove_all(mRoot); }

    void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Copy reads it.
        std::ofstream(p) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string P(const std::string& rel) const { return (mRoot / rel).string(); }

    fs::path mRoot;
};

TEST_F(PathCopyTest, FileIntoMissingFolders) {
    Write(P("a.txt"), "one");
    PathExtension::Copy(P("a.txt"), P("x/y/b.txt"), false);
    EXPECT_EQ("one", Read(P("x/y/b.txt")));

    Write(P("a.txt"), "two");
    // Without the overwrite flag an existing target raises, and its old text must survive the
    // attempt.
    EXPECT_THROW(PathExtension::Copy(P("a.txt"), P("x/y/b.txt"), false), fs::filesystem_error);
    EXPECT_EQ("one", Read(P("x/y/b.txt")));
    PathExtension::Copy(P("a.txt"), P("x/y/b.txt"), true);
    EXPECT_EQ("two", Read(P("x/y/b.txt")));
}

TEST_F(PathCopyTest, DirectoryTreeReplacesOnlyTheLeadingFolder) {
    // "src" appears again deeper in the tree; only the leading one is exchanged.
    Write(P("src/top.txt"), "t");
    Write(P("src/sub/src/deep.txt"), "d");
    PathExtension::Copy(P("src"), P("out"), false);
    EXPECT_EQ("t", Read(P("out/top.txt")));
    EXPECT_EQ("d", Read(P("out/sub/src/deep.txt")));
    // This folder would appear if the inner "src" of src/sub/src were exchanged as well.
    EXPECT_FALSE(fs::exists(P("out/sub/out")));
}

TEST_F(PathCopyTest, PatternInExistingFolder) {
    Write(P("src/a.json"), "a");
    Write(P("src/b.json"), "b");
    Write(P("src/c.txt"), "c");
    // The target folder does not exist yet, so Copy has to create it for a pattern too.
    PathExtension::Copy(P("src/*.json"), P("out"), false);
    EXPECT_EQ("a", Read(P("out/a.json")));
    EXPECT_EQ("b", Read(P("out/b.json")));
    EXPECT_FALSE(fs::exists(P("out/c.txt")));

    PathExtension::Copy(P("src/?.txt"), P("out2"), false);
    EXPECT_TRUE(fs::exists(P("out2/c.txt")));
}

TEST_F(PathCopyTest, PatternInMissingFolderRaisesArgumentError) {
    std::string source = P("missing/*.json");
    try {
        PathExtension::Copy(source, P("out"), false);
        // FAIL returns from the test instead of throwing, so the handler below does not swallow
        // it.
        FAIL() << "nothing raised";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ("source:" + source + " in pair " + P("missing") + " invalid directory",
                  std::string(e.what()));
    }
}

}  // namespace
}  // namespace Skerrow
