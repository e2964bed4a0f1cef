#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "game/objects/FloatingPrefab.h"
#include "game/tools/HoldItemHook.h"
#include "game/tools/ToolTemplates.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

constexpr float kDt = 0.1f;

// A hook with the constructor values and no nodes, at the origin over the flat sea that a
// world without water has at height 0.
class HookFlightTest : public ::testing::Test {
  protected:
    void SetUp() override {
        object = tw::GameObject::Create("Hook");
        hook = object->AddComponent<HoldItemHook>();
    }
    void TearDown() override { tw::Object::DestroyImmediate(object); }

    tw::GameObject* object = nullptr;
    HoldItemHook* hook = nullptr;
};

struct FlightFrame {
    int frame;
    Vector3 at;
};

void PrintTo(const FlightFrame& rFrame, std::ostream* rOut) {
    *rOut << "frame " << rFrame.frame;
}

TEST_F(HookFlightTest, FliesTheFramesOfTheAimFrameAndStopsGoingForwardPastMaxDistance) {
    // The step takes the speeds before the frame's loss; from 3 units off the start only the
    // vertical speed moves the hook.
    const std::vector<FlightFrame> frames = {
        {1, {0.0f, 1.2f, 1.0f}},     {2, {0.0f, 2.39f, 1.98f}},  {3, {0.0f, 3.57f, 1.98f}},
        {10, {0.0f, 11.55f, 1.98f}}, {40, {0.0f, 40.2f, 1.98f}},
    };
    hook->StartDrop({0.0f, 0.0f, 1.0f});
    int frame = 0;
    for (const FlightFrame& expected : frames) {
        while (frame < expected.frame) {
            hook->Step(kDt);
            ++frame;
        }
        SCOPED_TRACE(::testing::PrintToString(expected));
        EXPECT_NEAR(hook->WorldPosition().x, expected.at.x, 1e-4f);
        EXPECT_NEAR(hook->WorldPosition().y, expected.at.y, 2e-3f);
        EXPECT_NEAR(hook->WorldPosition().z, expected.at.z, 1e-4f);
        EXPECT_TRUE(hook->IsDroping());
    }
}

TEST_F(HookFlightTest, StartsFacingTheFlattenedAimButFliesInThePitchedOne) {
    tw::GameObject* node = tw::GameObject::Create("DropMove", object->GetTransform());
    hook->DropMoveNode = tw::Ref<tw::Transform>(node->GetTransform());
    // Aimed 30 degrees down: the speeds' up and forward turn down with the aim.
    hook->StartDrop({0.0f, -0.5f, 0.8660254f});
    const Vector3 facing = node->GetTransform()->Forward();
    EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
    EXPECT_NEAR(facing.z, 1.0f, 1e-5f);
    hook->Step(kDt);
    EXPECT_NEAR(hook->WorldPosition().y, 1.2f * 0.8660254f - 1.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(hook->WorldPosition().z, 1.2f * 0.5f + 1.0f * 0.8660254f, 1e-4f);
}

TEST_F(HookFlightTest, FallsAtMostTenUnitsASecondAndOnlyTheWaterEndsTheFlight) {
    hook->StartDrop({0.0f, 0.0f, 1.0f});
    float previousY = 0.0f;
    bool risen = false;
    int frames = 0;
    while (hook->IsDroping() && frames < 2000) {
        hook->Step(kDt);
        ++frames;
        const float y = hook->WorldPosition().y;
        if (y > 0.0f) {
            EXPECT_GE(y - previousY, -10.0f * kDt - 1e-4f) << "frame " << frames;
            risen = true;
        }
        previousY = y;
    }
    EXPECT_TRUE(risen);
    // 12 up at a loss of 1 a second: about 24 s to come back down with the constructor values.
    EXPECT_GT(frames, 200);
    EXPECT_FLOAT_EQ(hook->Speed().y, -10.0f);
    EXPECT_FLOAT_EQ(hook->WorldPosition().y, 0.0f) << "put on the water";
    EXPECT_TRUE(hook->IsRecving());
}

TEST_F(HookFlightTest, AHookLandingOnItsTargetIsBackAtOnceEvenWhilePaused) {
    // No speed from the origin: it lands where the reel-in aims, at distance 0.
    hook->DropStartSpeed = Vector3::Zero();
    hook->StartDrop({0.0f, 0.0f, 1.0f});
    hook->Step(kDt);
    ASSERT_TRUE(hook->IsRecving());
    hook->Step(0.0f);
    EXPECT_FALSE(std::isnan(hook->WorldPosition().x));
    EXPECT_FALSE(std::isnan(hook->WorldPosition().y));
    EXPECT_TRUE(hook->CanRecv());
}

// The code-built hook from the pool, in the hand of no one, at the origin.
class HookCatchTest : public ToolTest {
  protected:
    void SetUp() override {
        ToolTest::SetUp();
        hook = map->TAlloc<HoldItemHook>(ToolTemplates::kHook);
        ASSERT_NE(hook, nullptr);
        hook->OnSpawn();
        hook->OnHookNewObject = [this](const Vector3&) { log.push_back("new object"); };
        hook->OnHookDropWater = [this](const Vector3&) { log.push_back("water"); };
        log.clear();
    }
    // Throws it straight ahead from 1 m up and steps until it reels.
    void ThrowToWater() {
        hook->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
        hook->StartDrop({0.0f, 0.0f, 1.0f});
        for (int i = 0; i < 100 && hook->IsDroping(); ++i)
            Frame(kDt);
        ASSERT_TRUE(hook->IsRecving());
    }

    HoldItemHook* hook = nullptr;
};

TEST_F(HookCatchTest, AnObjectTouchedInFlightIsNotCaughtAndWhileReelingOnlyOnce) {
    FloatingPrefab* floating = Floating({0.0f, 0.0f, 40.0f});
    ASSERT_NE(floating, nullptr);
    hook->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
    hook->StartDrop({0.0f, 0.0f, 1.0f});
    hook->OnHookFloating(floating);
    EXPECT_TRUE(hook->HookFloatings.empty());
    ThrowToWater();
    const Vector3 at = floating->GetTransform()->GetPosition();
    hook->OnHookFloating(floating);
    hook->OnHookFloating(floating);
    ASSERT_EQ(hook->HookFloatings.size(), 1u);
    EXPECT_EQ(log, (CallLog{"water", "new object"}));
    // Off "Floating", children too, under the flying node where it was.
    const int defaultLayer = tw::LayerMask::NameToLayer("Default");
    EXPECT_EQ(floating->GetGameObject()->GetLayer(), defaultLayer);
    for (int i = 0; i < floating->GetTransform()->ChildCount(); ++i)
        EXPECT_EQ(floating->GetTransform()->GetChild(i)->GetGameObject()->GetLayer(), defaultLayer);
    EXPECT_EQ(floating->GetTransform()->GetParent(), hook->DropMoveNode.Get());
    EXPECT_NEAR(tw::Vector3::Distance(floating->GetTransform()->GetPosition(), at), 0.0f, 1e-4f);
}

TEST_F(HookCatchTest, TheTriggerCatchesWhatTheReelingHookPassesOver) {
    ThrowToWater();
    const float landed = hook->WorldPosition().z;
    FloatingPrefab* onTheWay = Floating({0.0f, 0.0f, landed * 0.5f});
    FloatingPrefab* aside = Floating({6.0f, 0.0f, landed * 0.5f});
    for (int i = 0; i < 200 && hook->IsRecving(); ++i)
        Frame(kDt);
    EXPECT_TRUE(hook->CanRecv()) << "back in the hand";
    ASSERT_EQ(hook->HookFloatings.size(), 1u);
    EXPECT_EQ(hook->HookFloatings[0].Get(), onTheWay);
    EXPECT_EQ(aside->GetGameObject()->GetLayer(), tw::LayerMask::NameToLayer("Floating"));
    // Pulled towards the hook's centre while dragged.
    EXPECT_LT(onTheWay->GetTransform()->GetLocalPosition().Magnitude(), 1.0f);
}

TEST_F(HookCatchTest, ACaughtObjectFreedMeanwhileIsNotHandedOnAndTheRestGoBackOnDeath) {
    ThrowToWater();
    FloatingPrefab* kept = Floating(hook->WorldPosition());
    FloatingPrefab* freed = Floating(hook->WorldPosition());
    hook->OnHookFloating(kept);
    hook->OnHookFloating(freed);
    ASSERT_EQ(hook->HookFloatings.size(), 2u);
    // Its chunk went: the pool took it back, and may hand it out again elsewhere.
    map->TFree(freed);
    EXPECT_EQ(hook->TakeHookFloatings(), (std::vector<FloatingPrefab*>{kept}));

    hook->OnHookFloating(kept);
    ASSERT_EQ(hook->HookFloatings.size(), 1u);
    hook->OnDied();
    EXPECT_TRUE(hook->HookFloatings.empty());
    EXPECT_TRUE(map->FindPool("Floating_Planks")->IsParked(kept->GetGameObject()));
}

}  // namespace
}  // namespace Game::Tidewend::Testing
