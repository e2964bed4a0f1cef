/*
 * Checks that textures, materials and meshes can be read from an asset bundle built in memory, and
 * that damaged entries yield null with an error. The good bundle links its material to its picture
 * by path, so loading the material also tests how entries refer to one another. Unloading the
 * bundle ends the life of what was loaded from it.
 */
#include "engine/render/RenderBundleReaders.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleBuilder.h"

namespace tw::testing {
namespace {

using Kind = AssetBundleEntryKind;

class RenderBundleReadersTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterRenderTypes(); }
    void TearDown() override {
        // Unloading destroys what the bundles loaded, so it comes before the pass that frees
        // destroyed assets; nothing then carries over to the next test.
        AssetBundle::UnloadAllAssetBundles();
        RenderAssets::ReleaseUnused();
    }
};

// 2 x 2: red, green on the top row; blue, white below.
std::string Picture() {
    Image image;
    image.width = 2;
    image.height = 2;
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return image.EncodePng();
}

TEST_F(RenderBundleReadersTest, MaterialsMeshesAndTexturesComeOutOfABundle) {
    AssetBundleBuilder b("art");
    b.Add("assets/art/crate.png", Kind::Texture, Picture());
    b.Add("assets/art/crate.mat", Kind::Material,
          R"({"Shader":"Unlit","Color":{"r":0.5,"g":0.25,"b":1,"a":1},
              "MainTex":{"$bundle":"assets/art/crate.png"}})");
    b.Add("assets/art/tri.mesh", Kind::Mesh,
          AssetBundleBuilder::MeshBytes({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}, {},
                                        {{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2}));
    AssetBundle* art = AssetBundle::LoadFromMemory(b.Build());
    ASSERT_NE(nullptr, art);

    auto* texture = art->LoadAsset<Texture2D>("assets/art/crate.png");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(2, texture->Width());
    // Texture rows run from the bottom: the picture's top-left red is at (0, 1).
    EXPECT_EQ(1.0f, texture->GetPixel(0, 1).r);
    // (0, 0) is the bottom left, which is the blue pixel of the picture's second row.
    EXPECT_EQ(1.0f, texture->GetPixel(0, 0).b);

    auto* material = art->LoadAsset<Material>("assets/art/crate.mat");
    ASSERT_NE(nullptr, material);
    EXPECT_EQ("Unlit", material->ShaderName());
    EXPECT_EQ(0.25f, material->GetMainColor().g);
    // The same object, not an equal copy: the path inside the material leads to the texture that
    // is already loaded.
    EXPECT_EQ(texture, material->GetTexture("_MainTex"));

    auto* mesh = art->LoadAsset<Mesh>("assets/art/tri.mesh");
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(3, mesh->VertexCount());
    EXPECT_EQ(1, mesh->TriangleCount());
    EXPECT_EQ(0.0f, mesh->GetUVs(0)[2].x);
    // The bounds come from the vertices, whose highest y is 2.
    EXPECT_EQ(2.0f, mesh->GetBounds().Size().y);
    // The path exists but holds a mesh; asking for it as another type gives null.
    EXPECT_EQ(nullptr, art->LoadAsset<Material>("assets/art/tri.mesh"));

    // Handles do not keep bundle assets alive: after the unload both must read as false.
    Ref<Texture2D> kept(texture);
    Ref<Mesh> keptMesh(mesh);
    art->Unload();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(keptMesh);
}

TEST_F(RenderBundleReadersTest, MalformedRenderEntriesGiveNothing) {
    std::string cut = AssetBundleBuilder::MeshBytes({{0, 0, 0}}, {}, {}, {});
    // One byte short, so the reader must notice the end of the data before it has read everything
    // it expects.
    cut.pop_back();
    AssetBundleBuilder b("broken");
    b.Add("bad.png", Kind::Texture, "not a picture");
    b.Add("cut.mesh", Kind::Mesh, cut);
    // The list has one vertex, so index 7 points past the end.
    b.Add("index.mesh", Kind::Mesh, AssetBundleBuilder::MeshBytes({{0, 0, 0}}, {}, {}, {0, 0, 7}));
    b.Add("bad.mat", Kind::Material, "[");
    AssetBundle* broken = AssetBundle::LoadFromMemory(b.Build());
    // The bundle itself is sound; the failures come from its entries, when they are asked for.
    ASSERT_NE(nullptr, broken);
    // Capture starts after the bundle is loaded, so the errors counted below belong to the
    // entries.
    LogCapture log;
    for (const char* path : {"bad.png", "cut.mesh", "index.mesh", "bad.mat"})
        EXPECT_EQ(nullptr, broken->LoadAsset<Object>(path)) << path;
    // At least one error for each of the four entries; a reader may log more than one.
    EXPECT_LE(4, log.Count(LogLevel::Error));
}

}  // namespace
}  // namespace tw::testing
