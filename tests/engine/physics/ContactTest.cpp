/*
 * Checks which contact messages two objects receive, in what order and at which moment. A
 * ContactLog on an object turns its callbacks into lines, and Take() hands over those gathered
 * since the last call, so each comparison covers one stretch of time. Enter and stay lines come
 * from the step inside app.Frame(), whereas disabling or deactivating a collider ends its pairs
 * immediately. Other tests cover the data of a collision, the layer matrix and triggers on scaled
 * objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tw::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, ATriggerEntersStaysAndExitsOverAPoolRoundTrip) {
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 2, true);
    auto* zoneLog = zone->GetGameObject()->AddComponent<ContactLog>();
    // A static box: triggers report static colliders too.
    BoxCollider* crate = Box("Crate", {1, 0, 0}, {1, 1, 1});
    auto* crateLog = crate->GetGameObject()->AddComponent<ContactLog>();

    app.Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{"trigger enter Crate"});
    EXPECT_EQ(crateLog->Take(), Lines{"trigger enter Zone"});
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{"trigger stay Crate"});
    EXPECT_EQ(crateLog->Take(), Lines{"trigger stay Zone"});

    // Back to the pool: the pair ends at once, for the side that stays.
    crate->GetGameObject()->SetActive(false);
    // Checked before another frame runs: the exit has to come from SetActive itself, and the next
    // frame must not repeat it.
    EXPECT_EQ(zoneLog->Take(), Lines{"trigger exit Crate"});
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{});
    // Out of the pool, still overlapping: it enters again at the next step.
    crate->GetGameObject()->SetActive(true);
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{"trigger enter Crate"});
    // This log was last emptied before the crate was switched off, so a lone enter line also shows
    // that the deactivated side was sent no exit.
    EXPECT_EQ(crateLog->Take(), Lines{"trigger enter Zone"});

    // Moved out: exit at the next step.
    crate->GetTransform()->SetPosition({10, 0, 0});
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{"trigger exit Crate"});
    EXPECT_EQ(crateLog->Take(), Lines{"trigger exit Zone"});
}

TEST_F(PhysicsTest, DisablingOrDestroyingEndsAPairWithExit) {
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 2, true);
    auto* zoneLog = zone->GetGameObject()->AddComponent<ContactLog>();
    BoxCollider* a = Box("A", {1, 0, 0}, {1, 1, 1});
    BoxCollider* b = Box("B", {-1, 0, 0}, {1, 1, 1});
    app.Frame();
    zoneLog->Take();

    a->SetEnabled(false);
    EXPECT_EQ(zoneLog->Take(), Lines{"trigger exit A"});
    Object::Destroy(b->GetGameObject());
    app.Frame();  // destruction completes at the end of this frame
    // Destroy is deferred, so the step of this frame still sees B and reports a stay. The exit
    // follows when the object goes at the frame's end.
    EXPECT_EQ(zoneLog->Take(), (Lines{"trigger stay B", "trigger exit B"}));
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{});
}

TEST_F(PhysicsTest, ASpawnedColliderAlreadyInsideEntersAtTheNextStep) {
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 2, true);
    auto* zoneLog = zone->GetGameObject()->AddComponent<ContactLog>();
    app.Frame();
    Box("Late", {0.5f, 0, 0}, {1, 1, 1});
    // Creating an overlapping collider reports nothing by itself; the enter waits for the next
    // step.
    EXPECT_EQ(zoneLog->Take(), Lines{});
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{"trigger enter Late"});
}

TEST_F(PhysicsTest, ACollisionEntersWithTheOthersVelocity) {
    BoxCollider* ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    auto* groundLog = ground->GetGameObject()->AddComponent<ContactLog>();
    SphereCollider* ball = Sphere("Ball", {0, 1.2f, 0}, 0.5f);
    auto* body = ball->GetGameObject()->AddComponent<Rigidbody>();
    auto* ballLog = ball->GetGameObject()->AddComponent<ContactLog>();
    // The ball's underside starts 0.2 m above the ground. At 6 m/s and 0.02 s a frame it covers
    // 0.12 m each time, so it lands within a few frames.
    body->SetVelocity({0, -6, 0});

    // Stops at the first enter, so the velocities below are read right after the impact; the limit
    // of ten keeps a missed contact from looping forever.
    for (int i = 0; i < 10 && groundLog->enters.empty(); ++i)
        app.Frame();
    ASSERT_EQ(groundLog->enters.size(), 1u);
    const Collision& onGround = groundLog->enters[0];
    EXPECT_EQ(onGround.collider, ball);
    EXPECT_EQ(onGround.rigidbody, body);
    // Taken before the step that stopped the ball.
    EXPECT_LT(onGround.relativeVelocity.y, -5.5f);
    ASSERT_FALSE(onGround.contacts.empty());
    EXPECT_LT(onGround.contacts[0].normal.y, -0.9f);  // from the ball towards the ground

    ASSERT_EQ(ballLog->enters.size(), 1u);
    EXPECT_EQ(ballLog->enters[0].collider, ground);
    EXPECT_EQ(ballLog->enters[0].rigidbody, nullptr);
    // The relative velocity is the other side's as seen by the receiver, so the two logs hold
    // opposite signs: about -6 for the ground and +6 for the ball.
    EXPECT_GT(ballLog->enters[0].relativeVelocity.y, 5.5f);
    EXPECT_LT(body->GetVelocity().y, 5.5f);
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhoTouches) {
    const int monster = LayerMask::NameToLayer("Monster");
    const int player = LayerMask::NameToLayer("Player");
    const int track = LayerMask::NameToLayer("BuildingTrack");
    PhysicsWorld& world = PhysicsWorld::Get();
    EXPECT_FALSE(world.LayersCollide(track, 0));
    EXPECT_FALSE(world.LayersCollide(LayerMask::NameToLayer("BuildingEditor"), player));
    world.SetLayersCollide(monster, player, false);
    // Set as (monster, player) and read as (player, monster): the matrix is symmetric.
    EXPECT_FALSE(world.LayersCollide(player, monster));

    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 2, true);
    zone->GetGameObject()->SetLayer(player);
    auto* zoneLog = zone->GetGameObject()->AddComponent<ContactLog>();
    Box("Beast", {1, 0, 0}, {1, 1, 1}, monster);
    Box("Track", {-1, 0, 0}, {1, 1, 1}, track);
    Box("Rock", {0, 1, 0}, {1, 1, 1}, 0);
    app.Frame();
    // Three boxes overlap the zone, but the beast's pair was switched off above and the track
    // layer does not meet the player layer by default. Just the rock is left.
    EXPECT_EQ(zoneLog->Take(), Lines{"trigger enter Rock"});

    // A changed matrix applies to pairs already overlapping.
    world.SetLayersCollide(monster, player, true);
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), (Lines{"trigger enter Beast", "trigger stay Rock"}));
}

// A trigger of unit size on an object scaled x2 and a small box at `distance` along x.
struct ScaledTriggerCase {
    const char* name;
    ColliderShape shape;
    float distance;
    bool enters;
};

class ScaledTriggerTest : public PhysicsTest,
                          public ::testing::WithParamInterface<ScaledTriggerCase> {};

TEST_P(ScaledTriggerTest, OverlapsAtTheScaledSize) {
    const ScaledTriggerCase& c = GetParam();
    GameObject* zone = GameObject::Create("Zone");
    zone->GetTransform()->SetLocalScale({2, 2, 2});
    Collider* trigger = nullptr;
    switch (c.shape) {
        case ColliderShape::Sphere:
            trigger = zone->AddComponent<SphereCollider>();  // radius 0.5
            break;
        case ColliderShape::Box:
            trigger = zone->AddComponent<BoxCollider>();  // 1 x 1 x 1
            break;
        default:
            // FAIL() also returns from the test, so a shape without a case never gets as far as
            // using the null trigger.
            FAIL() << "no such case";
    }
    trigger->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // The pebble reaches 0.1 to either side. At distance 1.0 it starts at 0.9, inside the scaled
    // reach of 1 but beyond the unscaled 0.5; at 1.2 it starts at 1.1 and stays clear.
    Box("Pebble", {c.distance, 0, 0}, {0.2f, 0.2f, 0.2f});
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), c.enters ? Lines{"trigger enter Pebble"} : Lines{});
}

// Scaled, the shapes reach 1 m from the middle; unscaled they would reach 0.5 m.
const ScaledTriggerCase kScaledTriggers[] = {
    {"SphereReachesItsScaledRadius", ColliderShape::Sphere, 1.0f, true},
    {"SphereEndsAtItsScaledRadius", ColliderShape::Sphere, 1.2f, false},
    {"BoxReachesItsScaledHalfSize", ColliderShape::Box, 1.0f, true},
    {"BoxEndsAtItsScaledHalfSize", ColliderShape::Box, 1.2f, false},
};

INSTANTIATE_TEST_SUITE_P(Contacts, ScaledTriggerTest, ::testing::ValuesIn(kScaledTriggers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ANewApplicationStartsFromTheDefaultMatrix) {
    PhysicsWorld::Get().SetLayersCollide(3, 4, false);
    PhysicsWorld::Get().SetGravity({0, 0, 0});
    // Constructed while the fixture's application still exists: making a new one is enough to
    // reset the shared world's matrix and gravity.
    Application next(Options());
    EXPECT_TRUE(PhysicsWorld::Get().LayersCollide(3, 4));
    EXPECT_EQ(PhysicsWorld::Get().GetGravity().y, -9.81f);
}

}  // namespace
}  // namespace tw::testing
