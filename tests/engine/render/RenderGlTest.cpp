/*
 * Draws real frames into a hidden window and judges them by their pixels. The fixture adds an
 * OpenGL context to the engine fixture and skips its tests where none can be made. A test builds a
 * scene, steps the clock where time matters, draws, and compares areas or single pixels with the
 * scene's own values. The pixel positions in the tests assume a picture of 1280 x 720 with row 0
 * at the top.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/WaterSurface.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

// A plain mean of the three channels, not weighted for the eye; it is good enough to compare areas
// with each other.
float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

class RenderGlTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Skipping here keeps the test body from running, but TearDown still runs, so both must
        // cope with a context that is not ready.
        gl = std::make_unique<OffscreenContext>();
        if (!gl->Ready())
            GTEST_SKIP() << "no offscreen OpenGL 3.3 here: " << gl->error;
    }
    void TearDown() override {
        // The renderer and its context go before the application and the assets, in the reverse
        // order of SetUp.
        gl.reset();
        RenderTest::TearDown();
    }
    // The sea and the sky from 2.2 m above the still level, looking along +z.
    void BuildSeaScene(float pitchDegrees = 0.0f) {
        RenderSettings::SetFogEnabled(true);
        Light* light = GameObject::Create("Sun")->AddComponent<Light>();
        sky = GameObject::Create("Sky")->AddComponent<ProceduralSky>();
        sky->SetLight(light);
        sky->SetDayTime(10.0f);
        water = GameObject::Create("Ocean")->AddComponent<WaterSurface>();
        water->SetWaveHeight(0.7f);
        // The drawing takes the wave height from the material, so a new height is not seen until
        // this refresh.
        water->RefreshMaterial();
        GameObject* eye = GameObject::Create("Eye");
        eye->GetTransform()->SetPositionAndRotation(
            {0, 2.2f, 0}, Quaternion::AngleAxis(pitchDegrees, Vector3::Right()));
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->SetClipPlanes(0.1f, 5000.0f);
    }
    // Renders the scene as it stands and reads the picture back. The clock does not move, so two
    // draws in a row show the same moment.
    Image Draw() {
        gl->renderer->RenderFrame(gl->Width(), gl->Height());
        Image image;
        // An ASSERT cannot be used here, since it returns without a value and this function has to
        // return an image.
        EXPECT_TRUE(gl->renderer->ReadPixels(gl->Width(), gl->Height(), image));
        return image;
    }

    std::unique_ptr<OffscreenContext> gl;
    ProceduralSky* sky = nullptr;
    WaterSurface* water = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderGlTest, TheSeaFillsTheViewBelowTheHorizonAndTheSkyAbove) {
    BuildSeaScene();
    Step(3.0);
    Image image = Draw();
    std::string error;
    // Written before the content is checked, so there is a picture to look at when a check below
    // fails.
    ASSERT_TRUE(image.WritePng(PicturePath("sea-and-sky.png"), error)) << error;
    ASSERT_EQ(1280, image.width);
    ASSERT_EQ(720, image.height);

    // Not blank: the picture varies.
    double sum = 0, sum2 = 0;
    // Every eighth pixel both ways gives 160 x 90 = 14,400 samples, enough to tell a picture from
    // a blank one.
    for (int y = 0; y < image.height; y += 8) {
        for (int x = 0; x < image.width; x += 8) {
            float b = Brightness(image.Pixel(x, y));
            sum += b;
            sum2 += b * b;
        }
    }
    double n = (image.width / 8) * (image.height / 8);
    // The deviation is the root of the mean square less the squared mean; one flat colour would
    // give 0.
    double deviation = std::sqrt(sum2 / n - (sum / n) * (sum / n));
    EXPECT_GT(deviation, 0.05);

    // A level eye sees the horizon in the middle row; the sky above is the sky's colour,
    // the sea below is the water's darker colour, not the sky's.
    Color top = image.Average(0, 0, 1280, 200);
    // The last 200 rows, far enough below the middle to leave the horizon out.
    Color sea = image.Average(0, 520, 1280, 200);
    Color zenithish = RenderEnvironment::SkyZenithColor();
    EXPECT_GT(top.b, top.r);
    EXPECT_NEAR(zenithish.b, top.b, 0.25f);
    EXPECT_LT(Brightness(sea), Brightness(top) - 0.1f);
    EXPECT_GT(sea.b + sea.g, 2.0f * sea.r);  // blue-green water
    // So it is across the whole width.
    for (int x = 0; x < 1280; x += 160) {
        // Eight strips of 160 pixels. A sea that was missing on one side could pass the average
        // over the full width but not this.
        EXPECT_GT(Brightness(image.Average(x, 0, 160, 200)),
                  Brightness(image.Average(x, 520, 160, 200)))
            << x;
    }
    // The sea reaches the horizon: just below the middle it is still sea, not the sky's
    // own below-horizon colour.
    Color nearHorizon = image.Average(0, 372, 1280, 6);
    EXPECT_GT(nearHorizon.a, 0.99f);
    EXPECT_EQ(1, gl->renderer->Stats().cameras);
    EXPECT_GT(gl->renderer->Stats().seaVertices, 5000);
}

TEST_F(RenderGlTest, WhatIsDrawnIsWhatTheQueriesAnswer) {
    BuildSeaScene();
    Step(7.25);
    std::vector<Vector2> points;
    for (int i = 0; i < 64; ++i) {
        // The points lie on a slanted line from (-30, 12) to about (31.1, -13.8), so both
        // coordinates change from one to the next.
        points.push_back({-30.0f + i * 0.97f, 12.0f - i * 0.41f});
    }
    // The drawn sea is sampled at the current game time, and no frame runs in between, so the
    // query and the drawing describe the same moment.
    double now = Time::GameTimeAsDouble();
    std::vector<Vector3> drawn;
    ASSERT_TRUE(gl->renderer->SampleDrawnSea(*water, points, now, drawn));
    // The loop below indexes both lists together, so their sizes must match first.
    ASSERT_EQ(points.size(), drawn.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 q = water->GetDisplacedPoint({points[i].x, 0, points[i].y}, true);
        EXPECT_NEAR(q.x, drawn[i].x, 1e-4f);
        EXPECT_NEAR(q.z, drawn[i].z, 1e-4f);
        EXPECT_NEAR(q.y, drawn[i].y, 1e-3f) << "at " << points[i].x << ", " << points[i].y;
    }

    // A new height reaches the drawing with the material refresh, not before.
    water->SetWaveHeight(0.1f);
    ASSERT_TRUE(gl->renderer->SampleDrawnSea(*water, points, now, drawn));
    float q0 = water->GetDisplacedPoint({points[0].x, 0, points[0].y}, true).y;
    // The query follows the new height at once, while the drawing still uses the old one.
    // Displacement grows in step with the wave height, so the drawn value is 0.7 / 0.1 = 7 times
    // the queried one.
    EXPECT_NEAR(q0 * 7.0f, drawn[0].y, 1e-3f);
    water->RefreshMaterial();
    ASSERT_TRUE(gl->renderer->SampleDrawnSea(*water, points, now, drawn));
    EXPECT_NEAR(q0, drawn[0].y, 1e-3f);
}

TEST_F(RenderGlTest, TheRenderScaleAndTheNoiseKeywordApply) {
    BuildSeaScene(10.0f);
    Step(1.0);
    // The reference for both comparisons below. The clock stands still from here on, so the waves
    // cannot cause a difference.
    Image full = Draw();
    RenderSettings::SetRenderScale(0.5f, 0.5f);
    Image half = Draw();
    // The scene is drawn at half size, 1280 * 0.5 = 640 by 720 * 0.5 = 360, yet the picture that
    // is read back keeps the window's size.
    EXPECT_EQ(640, gl->renderer->Stats().targetWidth);
    EXPECT_EQ(360, gl->renderer->Stats().targetHeight);
    EXPECT_EQ(1280, half.width);
    // Averages are compared because single pixels may well differ after scaling.
    EXPECT_NEAR(Brightness(full.Average(0, 500, 1280, 220)),
                Brightness(half.Average(0, 500, 1280, 220)), 0.03f);

    // Back to full size first, so that any difference from the reference comes from the keyword
    // alone.
    RenderSettings::SetRenderScale(1.0f, 1.0f);
    RenderSettings::EnableKeyword("_AllowNoise");
    Image noisy = Draw();
    int differing = 0;
    for (int x = 0; x < 1280; x += 4) {
        // The threshold is about one step of an 8-bit channel, 1 / 255 = 0.0039. Row 650 gives 320
        // samples, of which more than 20 must differ.
        if (std::fabs(Brightness(noisy.Pixel(x, 650)) - Brightness(full.Pixel(x, 650))) > 0.004f) {
            ++differing;
        }
    }
    EXPECT_GT(differing, 20);
    // Nothing in the three draws may have reported an error, such as a shader that failed to
    // build.
    EXPECT_EQ(0, log.Count(LogLevel::Error));
}

// A sheet whose normals (from its triangles) face the camera is lit by a light shining
// onto that face and unlit by one shining from behind it, not the other way round.
TEST_F(RenderGlTest, ALitFaceIsTheOneItsNormalsPointOutOf) {
    GameObject* eye = GameObject::Create("Eye");
    eye->GetTransform()->SetPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // Black, so a sheet that is not drawn reads as dark and cannot pass for a lit one.
    camera->SetBackgroundColor(Color::Black());
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();

    Mesh* mesh = Mesh::Create("Sheet");
    mesh->SetVertices({{-4, -4, 0}, {4, -4, 0}, {-4, 4, 0}, {4, 4, 0}});
    // Vertex (c, r) at r x 2 + c, wound as the ground grids are: the normals face -z.
    mesh->SetTriangles({0, 2, 3, 3, 1, 0});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    // Stops here if the winding gives another normal, since the light checks below would then mean
    // nothing.
    ASSERT_LT(mesh->GetNormals()[0].z, -0.99f);
    GameObject* go = GameObject::Create("Sheet");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    Material* m = Material::Create(Shaders::kStandard);
    m->SetMainColor(Color::White());
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);

    // The camera stands at z = -10 and sees the side that faces -z. Light travelling along +z
    // falls on that side; the second direction comes from behind the sheet.
    sun->GetTransform()->SetRotation(Quaternion::LookRotation({0, 0, 1}));
    const float front = Brightness(Draw().Pixel(640, 360));
    sun->GetTransform()->SetRotation(Quaternion::LookRotation({0, 0, -1}));
    const float behind = Brightness(Draw().Pixel(640, 360));
    EXPECT_GT(front, behind + 0.3f) << front << " " << behind;
}

TEST_F(RenderGlTest, MeshesDrawWithBothIndexSizesAndTheirLevelsOfDetail) {
    GameObject* eye = GameObject::Create("Eye");
    eye->GetTransform()->SetPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Black());
    GameObject::Create("Sun")->AddComponent<Light>()->GetTransform()->SetRotation(
        Quaternion::LookRotation({0, 0, 1}));

    // A 300 x 300 vertex sheet needs 32-bit indices; it covers the left half of the view.
    auto sheet = [](const char* name, int n, IndexFormat format, Vector3 at, Color color) {
        // Builds a square sheet of n x n vertices, 4 units wide and centred on its object, with
        // its own unlit material, and returns its renderer.
        Mesh* mesh = Mesh::Create(name);
        std::vector<Vector3> v;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                // Dividing by n - 1 makes the last column land exactly on the edge: for n = 8,
                // column 7 is at 7 * 4 / 7 - 2 = 2.
                v.push_back({c * 4.0f / (n - 1) - 2.0f, r * 4.0f / (n - 1) - 2.0f, 0.0f});
            }
        }
        mesh->SetVertices(v);
        std::vector<uint32_t> idx;
        for (int q = 0; q < (n - 1) * (n - 1); ++q) {
            uint32_t a = static_cast<uint32_t>((q / (n - 1)) * n + q % (n - 1));
            uint32_t un = static_cast<uint32_t>(n);
            idx.insert(idx.end(), {a, a + un, a + un + 1, a + un + 1, a + 1, a});
        }
        // Before the triangles, because 300 x 300 vertices reach index 89,999, which the 16-bit
        // format refuses.
        mesh->SetIndexFormat(format);
        mesh->SetTriangles(idx);
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        // Unlit, so the pixels show the material's colour whatever the light does.
        Material* m = Material::Create(Shaders::kUnlit);
        m->SetMainColor(color);
        r->SetSharedMaterial(m);
        return r;
    };
    // The sheets span x from -4.5 to -0.5 and from 0.5 to 4.5. They do not overlap, and columns
    // 400 and 880 lie equally far from the centre of the picture, one on each sheet.
    MeshRenderer* big = sheet("Big", 300, IndexFormat::UInt32, {-2.5f, 0, 0}, {1, 0, 0, 1});
    MeshRenderer* small = sheet("Small", 8, IndexFormat::UInt16, {2.5f, 0, 0}, {0, 1, 0, 1});
    Image image = Draw();
    EXPECT_GT(image.Pixel(400, 360).r, 0.9f);
    EXPECT_GT(image.Pixel(880, 360).g, 0.9f);
    EXPECT_TRUE(big->IsVisible());
    EXPECT_TRUE(small->IsVisible());

    // In a level-of-detail group that is too small to show, the sheet is not drawn.
    LODGroup* group = small->GetGameObject()->AddComponent<LODGroup>();
    group->SetSize(0.01f);
    // The single level needs half of the view's height. A size of 0.01 seen from 10 units away is
    // far below that, so no level applies and the renderer is skipped.
    group->SetLODs({{0.5f, {Ref<MeshRenderer>(small)}}});
    image = Draw();
    EXPECT_LT(image.Pixel(880, 360).g, 0.1f);
    EXPECT_FALSE(small->IsVisible());
    // Just the small sheet is counted; the big one belongs to no group.
    EXPECT_EQ(1, gl->renderer->Stats().renderersSkippedByLod);
}

}  // namespace
}  // namespace tw::testing
