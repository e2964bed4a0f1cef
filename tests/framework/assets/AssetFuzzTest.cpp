#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AssetFuzzTargets.h"
#include "AssetsFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"

namespace Skerrow::testing {
namespace {

// Seeded mutations of a valid input: bit flips, cuts, inserted bytes and little-endian
// lengths overwritten with extreme values.
class Mutator {
  public:
    explicit Mutator(uint32_t nSeed) : mState(nSeed * 2654435761u + 1) {}

    std::string Mutate(const std::string& rInput) {
        std::string out = rInput;
        const int edits = 1 + static_cast<int>(Next() % 4);
        for (int i = 0; i < edits && !out.empty(); ++i) {
            const size_t at = Next() % out.size();
            switch (Next() % 4) {
                case 0:
                    out[at] = static_cast<char>(out[at] ^ (1u << (Next() % 8)));
                    break;
                case 1:
                    out.resize(at);
                    break;
                case 2:
                    out.insert(at, 1 + Next() % 8, static_cast<char>(Next()));
                    break;
                default: {
                    static const uint32_t kLengths[] = {
                        0, 1, 0x7F, 0x80, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
                    const uint32_t v = kLengths[Next() % 8];
                    for (size_t b = 0; b < 4 && at + b < out.size(); ++b)
                        out[at + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
                }
            }
        }
        return out;
    }

  private:
    uint32_t Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return mState;
    }
    uint32_t mState;
};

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
    b.Add("m.mat", Kind::Material, R"({"Shader":"Unlit","MainTex":{"$bundle":"p.png"}})");
    b.Add("p.png", Kind::Texture, picture.EncodePng());
    b.Add("x.mesh", Kind::Mesh,
          tw::AssetBundleBuilder::MeshBytes({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2}));
    b.Add("c.clip", Kind::AudioClip, tw::AssetBundleBuilder::ClipBytes(8000, {1, 2, 3}));
    return b.Build();
}

class AssetFuzzTest : public AssetsTest {};

TEST_F(AssetFuzzTest, TheSeedsReadAsValid) {
    const std::string catalogue = CatalogueSeed(Platform());
    FuzzCatalogueAttach(reinterpret_cast<const uint8_t*>(catalogue.data()), catalogue.size());
    const std::string bundle = BundleSeed();
    tw::AssetBundle* opened = tw::AssetBundle::LoadFromMemory(bundle);
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(7u, opened->GetAllAssetNames().size());
    for (const std::string& path : opened->GetAllAssetNames())
        EXPECT_NE(nullptr, opened->LoadAsset(path, tw::TypeOf<tw::Object>())) << path;
    opened->Unload();
}

TEST_F(AssetFuzzTest, MutatedCataloguesAndBundlesNeverCrash) {
    const std::string seeds[] = {CatalogueSeed(Platform()), BundleSeed()};
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        Mutator mutator(seed);
        const std::string catalogue = mutator.Mutate(seeds[0]);
        FuzzCatalogueAttach(reinterpret_cast<const uint8_t*>(catalogue.data()), catalogue.size());
        const std::string bundle = mutator.Mutate(seeds[1]);
        FuzzBundleOpen(reinterpret_cast<const uint8_t*>(bundle.data()), bundle.size());
    }
    EXPECT_TRUE(tw::AssetBundle::GetAllLoadedAssetBundles().empty());
}

}  // namespace
}  // namespace Skerrow::testing
