/*
 * Drives rigid bodies that are added late or hang from a moving parent, and checks them through
 * transforms, velocities and a raycast. Changes made to a transform or hierarchy reach the
 * simulation when app.Frame() runs, so the tests alternate a change, one or more frames and a
 * reading. CarryTest starts from a crate that has settled on a deck, and its tests then make the
 * deck the crate's parent.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tw::testing {
namespace {

TEST_F(PhysicsTest, ABodyAddedToAStandingColliderMakesItFall) {
    BoxCollider* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    for (int i = 0; i < 5; ++i)
        app.Frame();
    ASSERT_EQ(crate->GetTransform()->GetPosition().y, 5.0f) << "static so far";
    auto* body = crate->GetGameObject()->AddComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i)
        app.Frame();
    // Ten frames of 0.02 s under a gravity of 9.81 give about -1.96 m/s and a drop of roughly 0.2
    // m, so both bounds leave a wide margin.
    EXPECT_LT(crate->GetTransform()->GetPosition().y, 4.9f);
    EXPECT_LT(body->GetVelocity().y, -1.0f);
}

TEST_F(PhysicsTest, ABodyAddedAboveStandingCollidersTakesThemIn) {
    GameObject* log = GameObject::Create("Log");
    log->GetTransform()->SetPosition({0, 5, 0});
    Make<BoxCollider>("Part", {2, 5, 0}, log->GetTransform());
    app.Frame();
    auto* body = log->AddComponent<Rigidbody>();
    // Read before another frame runs: the existing child collider must join the body as it is
    // added. The parent has no collider, so the centre of mass is the child's, at x = 2.
    EXPECT_NEAR(body->GetWorldCenterOfMass().x, 2.0f, 1e-4f) << "the child is part of the body";
    for (int i = 0; i < 10; ++i)
        app.Frame();
    EXPECT_LT(log->GetTransform()->GetPosition().y, 4.9f);
}

// A deck that moves by transform, with a crate resting on it.
class CarryTest : public PhysicsTest {
  protected:
    void SetUp() override {
        deck = GameObject::Create("Deck");
        Box("Planks", {0, 0, 0}, {4, 1, 4})->GetTransform()->SetParent(deck->GetTransform());
        crate = Box("Crate", {0, 1.0f, 0}, {1, 1, 1});
        body = crate->GetGameObject()->AddComponent<Rigidbody>();
        for (int i = 0; i < 20; ++i)
            app.Frame();
    }
    GameObject* deck = nullptr;
    BoxCollider* crate = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(CarryTest, ASleepingBodyFollowsItsMovingParentWithoutWaking) {
    crate->GetTransform()->SetParent(deck->GetTransform());
    body->Sleep();
    const Vector3 start = crate->GetTransform()->GetPosition();
    app.Frame();
    ASSERT_TRUE(body->IsSleeping()) << "a new parent keeps it asleep";
    for (int i = 1; i <= 10; ++i) {
        // The positions are absolute, so the last frame leaves the deck at (2, 1, 0), which is the
        // offset expected of the crate below.
        deck->GetTransform()->SetPosition(
            {0.2f * static_cast<float>(i), 0.1f * static_cast<float>(i), 0});
        app.Frame();
        EXPECT_TRUE(body->IsSleeping()) << "frame " << i;
    }
    const Vector3 end = crate->GetTransform()->GetPosition();
    EXPECT_NEAR(end.x, start.x + 2.0f, 1e-4f);
    EXPECT_NEAR(end.y, start.y + 1.0f, 1e-4f);
    RaycastHit hit;
    // The ray falls at the crate's new x. Had only the transform moved, the simulated crate would
    // still span x -0.5 to 0.5 and the ray would meet the planks.
    ASSERT_TRUE(Physics::Raycast({2.0f, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.GetRigidbody(), body) << "the simulated body went along";
    EXPECT_NEAR(hit.point.y, end.y + 0.5f, 1e-3f);
}

TEST_F(CarryTest, ASleepingBodyMovedByItsOwnTransformWakes) {
    crate->GetTransform()->SetParent(deck->GetTransform());
    body->Sleep();
    app.Frame();
    // The deck stays put and the crate is lifted clear of it, so once awake it has to fall.
    crate->GetTransform()->SetPosition({0, 4, 0});
    app.Frame();
    EXPECT_FALSE(body->IsSleeping());
    for (int i = 0; i < 5; ++i)
        app.Frame();
    EXPECT_LT(crate->GetTransform()->GetPosition().y, 4.0f);
}

}  // namespace
}  // namespace tw::testing
