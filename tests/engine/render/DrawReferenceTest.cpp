/*
 * Renders one fixed scene and compares it channel by channel with a stored picture, to show that
 * changes in how the renderer works leave the result alone. BuildScene mixes the cases that
 * drawing treats differently: sky, water, fog, lit, unlit and textured materials, uneven scales
 * and level-of-detail groups. The picture repeats only if the scene, the size and the stepped time
 * stay the same, so a change to any of them calls for a new reference. Without an offscreen
 * context the test is skipped.
 */
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WaterSurface.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/TestMeshes.h"

namespace tw::testing {
namespace {

// A picture of a fixed scene, compared with the one the first renderer drew of it
// (tests/engine/render/data). TW_WRITE_DRAW_REFERENCE=1 writes the reference instead.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

std::string ReferencePath() {
    // Built from the source directory, so the file is found whatever directory the test is run
    // from.
    return std::string(TW_SOURCE_DIR) + "/tests/engine/render/data/draw-reference.png";
}

class DrawReferenceTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        gl = std::make_unique<OffscreenContext>(kWidth, kHeight);
        if (!gl->Ready())
            GTEST_SKIP() << "no offscreen OpenGL 3.3 here: " << gl->error;
    }
    void TearDown() override {
        // Released before the fixture's cleanup, the reverse of the order in SetUp.
        gl.reset();
        RenderTest::TearDown();
    }

    // Sea, sky and boxes of three materials and two meshes, some parented, scaled unevenly,
    // behind the eye or in a level-of-detail group.
    void BuildScene() {
        RenderSettings::SetFogEnabled(true);
        Light* light = GameObject::Create("Sun")->AddComponent<Light>();
        auto* sky = GameObject::Create("Sky")->AddComponent<ProceduralSky>();
        sky->SetLight(light);
        // The hour is fixed because the sky, and with it the picture, depends on it.
        sky->SetDayTime(10.0f);
        auto* water = GameObject::Create("Ocean")->AddComponent<WaterSurface>();
        water->SetWaveHeight(0.7f);
        water->RefreshMaterial();
        GameObject* eye = GameObject::Create("Eye");
        eye->GetTransform()->SetPositionAndRotation({0, 3.0f, 0},
                                                    Quaternion::AngleAxis(8.0f, Vector3::Right()));
        eye->SetTag("MainCamera");
        // The far plane lies well beyond the box placed at 400, so clipping is not what hides that
        // one.
        eye->AddComponent<Camera>()->SetClipPlanes(0.1f, 5000.0f);

        Mesh* cube = Box("Cube", {0.5f, 0.5f, 0.5f});
        Mesh* plank = Box("Plank", {1.2f, 0.15f, 0.4f});
        Material* red = Material::Create(Shaders::kStandard, "Red");
        red->SetMainColor({0.8f, 0.2f, 0.15f, 1.0f});
        Material* glow = Material::Create(Shaders::kUnlit, "Glow");
        glow->SetMainColor({0.2f, 0.9f, 0.3f, 1.0f});
        Material* checker = Material::Create(Shaders::kStandard, "Checker");
        Texture2D* tex = Texture2D::Create(8, 8, TextureFormat::RGBA32, true, "Checker");
        std::vector<uint8_t> px;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Red and green alternate between 30 and 240 while blue stays at 255, giving blue
                // and nearly white squares.
                uint8_t c = ((x + y) % 2) ? 240 : 30;
                px.insert(px.end(), {c, c, 255, 255});
            }
        }
        tex->SetPixels32(px);
        tex->SetFilterMode(FilterMode::Point);
        tex->Apply();
        checker->SetTexture("_MainTex", tex);
        Material* materials[3] = {red, glow, checker};

        // Three rows of eight, with depth and material both following i % 3. Box 11, for example,
        // is in column 3 and row 1, so it stands at x = -1, y = 3.3, z = 15, wears the checker
        // material and, as 11 % 4 is 3, is a plank.
        for (int i = 0; i < 24; ++i) {
            Vector3 at{-7.0f + (i % 8) * 2.0f, 2.0f + (i / 8) * 1.3f, 9.0f + (i % 3) * 3.0f};
            Place("Box", (i % 4 == 3) ? plank : cube, materials[i % 3], at);
        }
        // Behind the eye: never in the picture.
        for (int i = 0; i < 6; ++i)
            Place("Behind", cube, materials[i % 3], {-3.0f + i, 3.0f, -6.0f});
        // A turned, unevenly scaled parent with a child.
        GameObject* root = GameObject::Create("Crate");
        root->GetTransform()->SetPositionAndRotation({3.0f, 4.5f, 7.0f},
                                                     Quaternion::Euler(20.0f, 35.0f, 10.0f));
        root->GetTransform()->SetLocalScale({1.5f, 0.6f, 1.0f});
        root->AddComponent<MeshFilter>()->SetSharedMesh(cube);
        root->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
        // As a child it takes on the parent's turn and uneven scale, which tests matrices and
        // normals built up through the hierarchy.
        Place("Lid", plank, checker, {0.0f, 1.2f, 0.0f}, root->GetTransform());
        // Two levels: the near one shows, the far group is too small to show at all.
        MeshRenderer* fine = Place("Fine", cube, glow, {-3.0f, 5.0f, 8.0f});
        // In the same spot as the fine one, so a group that failed to hide one of them would show
        // the two inside each other.
        MeshRenderer* coarse = Place("Coarse", plank, red, {-3.0f, 5.0f, 8.0f});
        LODGroup* near = fine->GetGameObject()->AddComponent<LODGroup>();
        near->SetLODs({{0.3f, {Ref<MeshRenderer>(fine)}}, {0.01f, {Ref<MeshRenderer>(coarse)}}});
        MeshRenderer* far = Place("Far", cube, glow, {0.0f, 3.0f, 400.0f});
        LODGroup* farGroup = far->GetGameObject()->AddComponent<LODGroup>();
        // At 400 units the view is about 460 units high, so a share of 0.05 means some 23 units,
        // far more than this cube has.
        farGroup->SetLODs({{0.05f, {Ref<MeshRenderer>(far)}}});
    }

    std::unique_ptr<OffscreenContext> gl;
};

TEST_F(DrawReferenceTest, TheSceneLooksAsTheFirstRendererDrewIt) {
    BuildScene();
    // A fixed step puts the waves at the same point in every run.
    Step(3.0);
    gl->renderer->RenderFrame(gl->Width(), gl->Height());
    Image image;
    ASSERT_TRUE(gl->renderer->ReadPixels(gl->Width(), gl->Height(), image));
    std::string error;
    // Written before the comparison, so the new picture is there to look at when the comparison
    // fails.
    ASSERT_TRUE(image.WritePng(PicturePath("draw-reference-now.png"), error)) << error;
    // Only the value "1" replaces the reference. The test then reports itself as skipped, since it
    // has compared nothing.
    if (const char* w = std::getenv("TW_WRITE_DRAW_REFERENCE"); w && std::string(w) == "1") {
        ASSERT_TRUE(image.WritePng(ReferencePath(), error)) << error;
        GTEST_SKIP() << "wrote " << ReferencePath();
    }
    Image reference;
    ASSERT_TRUE(Image::ReadPng(ReferencePath(), reference, error)) << error;
    // The sizes must match before the loop below, which indexes the reference by the length of the
    // new picture.
    ASSERT_EQ(reference.width, image.width);
    ASSERT_EQ(reference.height, image.height);
    // Equal within rounding: a step or two of 255 where the arithmetic order differs.
    int off = 0;
    int worst = 0;
    for (size_t i = 0; i < image.rgba.size(); ++i) {
        int d = std::abs(static_cast<int>(image.rgba[i]) - static_cast<int>(reference.rgba[i]));
        worst = std::max(worst, d);
        if (d > 2)
            ++off;
    }
    // The picture has 640 * 360 * 4 = 921600 channel values, so up to 460 of them may differ by
    // more than 2. The worst difference is reported but does not decide the result.
    EXPECT_LE(off, static_cast<int>(image.rgba.size() / 2000)) << "worst difference " << worst;
}

}  // namespace
}  // namespace tw::testing
