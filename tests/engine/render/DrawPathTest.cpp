/*
 * Draws small scenes into an offscreen context and checks what the renderer culls, what it batches
 * and whether later changes reach the picture. The fixture builds the context, a camera with a
 * black background and a sun; Draw renders one frame and reads it back, after which Stats and
 * IsVisible describe that frame. Pictures are compared by WorstDifference, with a small allowance
 * where two ways of drawing should agree and a minimum where a change should be seen.
 */
#include <cmath>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WaterSurface.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/TestMeshes.h"

namespace tw::testing {
namespace {

constexpr int kW = 320;
constexpr int kH = 180;

// Largest channel difference over the picture, in steps of 255.
int WorstDifference(const Image& a, const Image& b) {
    int worst = 0;
    // Stops at the end of the shorter picture, so a difference in size does not count here.
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(a.rgba[i]) - b.rgba[i]));
    return worst;
}

class DrawPathTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        gl = std::make_unique<OffscreenContext>(kW, kH);
        // Skipping in SetUp keeps the test body from running, so no test meets the camera pointer
        // while it is still null. TearDown runs all the same.
        if (!gl->Ready())
            GTEST_SKIP() << "no offscreen OpenGL 3.3 here: " << gl->error;
        GameObject* eye = GameObject::Create("Eye");
        camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        // Black lets the tests tell a drawn pixel from an empty one by its brightness alone.
        camera->SetBackgroundColor(Color::Black());
        camera->SetClipPlanes(0.1f, 100.0f);
        GameObject::Create("Sun")->AddComponent<Light>()->GetTransform()->SetRotation(
            Quaternion::Euler(40.0f, 20.0f, 0.0f));
    }
    void TearDown() override {
        // The context and its renderer go before the fixture's own cleanup, the reverse of the
        // order in SetUp.
        gl.reset();
        RenderTest::TearDown();
    }
    Image Draw() {
        gl->renderer->RenderFrame(gl->Width(), gl->Height());
        Image image;
        // An EXPECT, because ASSERT can't be used in a function that returns a value; after a
        // failed read the image is returned as it stands.
        EXPECT_TRUE(gl->renderer->ReadPixels(gl->Width(), gl->Height(), image));
        return image;
    }
    const RenderStats& Stats() const { return gl->renderer->Stats(); }
    static Material* Lit(Color c) {
        Material* m = Material::Create(Shaders::kStandard);
        m->SetMainColor(c);
        return m;
    }

    std::unique_ptr<OffscreenContext> gl;
    Camera* camera = nullptr;
};

TEST_F(DrawPathTest, WhatLiesOutsideTheViewIsNeitherDrawnNorVisible) {
    Mesh* cube = Box("Cube", {0.5f, 0.5f, 0.5f});
    // Its bounds were never computed: the drawing still knows where it is.
    Mesh* unbounded = Box("Unbounded", {0.5f, 0.5f, 0.5f}, false);
    Material* m = Lit({0.9f, 0.5f, 0.2f, 1});
    MeshRenderer* ahead = Place("Ahead", cube, m, {0, 0, 6});
    MeshRenderer* noBounds = Place("NoBounds", unbounded, m, {-1.5f, 0, 6});
    MeshRenderer* behind = Place("Behind", cube, m, {0, 0, -6});
    // At a distance of 6 the view reaches 6 * tan(30) * 320 / 180 = 6.16 to the side. This centre
    // at 40 is far outside, while the wall below, centred at 6.5, is outside by its centre only.
    MeshRenderer* aside = Place("Aside", cube, m, {40, 0, 6});
    // A big box whose centre is out of view but which reaches into it.
    MeshRenderer* reaching = Place("Reaching", Box("Wall", {4, 0.5f, 0.5f}), m, {6.5f, -1.5f, 6});
    // A level-of-detail group out of view is culled like any renderer.
    MeshRenderer* grouped = Place("Grouped", cube, m, {0, 0, -8});
    grouped->GetGameObject()->AddComponent<LODGroup>()->SetLODs(
        {{0.01f, {Ref<MeshRenderer>(grouped)}}});

    Image image = Draw();
    // Visibility is decided while drawing, so these checks have to follow Draw.
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_TRUE(noBounds->IsVisible());
    EXPECT_TRUE(reaching->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    EXPECT_FALSE(aside->IsVisible());
    EXPECT_FALSE(grouped->IsVisible());
    // The six renderers placed above split evenly, and the one in the level-of-detail group counts
    // as culled like the others.
    EXPECT_EQ(3, Stats().renderersDrawn);
    EXPECT_EQ(3, Stats().renderersCulled);
    // The middle of the picture falls on "Ahead"; the bare background would give 0.
    EXPECT_GT(image.Pixel(kW / 2, kH / 2).r, 0.2f);

    // Turned round, the eye sees the other side.
    camera->GetTransform()->SetRotation(Quaternion::AngleAxis(180.0f, Vector3::Up()));
    // A new frame must replace the flags of the last one in both directions, hiding what was seen
    // and showing what was not.
    Draw();
    EXPECT_FALSE(ahead->IsVisible());
    EXPECT_TRUE(behind->IsVisible());
    EXPECT_TRUE(grouped->IsVisible());
}

TEST_F(DrawPathTest, RepeatedMeshesDrawAtOnceAndLookTheSame) {
    Mesh* cube = Box("Cube", {0.3f, 0.3f, 0.3f});
    Mesh* plank = Box("Plank", {0.6f, 0.1f, 0.2f});
    Material* shared = Lit({0.3f, 0.6f, 0.9f, 1});
    std::vector<MeshRenderer*> boxes;
    // Two rows of six. Every third box is a plank, which makes 8 cubes and 4 planks, all sharing
    // one material.
    for (int i = 0; i < 12; ++i) {
        boxes.push_back(Place("Box", i % 3 == 2 ? plank : cube, shared,
                              {-2.5f + (i % 6), -0.8f + (i / 6) * 1.2f, 7.0f + i * 0.1f}));
        boxes.back()->GetTransform()->SetRotation(Quaternion::Euler(10.0f * i, 25.0f * i, 0));
    }
    // Scaled unevenly: its normals need their own matrix.
    boxes[0]->GetTransform()->SetLocalScale({2.0f, 0.5f, 1.0f});
    // Scaled evenly it stays in the batch.
    boxes[1]->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    Image batched = Draw();
    // The 12 boxes split into 7 cubes and 4 planks, each kind in one instanced draw, plus the
    // unevenly scaled cube by itself: 3 draw calls.
    EXPECT_EQ(12, Stats().renderersDrawn);
    EXPECT_EQ(2, Stats().instancedDraws);  // the cubes and the planks
    EXPECT_EQ(3, Stats().drawCalls);       // and the uneven one alone

    // The same boxes each with a material of its own: twelve separate draws.
    for (MeshRenderer* r : boxes)
        r->SetSharedMaterial(Material::Clone(*shared));
    // The clones look the same but are separate materials, so nothing can be batched. The counts
    // are for this frame alone and do not add to the first.
    Image single = Draw();
    EXPECT_EQ(0, Stats().instancedDraws);
    EXPECT_EQ(12, Stats().drawCalls);
    // The two paths may round differently, so a difference of 2 in 255 is allowed.
    EXPECT_LE(WorstDifference(batched, single), 2);
    std::string error;
    ASSERT_TRUE(batched.WritePng(PicturePath("instanced-boxes.png"), error)) << error;
    // Two black pictures would also match, so this makes sure there is something in them. Every
    // second pixel each way gives 160 x 90 = 14400 samples, of which more than 500 must show blue.
    int lit = 0;
    for (int y = 0; y < kH; y += 2) {
        for (int x = 0; x < kW; x += 2)
            lit += batched.Pixel(x, y).b > 0.1f ? 1 : 0;
    }
    EXPECT_GT(lit, 500);  // the boxes are there
}

// One change to make between two frames. The function is handed all three objects and uses those
// it needs; as a plain function pointer it takes only lambdas that capture nothing.
struct ChangeCase {
    const char* name;
    void (*change)(Material* water, Material* box, Texture2D* texture);
};

class DrawPathChangeTest : public DrawPathTest, public ::testing::WithParamInterface<ChangeCase> {};

// What the drawing keeps between frames (programs, material values, texture parameters)
// follows changes made after the first frame.
TEST_P(DrawPathChangeTest, AChangeAfterTheFirstFrameShows) {
    camera->GetTransform()->SetPositionAndRotation({0, 2.0f, 0},
                                                   Quaternion::AngleAxis(20.0f, Vector3::Right()));
    auto* water = GameObject::Create("Ocean")->AddComponent<WaterSurface>();
    water->SetWaveHeight(0.5f);
    water->RefreshMaterial();
    Texture2D* texture = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    std::vector<uint8_t> px;
    for (int i = 0; i < 16; ++i) {
        // A checkerboard: texel 5 is column 1, row 1 and black, texel 6 is column 2, row 1 and
        // white. Such hard edges make the switch from point to bilinear filtering visible.
        uint8_t c = ((i % 4 + i / 4) % 2) ? 255 : 0;
        px.insert(px.end(), {c, c, c, 255});
    }
    texture->SetPixels32(px);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    Material* box = Material::Create(Shaders::kUnlit);
    box->SetTexture("_MainTex", texture);
    MeshRenderer* r = Place("Box", Box("Box", {1, 1, 0.1f}), box, {0, 3.4f, 5});
    // The same tilt as the camera, so the broad face of the box stays square to the line of sight.
    r->GetTransform()->SetRotation(Quaternion::AngleAxis(20.0f, Vector3::Right()));
    // The scene is stepped once, before the first picture, and not between the two, so a
    // difference comes from the change and not from moving water.
    Step(1.0);
    Image before = Draw();
    GetParam().change(water->GetMaterial(), box, texture);
    Image after = Draw();
    // Well above the 2 steps that rounding is allowed elsewhere in these tests.
    EXPECT_GT(WorstDifference(before, after), 8) << GetParam().name;
    EXPECT_EQ(0, log.Count(LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Changes, DrawPathChangeTest,
                         ::testing::Values(ChangeCase{"material keyword",
                                                      [](Material* water, Material*, Texture2D*) {
                                                          water->EnableKeyword("_AllowNoise");
                                                      }},
                                           ChangeCase{"material colour",
                                                      [](Material*, Material* box, Texture2D*) {
                                                          box->SetMainColor({1, 0, 0, 1});
                                                      }},
                                           ChangeCase{"texture filter",
                                                      [](Material*, Material*, Texture2D* t) {
                                                          t->SetFilterMode(FilterMode::Bilinear);
                                                      }},
                                           ChangeCase{"global keyword",
                                                      [](Material*, Material*, Texture2D*) {
                                                          // The same keyword as in the material case, but
                                                          // switched on in the global settings, leaving the
                                                          // water's material untouched.
                                                          RenderSettings::EnableKeyword(
                                                              "_AllowNoise");
                                                      }}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may not contain spaces, so "material colour" becomes
                             // "material_colour".
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

}  // namespace
}  // namespace tw::testing
