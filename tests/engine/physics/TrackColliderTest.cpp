// Ray-only boxes that are resized, moved and switched every frame, as snap tracks are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tw::testing {
namespace {

using Lines = std::vector<std::string>;

int TrackLayer() {
    return LayerMask::NameToLayer("BuildingTrack");
}

int TrackMask() {
    return 1 << TrackLayer();
}

// A ray straight down onto the x-z point, from well above.
bool HitFromAbove(float x, float z, RaycastHit& hit) {
    return Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 20.0f, TrackMask());
}

struct ResizeCase {
    const char* name;
    Vector3 size;
    Vector3 center;
    // Where a downward ray meets the top face, or misses (hit false).
    float x;
    bool hit;
    float top;
};

class ResizedBoxTest : public PhysicsTest, public ::testing::WithParamInterface<ResizeCase> {};

// The box is queried once at 1 x 1 x 1 first, so the change lands on a shape already in the
// world: its size, its centre and its broadphase box must all follow.
TEST_P(ResizedBoxTest, ARayMeetsTheNewSizeAndCentre) {
    const ResizeCase& c = GetParam();
    BoxCollider* box = Box("Track", {0, 0, 0}, {1, 1, 1}, TrackLayer());
    RaycastHit hit;
    ASSERT_TRUE(HitFromAbove(0, 0, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);

    box->SetSize(c.size);
    box->SetCenter(c.center);
    EXPECT_EQ(HitFromAbove(c.x, 0, hit), c.hit);
    if (c.hit) {
        EXPECT_NEAR(hit.point.y, c.top, 1e-4f);
        EXPECT_EQ(hit.collider, box);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, ResizedBoxTest,
    ::testing::Values(
        // Out past the old box: found only when the broadphase box grew with it.
        ResizeCase{"GrownWide", {3, 0.6f, 3}, {0, 0, 0}, 1.4f, true, 0.3f},
        ResizeCase{"ShrunkMissesTheOldEdge", {0.6f, 0.6f, 0.6f}, {0, 0, 0}, 0.45f, false, 0},
        ResizeCase{"TallerTop", {1, 2.4f, 1}, {0, 0.6f, 0}, 0, true, 1.8f},
        ResizeCase{"CentreMovedAway", {1, 1, 1}, {3, 0, 0}, 3.0f, true, 0.5f},
        ResizeCase{"CentreMovedLeavesTheOldPlace", {1, 1, 1}, {3, 0, 0}, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Resized in place, a box that touches things still pushes with its new size.
TEST_F(PhysicsTest, ABallOnABoxThatGrowsTallerRidesItsNewTop) {
    BoxCollider* step = Box("Step", {0, 0, 0}, {4, 1, 4});
    SphereCollider* ball = Sphere("Ball", {0, 1.5f, 0}, 0.25f);
    ball->GetGameObject()->AddComponent<Rigidbody>();
    for (int i = 0; i < 60; ++i)
        app.Frame();
    ASSERT_NEAR(ball->GetTransform()->GetPosition().y, 0.75f, 0.05f);

    step->SetSize({4, 1.2f, 4});
    for (int i = 0; i < 60; ++i)
        app.Frame();
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.85f, 0.05f);
}

TEST_F(PhysicsTest, ARayOnlyBoxIsHitButStopsNothing) {
    BoxCollider* track = Box("Track", {0, 0, 0}, {3, 0.6f, 3}, TrackLayer());
    auto* trackLog = track->GetGameObject()->AddComponent<ContactLog>();
    SphereCollider* ball = Sphere("Ball", {0, 2, 0}, 0.25f);
    ball->GetGameObject()->AddComponent<Rigidbody>();
    auto* ballLog = ball->GetGameObject()->AddComponent<ContactLog>();
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 1, true);
    auto* zoneLog = zone->GetGameObject()->AddComponent<ContactLog>();

    for (int i = 0; i < 100; ++i)
        app.Frame();
    EXPECT_LT(ball->GetTransform()->GetPosition().y, -2.0f) << "the ball fell through the box";
    EXPECT_EQ(trackLog->Take(), Lines{});
    // The ball passes the zone; the track in it never shows.
    for (const std::string& line : zoneLog->Take())
        EXPECT_EQ(line.find("Track"), std::string::npos) << line;
    for (const std::string& line : ballLog->Take())
        EXPECT_EQ(line.find("Track"), std::string::npos) << line;

    RaycastHit hit;
    ASSERT_TRUE(HitFromAbove(1.4f, 1.4f, hit));
    EXPECT_EQ(hit.collider, track);
    EXPECT_FALSE(Physics::Raycast({1.4f, 10, 1.4f}, {0, -1, 0}, hit, 20.0f, 1 << 0))
        << "a ray on other layers does not see it";
}

// The pool's round trip: parked inactive somewhere, taken again, moved and resized.
TEST_F(PhysicsTest, ASwitchedOffTrackIsNotHitAndComesBackWhereItIsPut) {
    BoxCollider* box = Box("Track", {0, 0, 0}, {1, 1, 1}, TrackLayer());
    RaycastHit hit;
    ASSERT_TRUE(HitFromAbove(0, 0, hit));
    const int colliders = PhysicsWorld::Get().ColliderCount();

    box->GetGameObject()->SetActive(false);
    EXPECT_FALSE(HitFromAbove(0, 0, hit)) << "an inactive track is not hit";
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), colliders - 1);
    box->GetTransform()->SetPosition({5, 0, 0});
    EXPECT_FALSE(HitFromAbove(5, 0, hit));

    box->GetGameObject()->SetActive(true);
    box->SetSize({2, 1, 2});
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), colliders);
    EXPECT_FALSE(HitFromAbove(0, 0, hit)) << "nothing is left at the old place";
    ASSERT_TRUE(HitFromAbove(5.9f, 0, hit));
    EXPECT_EQ(hit.collider, box);

    box->SetEnabled(false);
    EXPECT_FALSE(HitFromAbove(5, 0, hit)) << "a disabled component is not hit either";
    box->SetEnabled(true);
    EXPECT_TRUE(HitFromAbove(5, 0, hit));
}

// A parked track's Bullet object must leave the world with it: a query that still met its
// proxy would read freed memory (the sanitizer build shows it).
TEST_F(PhysicsTest, ADestroyedParkedTrackLeavesTheWorld) {
    BoxCollider* box = Box("Track", {0, 0, 0}, {1, 1, 1}, TrackLayer());
    RaycastHit hit;
    ASSERT_TRUE(HitFromAbove(0, 0, hit));
    box->GetGameObject()->SetActive(false);
    Object::DestroyImmediate(box->GetGameObject());
    EXPECT_FALSE(HitFromAbove(0, 0, hit));
    BoxCollider* next = Box("Next", {0, 0, 0}, {1, 1, 1}, TrackLayer());
    ASSERT_TRUE(HitFromAbove(0, 0, hit));
    EXPECT_EQ(hit.collider, next);
}

// A layer that starts touching something while a collider waits: it must find its pairs
// again, so it takes the full way back.
TEST_F(PhysicsTest, AParkedTriggerWhoseLayerNowTouchesEntersAgain) {
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 2, true);
    zone->GetGameObject()->SetLayer(TrackLayer());
    auto* zoneLog = zone->GetGameObject()->AddComponent<ContactLog>();
    Box("Rock", {1, 0, 0}, {1, 1, 1}, 0);
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{});

    zone->GetGameObject()->SetActive(false);
    PhysicsWorld::Get().SetLayersCollide(TrackLayer(), 0, true);
    zone->GetGameObject()->SetActive(true);
    app.Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{"trigger enter Rock"});
}

}  // namespace
}  // namespace tw::testing
