/*
 * Checks the bundle catalogue and the platform folder names that bundles are looked up under. The
 * archive tests build entries in memory, then either save and reload them through a temporary
 * folder or derive name maps and difference lists from them. The platform tests switch one static
 * platform code, so whatever changes it must put the Linux player back, or a later test would
 * start from the wrong folder.
 */
#include "framework/assets/ABInfoArchive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "AssetsFixture.h"

namespace Skerrow::testing {
namespace {

// Binary mode keeps the bytes free of newline translation, which the size and equality checks rely
// on. A file that cannot be opened gives an empty string, so a failed save shows up as a mismatch
// in the caller.
std::string ReadBytes(const std::string& rPath) {
    std::ifstream in(rPath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Passing std::nullopt for rDepend means the list is missing, which the format keeps apart from an
// empty list. SceneNames stays as the constructor left it.
std::shared_ptr<ABInfoEntity> Entity(std::string rHash,
                                     std::optional<std::vector<std::string>> rDepend,
                                     ABInfoEntity::TextDictionary rLoadNames = {}) {
    auto e = std::make_shared<ABInfoEntity>();
    e->Hash = std::move(rHash);
    e->Depend = std::move(rDepend);
    e->LoadNameToFullName = std::move(rLoadNames);
    return e;
}

class ABInfoArchiveTest : public AssetsTest {};

// Saving, loading and saving again must give the same 64 bytes, which shows that neither content
// nor entry order is lost on the way.
TEST_F(ABInfoArchiveTest, OneEntrySavesAsExactly64BytesAndBackIdentically) {
    ABInfoArchive archive;
    archive.Entitys.Add("UI", Entity("ab12", std::vector<std::string>{"core"},
                                     Dict({{"Logo", "assets/ui/logo.png"}})));
    const std::string file = root + "/a/AssetBundleInfo.bin";
    ASSERT_TRUE(archive.SaveArchive(file));
    const std::string bytes = ReadBytes(file);
    ASSERT_EQ(64u, bytes.size());
    // The explicit length 11 is needed because the text starts with a zero byte; without it the
    // string would be built empty and compared with 11 real bytes.
    EXPECT_EQ(std::string("\x00\x00\x01\x00\x00\x00\x01\x02UI\x00", 11), bytes.substr(0, 11));

    std::shared_ptr<ABInfoArchive> loaded = ABInfoArchive::StaticLoadArchive(file);
    ASSERT_NE(nullptr, loaded);
    ASSERT_EQ(1u, loaded->Entitys.size());
    const auto& [name, entity] = *loaded->Entitys.begin();
    EXPECT_EQ("UI", name);
    ASSERT_NE(nullptr, entity);
    EXPECT_EQ("ab12", entity->Hash);
    // Depend is optional, so this comparison also fails if the list came back missing.
    EXPECT_EQ(std::vector<std::string>{"core"}, entity->Depend);
    EXPECT_EQ(Dict({{"Logo", "assets/ui/logo.png"}}), entity->LoadNameToFullName);
    EXPECT_EQ(std::vector<std::string>{}, entity->SceneNames);
    ASSERT_TRUE(loaded->SaveArchive(root + "/b/AssetBundleInfo.bin"));
    EXPECT_EQ(bytes, ReadBytes(root + "/b/AssetBundleInfo.bin"));
}

TEST_F(ABInfoArchiveTest, TheConstructorsMakeEmptyMapsAndLeaveDependMissing) {
    ABInfoEntity entity;
    EXPECT_FALSE(entity.Depend);
    EXPECT_TRUE(entity.LoadNameToFullName.empty());
    EXPECT_TRUE(entity.SceneNames.empty());
    ABInfoArchive archive;
    EXPECT_TRUE(archive.Entitys.empty());
    EXPECT_STREQ("AssetBundleInfo.bin", ABInfoArchive::BinaryFileName);
}

// Bundles are compared by hash. "same" keeps hash 1 and is left out, "changed" goes from 2 to 2b,
// and "added" and "later" have no counterpart in base. "dropped" exists only in base and is not
// reported. The result follows the order of fresh, not that of base.
TEST_F(ABInfoArchiveTest, DisaffinityNamesNewOrChangedBundlesInTheNewOrder) {
    ABInfoArchive base, fresh;
    base.Entitys.Add("same", Entity("1", std::nullopt));
    base.Entitys.Add("changed", Entity("2", std::nullopt));
    base.Entitys.Add("dropped", Entity("3", std::nullopt));
    fresh.Entitys.Add("added", Entity("4", std::nullopt));
    fresh.Entitys.Add("changed", Entity("2b", std::nullopt));
    fresh.Entitys.Add("same", Entity("1", std::nullopt));
    fresh.Entitys.Add("later", Entity("5", std::nullopt));
    EXPECT_EQ((std::vector<std::string>{"added", "changed", "later"}),
              ABInfoArchive::GetDisaffinity(base, fresh));
    EXPECT_TRUE(ABInfoArchive::GetDisaffinity(fresh, fresh).empty());
}

// The null entry between A and B must be passed over without ending the walk, so z still maps to
// B.
TEST_F(ABInfoArchiveTest, LoadNameMapsFollowTheEntriesAndRefuseARepeatedName) {
    ABInfoArchive archive;
    archive.Entitys.Add("A", Entity("", std::nullopt, Dict({{"x", "a/x"}, {"y", "a/y"}})));
    archive.Entitys.Add("missing", nullptr);
    archive.Entitys.Add("B", Entity("", std::nullopt, Dict({{"z", "b/z"}})));
    EXPECT_EQ(Dict({{"x", "A"}, {"y", "A"}, {"z", "B"}}), archive.GenerateAssetToBundle());
    EXPECT_EQ(Dict({{"x", "a/x"}, {"y", "a/y"}, {"z", "b/z"}}), archive.GenerateAssetToFullPath());
    // y already belongs to A, so adding it to C makes the load name ambiguous and the map cannot
    // be built.
    archive.Entitys.Add("C", Entity("", std::nullopt, Dict({{"y", "c/y"}})));
    EXPECT_THROW(archive.GenerateAssetToBundle(), std::invalid_argument);
}

// The folder of each engine platform code, and the error of one without.
struct PlatformCase {
    int code;
    const char* folder;
};

class RuntimePlatformPathTest : public ::testing::TestWithParam<PlatformCase> {
  protected:
    // Runs after every table row, also when its check failed, so the changed code does not leak
    // into the next test.
    void TearDown() override {
        RuntimePlatformPath::SetPlatform(RuntimePlatformPath::kLinuxPlayer);
    }
};

TEST_P(RuntimePlatformPathTest, NamesThePlatformFolder) {
    RuntimePlatformPath::SetPlatform(GetParam().code);
    EXPECT_EQ(GetParam().folder, RuntimePlatformPath::Path());
}

INSTANTIATE_TEST_SUITE_P(Table, RuntimePlatformPathTest,
                         ::testing::Values(PlatformCase{0, "OSX"}, PlatformCase{1, "OSX"},
                                           PlatformCase{2, "Windows"}, PlatformCase{7, "Windows"},
                                           PlatformCase{8, "iOS"}, PlatformCase{11, "Android"},
                                           PlatformCase{13, "Linux"}, PlatformCase{17, "WebGL"},
                                           PlatformCase{18, "WSA"}, PlatformCase{19, "WSA"},
                                           PlatformCase{20, "WSA"}, PlatformCase{25, "PS4"},
                                           PlatformCase{27, "XboxOne"}, PlatformCase{31, "tvOS"}),
                         [](const ::testing::TestParamInfo<PlatformCase>& i) {
                             // Test names must be unique within the suite. The code is, while a
                             // folder can repeat: 0 and 1 both give OSX. Code 13 becomes "Code13".
                             return "Code" + std::to_string(i.param.code);
                         });

// The first two checks read the platform without setting it, so they hold only while the other
// tests restore the Linux player.
TEST(RuntimePlatformPathErrorTest, ThisBuildIsTheLinuxPlayerAndOthersRaise) {
    EXPECT_EQ(13, RuntimePlatformPath::Platform());
    EXPECT_EQ("Linux", RuntimePlatformPath::Path());
    for (int code : {16, 3, 99}) {
        RuntimePlatformPath::SetPlatform(code);
        try {
            RuntimePlatformPath::Path();
            // Reached only when Path() returns normally; the streamed code tells which round of
            // the loop went wrong.
            ADD_FAILURE() << code;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ("Not support platform " + RuntimePlatformPath::NameOf(code), e.what());
        }
    }
    // A code without a folder can still have a name, which is what the error text is made from.
    EXPECT_EQ("LinuxEditor", RuntimePlatformPath::NameOf(16));
    // This test has no fixture to restore the platform, so it does so by hand.
    RuntimePlatformPath::SetPlatform(RuntimePlatformPath::kLinuxPlayer);
}

}  // namespace
}  // namespace Skerrow::testing
