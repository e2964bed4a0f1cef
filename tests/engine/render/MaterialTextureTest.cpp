/*
 * Checks how materials and float textures keep the values they are given, how references decide
 * what a release pass frees, and that scene classes can be created from their registered names.
 * The tests run on the shared render fixture, which starts a new application and log capture for
 * each of them. Refused input is checked twice where it matters: by the returned null or false,
 * and by the exact line left in the captured log.
 */
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

class MaterialTextureTest : public RenderTest {};

TEST_F(MaterialTextureTest, KeywordsAndPropertiesAreKeptByName) {
    Material* m = Material::Create(Shaders::kWater, "Sea");
    EXPECT_EQ(Color::White(), m->GetMainColor());
    // Enabled twice on purpose: the keyword list must still hold it once.
    m->EnableKeyword("_AllowNoise");
    m->EnableKeyword("_AllowNoise");
    EXPECT_EQ(std::vector<std::string>{"_AllowNoise"}, m->Keywords());
    m->SetFloat("_WaveHeight", 0.4f);
    m->SetColor("_DeepColor", {0.1f, 0.2f, 0.3f, 1.0f});
    // The clone is taken before the keyword is disabled, so the checks below prove that the two
    // materials have separate keyword sets.
    Material* copy = Material::Clone(*m);
    m->DisableKeyword("_AllowNoise");
    EXPECT_FALSE(m->IsKeywordEnabled("_AllowNoise"));
    EXPECT_TRUE(copy->IsKeywordEnabled("_AllowNoise"));
    EXPECT_EQ(0.4f, copy->GetFloat("_WaveHeight"));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 1.0f), copy->GetColor("_DeepColor"));
    EXPECT_EQ(0.0f, copy->GetFloat("_Missing"));

    Material::Create("Glass", "Window");
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Material 'Window': there is no shader \"Glass\"; it draws as Standard"));
}

TEST_F(MaterialTextureTest, AFloatTextureHoldsHeightsWithAMipChain) {
    Texture2D* t = Texture2D::Create(4, 4, TextureFormat::RFloat, true, "HightMap");
    ASSERT_NE(nullptr, t);
    // The chain halves down to one pixel: 4 x 4, 2 x 2 and 1 x 1 give three levels.
    EXPECT_EQ(3, t->MipCount());
    std::vector<float> heights(16);
    for (int i = 0; i < 16; ++i)
        heights[i] = static_cast<float>(i) * 0.5f;
    EXPECT_TRUE(t->SetPixelData(heights));
    // Setting the data does not publish it; the applied version stays at 0 until Apply brings it
    // up to the current version.
    EXPECT_EQ(0u, t->AppliedVersion());
    t->Apply();
    EXPECT_EQ(t->Version(), t->AppliedVersion());
    EXPECT_TRUE(t->MipsRequested());
    // Values lie row after row: pixel (3, 2) is value 2 * 4 + 3 = 11, and 11 * 0.5 = 5.5.
    EXPECT_EQ(5.5f, t->GetPixelFloat(3, 2));
    // Column 4 is outside the width and reads as 0; running on into the next row would have given
    // 2.0.
    EXPECT_EQ(0.0f, t->GetPixelFloat(4, 0));

    EXPECT_FALSE(t->SetPixelData(std::vector<float>(15)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture 'HightMap': 15 values for 4 x 4 pixels"));
    // A new size drops the old heights: 8 x 8 gives 64 values, and pixel (3, 2) no longer reads
    // 5.5.
    EXPECT_TRUE(t->Reinitialize(8, 8));
    EXPECT_EQ(64u, t->FloatData().size());
    EXPECT_EQ(0.0f, t->GetPixelFloat(3, 2));
    EXPECT_EQ(nullptr, Texture2D::Create(0, 4, TextureFormat::RFloat, false, "None"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture 'None': a size of 0 x 4 is not possible"));
}

TEST_F(MaterialTextureTest, AMaterialKeepsItsTextureAlive) {
    Material* m = Material::Create();
    Texture2D* t = Texture2D::Create(1, 1, TextureFormat::RGBA32, false);
    m->SetTexture("_MainTex", t);
    // The handle is on the material alone; the texture survives the pass through the material's
    // property.
    Ref<Material> keep(m);
    EXPECT_EQ(0, RenderAssets::ReleaseUnused());
    EXPECT_EQ(t, m->GetTexture("_MainTex"));
    keep = Ref<Material>();
    EXPECT_EQ(1, RenderAssets::ReleaseUnused());  // the material; its texture at the next pass
    EXPECT_EQ(1, RenderAssets::ReleaseUnused());
}

}  // namespace
}  // namespace tw::testing

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/WaterSurface.h"

namespace tw::testing {
namespace {

TEST_F(MaterialTextureTest, TheSceneClassesAreKnownByName) {
    RegisterRenderTypes();
    for (const char* name :
         {"Engine.Camera", "Engine.Light", "Engine.MeshFilter", "Engine.MeshRenderer",
          "Engine.LODGroup", "Engine.WaterSurface", "Engine.ProceduralSky"}) {
        const TypeInfo* t = TypeRegistry::Get().FindByFullName(name);
        ASSERT_NE(nullptr, t) << name;
        EXPECT_TRUE(t->CanCreate()) << name;
    }
    const TypeInfo* water = TypeRegistry::Get().FindByFullName("Engine.WaterSurface");
    // The factory hands over a bare base pointer, so the caller must own it; the cast then shows
    // that the name led to the right class.
    std::unique_ptr<Reflected> made(water->New());
    EXPECT_NE(nullptr, dynamic_cast<WaterSurface*>(made.get()));
}

}  // namespace
}  // namespace tw::testing
