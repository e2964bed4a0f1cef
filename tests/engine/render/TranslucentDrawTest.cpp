#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/TestMeshes.h"

namespace tw::testing {
namespace {

constexpr int kW = 160;
constexpr int kH = 90;
constexpr float kTolerance = 0.02f;

// One square facing the eye: a box would blend twice, through its front and back.
Mesh* Square(float half) {
    Mesh* mesh = Mesh::Create("Square");
    mesh->SetVertices({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Unlit plates facing the eye, translucent ones at half cover, on black.
class TranslucentDrawTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        RenderSettings::SetFogEnabled(false);
        gl = std::make_unique<OffscreenContext>(kW, kH);
        if (!gl->Ready())
            GTEST_SKIP() << "no offscreen OpenGL 3.3 here: " << gl->error;
        camera = AddCamera(0.0f, CameraClearFlags::SolidColor);
        plate = Square(2.0f);
    }
    void TearDown() override {
        gl.reset();
        RenderTest::TearDown();
    }
    Camera* AddCamera(float depth, CameraClearFlags clear) {
        auto* c = GameObject::Create("Eye")->AddComponent<Camera>();
        c->SetClearFlags(clear);
        c->SetBackgroundColor(Color::Black());
        c->SetClipPlanes(0.1f, 100.0f);
        c->SetDepth(depth);
        return c;
    }
    static Material* Unlit(Color c, bool transparent) {
        Material* m = Material::Create(Shaders::kUnlit);
        m->SetMainColor(c);
        m->SetTransparent(transparent);
        return m;
    }
    Color Centre() {
        gl->renderer->RenderFrame(gl->Width(), gl->Height());
        Image image;
        EXPECT_TRUE(gl->renderer->ReadPixels(gl->Width(), gl->Height(), image));
        return image.Pixel(kW / 2, kH / 2);
    }

    std::unique_ptr<OffscreenContext> gl;
    Camera* camera = nullptr;
    Mesh* plate = nullptr;
};

TEST_F(TranslucentDrawTest, ATranslucentPlateBlendsOverWhatLiesBehindIt) {
    Place("Glass", plate, Unlit({1, 1, 1, 0.5f}, true), {0, 0, 4});
    Place("Wall", plate, Unlit({0, 0, 1, 1}, false), {0, 0, 8});
    Color c = Centre();
    EXPECT_NEAR(c.r, 0.5f, kTolerance);
    EXPECT_NEAR(c.b, 1.0f, kTolerance);
    EXPECT_EQ(gl->renderer->Stats().renderersTranslucent, 1);
}

TEST_F(TranslucentDrawTest, TranslucentPlatesAreDrawnFromBackToFront) {
    // Made first, the near one would come first in the opaque order (by material).
    Place("Near", plate, Unlit({0, 1, 0, 0.5f}, true), {0, 0, 4});
    Place("Far", plate, Unlit({1, 0, 0, 0.5f}, true), {0, 0, 8});
    Color c = Centre();
    // Red over black, then green over that; the other order gives (0.5, 0.25, 0), and
    // a depth write with the near one first hides the far one: (0, 0.5, 0).
    EXPECT_NEAR(c.r, 0.25f, kTolerance);
    EXPECT_NEAR(c.g, 0.5f, kTolerance);
}

TEST_F(TranslucentDrawTest, TranslucentDrawsLeaveTheDepthAsItWas) {
    Place("Glass", plate, Unlit({1, 1, 1, 0.5f}, true), {0, 0, 4});
    Place("Wall", plate, Unlit({0, 0, 1, 1}, false), {0, 0, 8});
    // A second camera keeps the first one's picture and depth: its wall passes the depth
    // test only if the glass wrote none, and the glass then blends over it once more.
    AddCamera(1.0f, CameraClearFlags::Nothing);
    Color c = Centre();
    EXPECT_NEAR(c.r, 0.5f, kTolerance) << "0.75 when the glass writes depth";
}

TEST_F(TranslucentDrawTest, ADisabledRendererIsNotDrawn) {
    MeshRenderer* wall = Place("Wall", plate, Unlit({0, 0, 1, 1}, false), {0, 0, 8});
    wall->SetEnabled(false);
    EXPECT_NEAR(Centre().b, 0.0f, kTolerance);
    EXPECT_EQ(gl->renderer->Stats().renderersDrawn, 0);
    wall->SetEnabled(true);
    EXPECT_NEAR(Centre().b, 1.0f, kTolerance);
}

}  // namespace
}  // namespace tw::testing
