/*
 * Checks the preview component that turns a setting, a seed and an offset into a height map and
 * shows it as a texture on a material. SetUp gives the component one fixed configuration; the
 * tests vary a few fields, trigger a run through DoGeneratorHightMap or OnValidate, and inspect
 * the generator kept for each process type together with the texture.
 */
#include "game/islandgen/HightMapGeneratorDebug.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/render/RenderAssets.h"
#include "framework/core/ERandom.h"
#include "game/islandgen/CPUHightMapGenerator.h"
#include "game/islandgen/HightMapComputeShader.h"
#include "game/islandgen/IslandGenRegistration.h"

namespace Skerrow::WorldGenerator {
namespace {

class HightMapGeneratorDebugTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Game::Tidewend::RegisterIslandGenTypes();
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        debug = tw::GameObject::Create("Preview")->AddComponent<HightMapGeneratorDebug>();
        debug->Setting.Scale = 8.0f;
        debug->Setting.Octaves = 2;
        debug->Setting.Persistence = 0.5f;
        debug->Setting.Lacunarity = 2.0f;
        debug->Setting.HightOffset = 1.0f;
        debug->Setting.HightScale = 4.0f;
        debug->Seed = 42;
        debug->Offset = {3.0f, -1.0f};
        debug->Size = 16;
        material = tw::Material::Create();
        debug->DebugMaterial = material;
    }
    void TearDown() override {
        // The application goes before the assets, so no live component is left referring to a
        // cleared texture or material.
        app.reset();
        tw::RenderAssets::Clear();
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    tw::LogCapture log;
    HightMapGeneratorDebug* debug = nullptr;
    tw::Material* material = nullptr;
};

TEST_F(HightMapGeneratorDebugTest, PreviewsTheSeededMapOfTheChosenType) {
    debug->DoGeneratorHightMap();
    HightMapGenerator* gen = debug->Generator(EProcessType::CPU);
    ASSERT_NE(nullptr, gen);
    // A generator is made when its type is first used, so a CPU run leaves the GPU entry null.
    EXPECT_EQ(nullptr, debug->Generator(EProcessType::GPU));
    EXPECT_EQ(16, gen->Size());

    // The same map as a generator fed the seeded offsets around Offset.
    ERandom random(42);
    // Seed and offset repeat the values from SetUp. The floats can be compared for plain equality
    // because the same inputs go through the same generator class.
    CPUHightMapGenerator expected;
    expected.Reset(16);
    expected.DoGenerator(debug->Setting,
                         debug->Setting.GetRandomOctaveOffset({3.0f, -1.0f}, random));
    EXPECT_EQ(expected.Data(), gen->Data());

    tw::Texture2D* preview = debug->TargetTexture();
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(16, preview->Width());
    // The preview is a texture apart from the generator's own: no mip chain and Point filtering,
    // so the samples appear unblended.
    EXPECT_FALSE(preview->HasMipChain());
    EXPECT_EQ(tw::FilterMode::Point, preview->GetFilterMode());
    EXPECT_EQ(gen->Data(), preview->FloatData());
    EXPECT_EQ(preview, material->GetTexture("_MainTex"));
}

TEST_F(HightMapGeneratorDebugTest, ANewSizeRemakesGeneratorAndPreview) {
    debug->DoGeneratorHightMap();
    // A tw::Ref turns false once its object is destroyed, which the check after the resize relies
    // on; a raw pointer would dangle there.
    tw::Ref<tw::Texture2D> first = debug->TargetTexture();
    debug->DoGeneratorHightMap();
    EXPECT_EQ(first.Get(), debug->TargetTexture());  // same size: kept

    debug->Size = 24;
    debug->DoGeneratorHightMap();
    EXPECT_FALSE(first);  // destroyed at once
    EXPECT_EQ(24, debug->Generator(EProcessType::CPU)->Size());
    EXPECT_EQ(24, debug->TargetTexture()->Width());
    // The material has to be handed the new texture, since the one it showed before is gone.
    EXPECT_EQ(debug->TargetTexture(), material->GetTexture("_MainTex"));
}

TEST_F(HightMapGeneratorDebugTest, TheKernelTypeGivesTheSameMapWithItsShader) {
    // This CPU run leaves a map to compare with: switching Type keeps that generator and its data.
    // Both runs start from the same Seed, so their octave offsets agree.
    debug->DoGeneratorHightMap();
    debug->Type = EProcessType::GPU;
    debug->CSHightMap = HightMapComputeShader::Create();
    debug->DoGeneratorHightMap();
    ASSERT_NE(nullptr, debug->Generator(EProcessType::GPU));
    EXPECT_EQ(debug->Generator(EProcessType::CPU)->Data(),
              debug->Generator(EProcessType::GPU)->Data());
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
}

TEST_F(HightMapGeneratorDebugTest, AChangeClampsTheSizeAndRegeneratesOnlyWithAutoUpdate) {
    // A size of 0 is raised to 1. AutoUpdate is still off, so the change produces no generator.
    debug->Size = 0;
    debug->OnValidate();
    EXPECT_EQ(1, debug->Size);
    EXPECT_EQ(nullptr, debug->Generator(EProcessType::CPU));

    debug->Size = 8;
    debug->AutoUpdate = true;
    debug->OnValidate();
    ASSERT_NE(nullptr, debug->Generator(EProcessType::CPU));
    EXPECT_EQ(8, debug->Generator(EProcessType::CPU)->Size());
}

}  // namespace
}  // namespace Skerrow::WorldGenerator
