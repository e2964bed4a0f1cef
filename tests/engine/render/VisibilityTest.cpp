/*
 * Checks which renderers count as seen by a camera and when their objects are told so. Notices
 * reach a Journal on the renderer's object, which appends them to one list in the fixture, and the
 * tests compare that list after a frame. Frames run either through Step, without drawing, or
 * through an OpenGL renderer that is expected to send the notices itself.
 */
#include "engine/render/Visibility.h"

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/IVisibilityReceiver.h"
#include "engine/render/LODGroup.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/TestMeshes.h"

namespace tw::testing {
namespace {

// Writes each notice into a shared journal as "<object>+" or "<object>-".
class Journal : public Behaviour, public IVisibilityReceiver {
  public:
    // Not owned, and has to be set before the first notice, which writes through it.
    std::vector<std::string>* lines = nullptr;
    // When set, the visible notice destroys the object, this component included, so nothing may
    // follow that call.
    bool destroyOnSight = false;
    void OnBecameVisible() override {
        lines->push_back(GetName() + "+");
        if (destroyOnSight)
            Object::DestroyImmediate(GetGameObject());
    }
    void OnBecameInvisible() override { lines->push_back(GetName() + "-"); }
};

class VisibilityTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera = GameObject::Create("Eye")->AddComponent<Camera>();
        camera->SetClipPlanes(0.1f, 100.0f);
        cube = Box("Cube", {0.5f, 0.5f, 0.5f});
    }
    MeshRenderer* Watched(const char* name, Vector3 at) {
        MeshRenderer* r = Place(name, cube, nullptr, at);
        Journal* j = r->GetGameObject()->AddComponent<Journal>();
        j->lines = &lines;
        return r;
    }
    // Returns a copy holding just this frame's notices, so an unchanged scene gives an empty list.
    std::vector<std::string> Frame() {
        lines.clear();
        Step(0.02);
        return lines;
    }

    Camera* camera = nullptr;
    Mesh* cube = nullptr;
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST_F(VisibilityTest, HeadlessFramesAnnounceEachChangeOnce) {
    MeshRenderer* ahead = Watched("Ahead", {0, 0, 6});
    Watched("Behind", {0, 0, -6});
    EXPECT_EQ(Frame(), Lines({"Ahead+"}));
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_EQ(Frame(), Lines());
    // Half a turn about the up axis swaps ahead and behind; both changes must arrive in one frame.
    camera->GetTransform()->SetRotation(Quaternion::AngleAxis(180.0f, Vector3::Up()));
    EXPECT_EQ(Frame(), Lines({"Ahead-", "Behind+"}));
    // With no camera nothing is seen.
    camera->SetEnabled(false);
    EXPECT_EQ(Frame(), Lines({"Behind-"}));
}

TEST_F(VisibilityTest, ALevelOfDetailGroupHidesWhatItDoesNotSelect) {
    MeshRenderer* near = Watched("Near", {0, 0, 6});
    MeshRenderer* far = Watched("Far", {0, 0, 6});
    // Both renderers stand at the same place, so only the group can tell them apart; the test
    // leaves open which level is selected.
    near->GetGameObject()->AddComponent<LODGroup>()->SetLODs(
        {{0.5f, {Ref<MeshRenderer>(near)}}, {0.01f, {Ref<MeshRenderer>(far)}}});
    Lines seen = Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(near->IsVisible(), far->IsVisible());
}

TEST_F(VisibilityTest, AReceiverMayDestroyItsObjectDuringTheNotice) {
    MeshRenderer* a = Watched("A", {0, 0, 6});
    Watched("B", {0.5f, 0, 6});
    a->GetGameObject()->GetComponent<Journal>()->destroyOnSight = true;
    // B must still be told although A is destroyed during its own notice, and the next frame
    // brings no "A-" for the lost object.
    EXPECT_EQ(Frame(), Lines({"A+", "B+"}));
    EXPECT_EQ(Frame(), Lines());
}

TEST_F(VisibilityTest, DrawnFramesAnnounceWhatTheRendererDrew) {
    OffscreenContext gl(160, 90);
    if (!gl.Ready())
        GTEST_SKIP() << "no offscreen OpenGL 3.3 here: " << gl.error;
    Material* m = Material::Create(Shaders::kStandard);
    MeshRenderer* ahead = Place("Ahead", cube, m, {0, 0, 6});
    // Wired by hand, as Watched passes no material and this object has to be drawn.
    ahead->GetGameObject()->AddComponent<Journal>()->lines = &lines;
    gl.renderer->RenderFrame(gl.Width(), gl.Height());
    EXPECT_EQ(lines, Lines({"Ahead+"}));
    // The frame that drew is not culled again on the processor.
    EXPECT_EQ(Frame(), Lines());
    ahead->GetTransform()->SetPosition({0, 0, -6});
    lines.clear();
    gl.renderer->RenderFrame(gl.Width(), gl.Height());
    EXPECT_EQ(lines, Lines({"Ahead-"}));
}

}  // namespace
}  // namespace tw::testing
