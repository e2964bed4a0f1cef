/*
 * Loads the authored material assets from the source tree and checks that each yields one material
 * matching its shader and colour, that the chest template shares such a material, and that a
 * missing asset falls back to the values the caller gives. The fixture points the resource root at
 * the real asset folder for the length of a test and puts the old root back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/game/objects/ObjectsTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

class MaterialAssetTest : public ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // The root is global to the process, so the previous one is kept for TearDown.
        mRoot = tw::Resources::Root();
        tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    }
    void TearDown() override {
        // Cleared while the asset folder is still the root, so nothing loaded from it stays behind
        // for a later test.
        tw::Resources::Clear();
        tw::Resources::SetRoot(mRoot);
        ObjectsTest::TearDown();
    }
    std::string mRoot;
};

TEST_F(MaterialAssetTest, EveryAuthoredMaterialLoadsWithAKnownShader) {
    const std::filesystem::path folder = std::string(TW_SOURCE_DIR) + "/assets/resources/Materials";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Load takes a path relative to the root and without extension, such as
        // "Materials/TreasureChest_Gold". Each entry of the folder is tried, so a stray file or
        // subfolder that is no material fails the test.
        const std::string name = "Materials/" + entry.path().stem().string();
        auto* asset = tw::Resources::Load<tw::MaterialAsset>(name);
        ASSERT_NE(asset, nullptr) << name;
        EXPECT_TRUE(asset->Shader == tw::Shaders::kStandard || asset->Shader == tw::Shaders::kUnlit)
            << name;
        tw::Material* material = asset->GetMaterial();
        EXPECT_EQ(material, asset->GetMaterial()) << "made once";
        EXPECT_EQ(material->ShaderName(), asset->Shader);
        EXPECT_EQ(material->GetMainColor(), asset->MainColor) << name;
        ++count;
    }
    // An empty folder would pass the loop without a check; this lower bound catches it.
    EXPECT_GE(count, 10);
}

TEST_F(MaterialAssetTest, TheChestTakesItsColoursFromItsMaterialAssets) {
    auto* gold = tw::Resources::Load<tw::MaterialAsset>("Materials/TreasureChest_Gold");
    ASSERT_NE(gold, nullptr);
    const tw::GameObject* chest = TemplateLibrary::Get("TreasureChest");
    ASSERT_NE(chest, nullptr);
    const tw::Transform* band = chest->GetTransform()->Find("Band");
    ASSERT_NE(band, nullptr);
    const auto* renderer = band->GetGameObject()->GetComponent<tw::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Compares pointers, not colours: a separate material of the same gold would fail.
    EXPECT_EQ(renderer->GetSharedMaterial(), gold->GetMaterial());
}

TEST_F(MaterialAssetTest, AMissingAssetGivesAMaterialOfTheFallbackShaderAndColour) {
    const tw::Color red(1.0f, 0.0f, 0.0f);
    tw::Material* made =
        tw::MaterialAsset::Resolve("Materials/NoSuchMaterial", tw::Shaders::kUnlit, red);
    // Resolve never hands back null for this missing name; the material is built from the shader
    // and colour passed in and named after the last part of the path.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ShaderName(), tw::Shaders::kUnlit);
    EXPECT_EQ(made->GetMainColor(), red);
    EXPECT_EQ(made->GetName(), "NoSuchMaterial");
}

}  // namespace
}  // namespace Game::Tidewend::Testing
