/*
 * Checks how bodies move and how colliders answer about their own shape. The body tests attach a
 * Rigidbody to a collider's object, set its state, and either read the result at once or run
 * app.Frame() and look at the transform. The last two tests need no body: one asks each shape for
 * its closest point, the other swaps and edits the mesh under a MeshCollider and finds its height
 * again with a ray.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tw::testing {
namespace {

TEST_F(PhysicsTest, ABodyFallsAndComesToRestOnTheGround) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    BoxCollider* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    auto* body = crate->GetGameObject()->AddComponent<Rigidbody>();
    for (int i = 0; i < 150; ++i)
        app.Frame();
    // The ground's top at 0.5 plus half the crate's height puts its middle at y = 1.
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 1.0f, 0.05f);
    EXPECT_NEAR(body->GetVelocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, AVelocityChangeOffTheCentreAlsoTurnsTheBody) {
    BoxCollider* crate = Box("Crate", {0, 0, 0}, {2, 2, 2});
    auto* body = crate->GetGameObject()->AddComponent<Rigidbody>();
    // Keeps the velocities below down to the push alone.
    body->SetUseGravity(false);
    EXPECT_EQ(body->GetWorldCenterOfMass(), (Vector3{0, 0, 0}));

    // VelocityChange sets the speed directly, whatever the mass. The turn follows from offset x
    // force: (1, 0, 0) x (0, 0, 1) = (0, -1, 0), so y is negative.
    body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->GetVelocity().z, 1.0f, 1e-4f);
    // Pushed forward on its right side, it turns to the left about y.
    EXPECT_LT(body->GetAngularVelocity().y, -0.1f);
    // A point's velocity is the body's own plus the part from turning. On the side that was pushed
    // the two add up along z.
    Vector3 atPush = body->GetPointVelocity({1, 0, 0});
    EXPECT_GT(atPush.z, body->GetVelocity().z);
}

TEST_F(PhysicsTest, TheCentreOfMassFollowsTheColliders) {
    GameObject* raft = GameObject::Create("Raft");
    auto* body = raft->AddComponent<Rigidbody>();
    Make<BoxCollider>("Left", {-2, 0, 0}, raft->GetTransform());
    Make<BoxCollider>("Right", {4, 0, 0}, raft->GetTransform());
    // Two equal boxes at x = -2 and 4 balance at their mean, (-2 + 4) / 2 = 1.
    EXPECT_NEAR(body->GetCenterOfMass().x, 1.0f, 1e-4f);
    // A centre set by hand replaces the one worked out from the colliders.
    body->SetCenterOfMass({0, -1, 0});
    EXPECT_EQ(body->GetWorldCenterOfMass(), (Vector3{0, -1, 0}));
    Bounds b = body->GetBounds();
    // The boxes are 1 m wide by default, so the bounds run from -2 - 0.5 to 4 + 0.5.
    EXPECT_NEAR(b.Min().x, -2.5f, 1e-4f);
    EXPECT_NEAR(b.Max().x, 4.5f, 1e-4f);
    // x = 0 lies in the gap between the two boxes, so this point is on the shared bounds and not
    // on a collider.
    EXPECT_EQ(body->ClosestPointOnBounds({0, 10, 0}), (Vector3{0, 0.5f, 0}));
}

TEST_F(PhysicsTest, ASleepingBodyStaysUntilWoken) {
    BoxCollider* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    auto* body = crate->GetGameObject()->AddComponent<Rigidbody>();
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    app.Frame();
    // Compared exactly: a sleeping body must not be moved at all, not even by one step of gravity.
    EXPECT_EQ(crate->GetTransform()->GetPosition().y, 5.0f);
    body->WakeUp();
    app.Frame();
    EXPECT_LT(crate->GetTransform()->GetPosition().y, 5.0f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransform) {
    BoxCollider* lift = Box("Lift", {0, 0, 0}, {2, 1, 2});
    auto* body = lift->GetGameObject()->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    // A first frame at the old place, so that the next one has a real move to follow.
    app.Frame();
    lift->GetTransform()->SetPosition({0, 3, 0});
    app.Frame();
    // The height must stay just as the transform set it, with no pull from gravity.
    EXPECT_EQ(lift->GetTransform()->GetPosition().y, 3.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The top of the lift is at 3 + 0.5, so the ray from y = 10 travels 6.5. A distance of 9.5
    // would mean the shape had stayed behind.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_EQ(hit.GetRigidbody(), body);
}

TEST_F(PhysicsTest, AFastSmallBodyWithContinuousCollisionDoesNotTunnel) {
    Box("Wall", {0, 0, 5}, {10, 10, 0.1f});
    SphereCollider* shot = Sphere("Shot", {0, 0, 0}, 0.05f);
    auto* body = shot->GetGameObject()->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetContinuous(true);
    // At a fixed step of 0.02 s this is 4 m per step, against a wall 0.1 m thick and a ball 0.1 m
    // wide. Checked only at z = 4 and 8, the ball would never touch the wall.
    body->SetVelocity({0, 0, 200});
    for (int i = 0; i < 10; ++i)
        app.Frame();
    EXPECT_LT(shot->GetTransform()->GetPosition().z, 5.0f);
}

TEST_F(PhysicsTest, ClosestPointOfEachShape) {
    BoxCollider* box = Box("Box", {0, 0, 0}, {2, 2, 2});
    box->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));
    SphereCollider* ball = Sphere("Ball", {10, 0, 0}, 1);
    CapsuleCollider* cap = Make<CapsuleCollider>("Cap", {20, 0, 0});
    // The turn is about y, so the top face stays level at y = 1, and the point straight below is
    // unchanged by it.
    Vector3 p = box->ClosestPoint({0, 10, 0});
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    // A point inside the box is its own closest point; it is not pushed out to a face.
    Vector3 inside = box->ClosestPoint({0.1f, 0, 0});
    EXPECT_NEAR(inside.x, 0.1f, 1e-5f);
    EXPECT_NEAR(inside.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ball->ClosestPoint({10, -5, 0}).y, -1.0f, 1e-4f);
    // The capsule's lowest cap centre is at y = -0.5.
    EXPECT_NEAR(cap->ClosestPoint({20, -1000, 0}).y, -1.0f, 1e-4f);
    // y = 0.2 lies on the straight part between the cap centres, so the nearest point is one
    // radius out from the axis: 20 + 0.5.
    EXPECT_NEAR(cap->ClosestPoint({22, 0.2f, 0}).x, 20.5f, 1e-4f);
}

TEST_F(PhysicsTest, AMeshColliderCanBeReplaced) {
    auto flat = [](float y) {
        Mesh* mesh = Mesh::Create("Flat");
        mesh->SetVertices({{-5, y, -5}, {5, y, -5}, {5, y, 5}, {-5, y, 5}});
        // Wound to face up, towards the rays that come from above.
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        return mesh;
    };
    Mesh* low = flat(0);
    Mesh* high = flat(2);
    auto* ground = Make<MeshCollider>("Island", {0, 0, 0});
    RaycastHit hit;
    // A collider with no mesh yet is allowed and is simply not hit.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    ground->SetSharedMesh(low);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    ground->SetSharedMesh(high);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The ground is now at y = 2, so 10 - 2 = 8. Still getting 10 would mean the first mesh was
    // kept.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    // Changing the mesh it holds counts too.
    high->SetVertices({{-5, 4, -5}, {5, 4, -5}, {5, 4, 5}, {-5, 4, 5}});
    // SetSharedMesh is not called again here: the collider has to notice the new vertices by
    // itself, which puts the ground at y = 4 and the distance at 6.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    ground->SetSharedMesh(nullptr);
}

}  // namespace
}  // namespace tw::testing
