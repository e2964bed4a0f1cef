/*
 * Keeps the stored fuzz seeds equal to what the builders produce and checks that they are usable,
 * not merely unchanged. A normal run only compares; with the environment variable set, the seeds
 * are rewritten first and then compared in the same way. The seed functions use fixed contents,
 * because the comparison needs the same bytes on every run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"

namespace Skerrow::testing {
namespace {

// Returns only the catalogue bytes, but also leaves the bundles and the catalogue in rFolder,
// which the test attaches later. The check is an EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::string CatalogueSeed(const std::string& rFolder) {
    AssetBundleCatalogBuilder catalog;
    catalog.Add("UI", Texts("ui", {"assets/ui/logo.txt"}), std::vector<std::string>{"core"},
                {{"Logo", "assets/ui/logo.txt"}}, {"Harbor"});
    catalog.Add("core", Texts("core", {"a.txt", "b.txt"}), std::nullopt,
                {{"A", "a.txt"}, {"B", "b.txt"}});
    std::string error;
    EXPECT_TRUE(catalog.WriteTo(rFolder, error)) << error;
    std::ifstream in(rFolder + "/AssetBundleInfo.bin", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string BundleSeed() {
    tw::Image picture;
    picture.width = 1;
    picture.height = 1;
    picture.rgba = {1, 2, 3, 4};
    tw::AssetBundleBuilder b("fuzz");
    b.Add("a.txt", Kind::Text, "text");
    b.Add("d.asset", Kind::Data, R"({"$type":"Engine.DataAsset"})");
    b.Add("t.prefab", Kind::Template, R"({"name":"T","children":[{"name":"C"}]})");
    b.Add("s.scene", Kind::Scene, R"({"objects":[]})");
    // The material names p.png as a reference inside the same bundle, so loading it also exercises
    // the lookup of another entry.
    b.Add("m.mat", Kind::Material, R"({"Shader":"Unlit","MainTex":{"$bundle":"p.png"}})");
    b.Add("p.png", Kind::Texture, picture.EncodePng());
    b.Add("x.mesh", Kind::Mesh,
          tw::AssetBundleBuilder::MeshBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2}));
    b.Add("c.clip", Kind::AudioClip, tw::AssetBundleBuilder::ClipBytes(8000, {1, 2, 3}));
    return b.Build();
}

// A missing seed gives an empty string, so it fails the comparison and raises no exception.
std::string Slurp(const std::filesystem::path& rPath) {
    std::ifstream in(rPath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The path points into the source tree, so rewritten seeds replace the stored ones directly.
const std::filesystem::path kCorpus = std::filesystem::path(TW_SOURCE_DIR) / "tests/fuzz/corpus";

class AssetFuzzTest : public AssetsTest {};

// The fuzz driver mutates these seeds; they stay what the builders write today. With
// TW_WRITE_ASSET_SEEDS set the test writes them again (after a format change).
TEST_F(AssetFuzzTest, TheCorpusSeedsAreWhatTheBuildersWrite) {
    if (std::getenv("TW_WRITE_ASSET_SEEDS")) {
        std::filesystem::create_directories(kCorpus / "catalogue-attach");
        std::filesystem::create_directories(kCorpus / "bundle-open");
        std::ofstream(kCorpus / "catalogue-attach/two-bundles.bin", std::ios::binary)
            << CatalogueSeed(Platform());
        std::ofstream(kCorpus / "bundle-open/every-kind.bin", std::ios::binary) << BundleSeed();
    }
    EXPECT_EQ(CatalogueSeed(Platform()), Slurp(kCorpus / "catalogue-attach/two-bundles.bin"));
    const std::string bundle = Slurp(kCorpus / "bundle-open/every-kind.bin");
    EXPECT_EQ(BundleSeed(), bundle);
    tw::AssetBundle* opened = tw::AssetBundle::LoadFromMemory(bundle);
    ASSERT_NE(nullptr, opened);
    // BundleSeed adds eight entries, one of them a scene, and seven asset names are expected.
    EXPECT_EQ(7u, opened->GetAllAssetNames().size());
    for (const std::string& path : opened->GetAllAssetNames())
        EXPECT_NE(nullptr, opened->LoadAsset(path, tw::TypeOf<tw::Object>())) << path;
    opened->Unload();
    // Reads the files that the CatalogueSeed call in the comparison above left in the platform
    // folder. The three load names are Logo, A and B; Harbor is listed as a scene name only and
    // does not count.
    Loader().AttachAssetBundleInfoByFilePath(root);
    EXPECT_EQ(3u, Loader().AssetToBundle().size());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Skerrow::testing
