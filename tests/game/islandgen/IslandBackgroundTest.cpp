#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "tests/game/islandgen/IslandTestSupport.h"

namespace Skerrow::WorldGenerator::testing {
namespace {

class IslandBackgroundTest : public IslandTest {
  public:
    void Frame() {
        clock->Advance(1.0 / 60.0);
        app->Frame();
    }
    static void AwaitWorker(const IslandGenerateOperation& op) {
        while (!op.WorkerFinished())
            std::this_thread::yield();
    }
    const tw::Mesh* ColliderMesh() const {
        tw::GameObject* child = Child("Collider");
        return child != nullptr ? child->GetComponent<tw::MeshCollider>()->GetSharedMesh()
                                : nullptr;
    }
};

TEST_F(IslandBackgroundTest, AttachesOneFrameAfterTheWorkerAndScattersTheNext) {
    setting.Styles[0].SpecialSpawns = {Entry(3)};
    auto op = island->DoGeneratorAsync(&setting, 5, true);
    // The context is made at the call; no child exists before the worker is done.
    ASSERT_NE(nullptr, island->Context());
    EXPECT_EQ(100, island->Context()->IslandSize());
    EXPECT_EQ(nullptr, Child("Collider"));
    AwaitWorker(*op);
    EXPECT_FALSE(op->IsDone());
    Frame();
    ASSERT_NE(nullptr, ColliderMesh());
    // The collider's tree came from the worker.
    EXPECT_NE(nullptr, Child("Collider")->GetComponent<tw::MeshCollider>()->GetPrebuiltShape());
    EXPECT_NE(nullptr, Child("Mesh"));
    EXPECT_EQ(nullptr, Child("Spawn"));
    EXPECT_FALSE(op->IsDone());
    const int64_t trees = tw::PhysicsWorld::Get().MeshTreesBuilt();
    Frame();
    // The scattering frame's rays build no tree on the main thread.
    EXPECT_EQ(trees, tw::PhysicsWorld::Get().MeshTreesBuilt());
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Attached());
    EXPECT_EQ(3, Child("Spawn")->GetTransform()->ChildCount());
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
}

// What happens to the island while a background generation is under way; the first
// generation must end unattached and leave nothing of its own behind.
struct InterruptCase {
    const char* name;
    // Frames run after the worker is done and before the interruption (1: attached, not
    // yet scattered).
    int framesBefore;
    std::function<void(IslandBackgroundTest&)> interrupt;
    bool islandRemains;
    // The worker has finished (results not yet attached) when the interruption comes.
    bool workerDone = false;
};

class IslandInterruptTest : public IslandBackgroundTest,
                            public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(IslandInterruptTest, EndsUnattachedAndLeavesNoStaleResult) {
    const InterruptCase& c = GetParam();
    const int64_t shapes = tw::MeshColliderShape::LiveCount();
    setting.Styles[0].SpecialSpawns = {Entry(3)};
    // The second generation's own result, to compare with.
    island->DoGenerator(&setting, 99, false);
    const std::vector<tw::Vector3> expected = ColliderMesh()->GetVertices();

    // The first build stands higher; it works on its own copy of the setting.
    setting.HightMap.HightOffset = 5.0f;
    auto first = island->DoGeneratorAsync(&setting, 1, true);
    setting.HightMap.HightOffset = 2.0f;
    if (c.framesBefore > 0 || c.workerDone) {
        AwaitWorker(*first);
        for (int f = 0; f < c.framesBefore; ++f)
            Frame();
    }
    c.interrupt(*this);
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->Attached());
    AwaitWorker(*first);
    for (int f = 0; f < 4; ++f)
        Frame();
    EXPECT_FALSE(first->Attached());
    if (c.islandRemains) {
        ASSERT_NE(nullptr, ColliderMesh());
        EXPECT_TRUE(expected == ColliderMesh()->GetVertices());
        EXPECT_EQ(nullptr, Child("Spawn"));
    }
    // The first build's collider shape is gone although its operation is still held; only
    // the remaining island's collider holds one.
    tw::PhysicsWorld::Get().SyncTransforms();
    EXPECT_EQ(shapes + (c.islandRemains ? 1 : 0), tw::MeshColliderShape::LiveCount());
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
}

void Destroy(IslandBackgroundTest& t) {
    tw::Object::Destroy(t.island->GetGameObject());
    t.Frame();
}
void RegenerateNow(IslandBackgroundTest& t) {
    t.island->DoGenerator(&t.setting, 99, false);
}
void RegenerateInBackground(IslandBackgroundTest& t) {
    auto second = t.island->DoGeneratorAsync(&t.setting, 99, false);
    IslandBackgroundTest::AwaitWorker(*second);
    t.Frame();
    EXPECT_TRUE(second->Attached());
}

const InterruptCase kInterrupts[] = {
    {"DestroyedWhileBuilding", 0, Destroy, false},
    {"DestroyedBeforeScattering", 1, Destroy, false},
    {"RegeneratedWhileBuilding", 0, RegenerateNow, true},
    {"RegeneratedBeforeScattering", 1, RegenerateNow, true},
    {"RegeneratedInBackgroundWhileBuilding", 0, RegenerateInBackground, true},
    {"DestroyedOnceBuilt", 0, Destroy, false, true},
    {"RegeneratedOnceBuilt", 0, RegenerateNow, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, IslandInterruptTest, ::testing::ValuesIn(kInterrupts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IslandBackgroundTest, RefusedCallsEndAtOnceWithOneError) {
    auto none = island->DoGeneratorAsync(nullptr, 1, true);
    EXPECT_TRUE(none->IsDone());
    EXPECT_FALSE(none->Attached());
    EXPECT_EQ(1, log.Count(tw::LogLevel::Error));
    setting.Styles[0].Size = 0;
    auto tiny = island->DoGeneratorAsync(&setting, 1, true);
    EXPECT_TRUE(tiny->IsDone());
    EXPECT_FALSE(tiny->Attached());
    EXPECT_EQ(2, log.Count(tw::LogLevel::Error));
    EXPECT_EQ(nullptr, Child("Collider"));
}

}  // namespace
}  // namespace Skerrow::WorldGenerator::testing
