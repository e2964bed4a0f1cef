#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/islandgen/IslandTestSupport.h"

namespace Skerrow::WorldGenerator::testing {
namespace {

struct LodCase {
    const char* name;
    bool background;  // generated on the worker and attached in a frame
};

class IslandGroundLodTest : public IslandTest, public ::testing::WithParamInterface<LodCase> {
  protected:
    void Generate() {
        // A fine ground over a coarse collider, as the authored islands have.
        setting.MeshDensity = 6;
        setting.ColliderDensity = 4;
        if (!GetParam().background) {
            island->DoGenerator(&setting, 5, false);
            return;
        }
        auto op = island->DoGeneratorAsync(&setting, 5, false);
        while (!op->WorkerFinished())
            std::this_thread::yield();
        for (int i = 0; i < 3 && !op->IsDone(); ++i) {
            clock->Advance(1.0 / 60.0);
            app->Frame();
        }
        ASSERT_TRUE(op->Attached());
    }
    const tw::Mesh* MeshOf(const char* name) const {
        tw::GameObject* child = Child(name);
        const tw::MeshFilter* filter = child ? child->GetComponent<tw::MeshFilter>() : nullptr;
        return filter ? filter->GetSharedMesh() : nullptr;
    }
    // The level a camera at that distance from the island's centre, looking at it, shows.
    int LevelSeenFrom(const tw::LODGroup& group, float distance) {
        tw::GameObject* eye = tw::GameObject::Create("Eye");
        eye->GetTransform()->SetPosition({0.0f, 5.0f, -distance});
        const int level = group.SelectLOD(*eye->AddComponent<tw::Camera>());
        tw::Object::DestroyImmediate(eye);
        return level;
    }
};

// Drawn whole, the fine ground of an island seen from the sea cost software drawing most
// of a frame: from afar the collider's coarse grid draws instead, and the fine one close
// up, where its detail shows.
TEST_P(IslandGroundLodTest, TheFineGroundDrawsCloseUpAndTheColliderGridFromAfar) {
    Generate();
    auto* group = island->GetGameObject()->GetComponent<tw::LODGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->LodCount(), 2);
    const tw::MeshRenderer* nearRenderer = Child("Mesh")->GetComponent<tw::MeshRenderer>();
    ASSERT_NE(Child("MeshFar"), nullptr);
    const tw::MeshRenderer* farRenderer = Child("MeshFar")->GetComponent<tw::MeshRenderer>();
    ASSERT_EQ(group->GetLODs()[0].renderers.size(), 1u);
    ASSERT_EQ(group->GetLODs()[1].renderers.size(), 1u);
    EXPECT_EQ(group->GetLODs()[0].renderers[0].Get(), nearRenderer);
    EXPECT_EQ(group->GetLODs()[1].renderers[0].Get(), farRenderer);
    EXPECT_EQ(farRenderer->GetSharedMaterial(), nearRenderer->GetSharedMaterial());
    // The far grid is the collider's own mesh, not a copy.
    EXPECT_EQ(MeshOf("MeshFar"),
              Child("Collider")->GetComponent<tw::MeshCollider>()->GetSharedMesh());
    ASSERT_NE(MeshOf("Mesh"), nullptr);
    EXPECT_EQ(MeshOf("Mesh")->GetTriangles().size(), 63u * 63u * 6u);
    EXPECT_EQ(MeshOf("MeshFar")->GetTriangles().size(), 15u * 15u * 6u);

    EXPECT_EQ(LevelSeenFrom(*group, 20.0f), 0) << "on the island";
    EXPECT_EQ(LevelSeenFrom(*group, 400.0f), 1) << "out at sea";
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, IslandGroundLodTest,
                         ::testing::Values(LodCase{"AtOnce", false},
                                           LodCase{"InTheBackground", true}),
                         [](const ::testing::TestParamInfo<LodCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Skerrow::WorldGenerator::testing
