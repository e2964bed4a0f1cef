/*
 * Moves character controllers through small scenes and checks where the feet end, which collision
 * flags come back and what queries and triggers see of the capsule. Move works at once, without a
 * frame, so app.Frame() appears just where triggers, dynamic bodies or the frame time matter. The
 * table kWalks holds the plain scenes for one parameterised test, and the tests after it cover
 * moving parents, overlaps, layers and refused input. Most expected positions follow from the
 * obstacle's near face less the capsule's radius, with a small allowance for the skin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tw::testing {
namespace {

using Lines = std::vector<std::string>;

// The size is the full extent, not the half extent: a size of 1 at centre x = 2.5 spans 2 to 3.
// The pose is set on the object, so the collider's own centre stays at its default.
BoxCollider* BoxAt(const std::string& name, Vector3 centre, Vector3 size,
                   Quaternion turn = Quaternion::Identity(), int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPositionAndRotation(centre, turn);
    go->SetLayer(layer);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// A 40 m slab whose top is the plane y = 0.
void Floor() {
    BoxAt("Floor", {0, -0.5f, 0}, {40, 1, 40});
}

// A slab whose top rises along +x at `degrees` from the floor line x = `foot`.
void Ramp(float foot, float degrees) {
    Quaternion turn = Quaternion::Euler(0, 0, degrees);
    Vector3 up = turn * Vector3::Up(), along = turn * Vector3::Right();
    // The box is placed by its centre, so it is sunk half its thickness along its own up and
    // pushed half its length along the slope. That puts the lower top edge at (foot, 0). For foot
    // 1 and 20 degrees the top runs from (1, 0) to about (10.4, 3.4).
    BoxAt("Ramp", Vector3(foot, 0, 0) - up * 0.5f + along * 5.0f, {10, 1, 10}, turn);
}

// Radius 0.5, height 2 and the object's origin at the feet.
CharacterController* MakeController(const std::string& name, Vector3 feet,
                                    Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetPosition(feet);
    auto* cc = go->AddComponent<CharacterController>();
    // With the default height of 2, a centre 1 m up makes the capsule reach from the object's
    // origin to y = 2. A test that changes the height shifts the capsule's lower end unless it
    // moves the centre too.
    cc->SetCenter({0, 1, 0});
    return cc;
}

// Where the feet may end: each axis between lo and hi.
struct WalkCase {
    const char* name;
    std::function<void()> scene;
    Vector3 start;
    Vector3 motion;  // each move
    int moves;
    Vector3 lo, hi;
    // The flags of the last move alone, not those gathered over the walk.
    uint32_t lastFlags;
};

const uint32_t kBelowSides = CollisionBelow | CollisionSides;
// The small downward part keeps the controller pressed to the ground, so that the last move still
// reports CollisionBelow. Thirty such moves ask for 3 m along x.
const Vector3 kWalkX{0.1f, -0.05f, 0};

const WalkCase kWalks[] = {
    {"SlidesAlongAWall",
     [] {
         // The wall's near face is at x = 2, so a radius of 0.5 stops the feet just short of 1.5.
         // The z part of the motion is not lost: 30 moves of 0.1 still give about 3 m.
         Floor();
         BoxAt("Wall", {2.5f, 1.5f, 0}, {1, 3, 40});
     },
     {0, 0, 0},
     {0.1f, -0.05f, 0.1f},
     30,
     {1.4f, 0, 2.9f},
     {1.5f, 0.05f, 3.01f},
     kBelowSides},
    {"StepsUpALowLedge",
     [] {
         // The step begins at x = 1 and its top is at y = 0.25. The full 3 m of x and the raised
         // feet show that the climb cost almost nothing.
         Floor();
         BoxAt("Step", {3, 0.125f, 0}, {4, 0.25f, 10});
     },
     {0, 0, 0},
     kWalkX,
     30,
     {2.5f, 0.25f, -0.01f},
     {3.01f, 0.3f, 0.01f},
     CollisionBelow},
    {"StopsAtALedgeHigherThanTheStep",
     [] {
         // The top is at y = 0.6, too high for the default step offset. The face at x = 1 less the
         // radius leaves the feet just under x = 0.5.
         Floor();
         BoxAt("Ledge", {3, 0.3f, 0}, {4, 0.6f, 10});
     },
     {0, 0, 0},
     kWalkX,
     30,
     {0.4f, 0, -0.01f},
     {0.5f, 0.05f, 0.01f},
     kBelowSides},
    {"WalksUpAGentleSlope",
     [] {
         // At most 2 m of the walk lie beyond the foot of the ramp, where the slope rises about
         // 0.36 m per metre: some 0.73 m at x = 3. The lower bounds allow for the length lost in
         // climbing.
         Floor();
         Ramp(1, 20);
     },
     {0, 0, 0},
     kWalkX,
     30,
     {2.3f, 0.4f, -0.01f},
     {3.01f, 0.9f, 0.01f},
     CollisionBelow},
    {"StopsAtASlopeSteeperThanTheLimit",
     [] {
         // The round lower end meets a 60 degree slope before the feet reach its foot: with radius
         // 0.5 it touches at about x = 0.71, hence the range of 0.5 to 0.8.
         Floor();
         Ramp(1, 60);
     },
     {0, 0, 0},
     kWalkX,
     30,
     {0.5f, 0, -0.01f},
     {0.8f, 0.1f, 0.01f},
     kBelowSides},
    {"RestsOnAFloor",
     [] { Floor(); },
     {0, 0.5f, 0},
     {0, -0.1f, 0},
     8,
     {-0.01f, 0, -0.01f},
     {0.01f, 0.05f, 0.01f},
     CollisionBelow},
    {"FallsWithNothingBelow",
     [] { Floor(); },
     {30, 5, 30},
     {0, -0.1f, 0},
     5,
     {29.99f, 4.49f, 29.99f},
     {30.01f, 4.51f, 30.01f},
     CollisionNone},
    {"StopsUnderACeiling",
     [] {
         // The underside is at y = 2.5 and the head starts at 2, so of the 1 m asked for in five
         // moves the feet can rise just under 0.5.
         Floor();
         BoxAt("Ceiling", {0, 3, 0}, {10, 1, 10});
     },
     {0, 0, 0},
     {0, 0.2f, 0},
     5,
     {-0.01f, 0.45f, -0.01f},
     {0.01f, 0.5f, 0.01f},
     CollisionAbove},
};

class ControllerWalkTest : public PhysicsTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ControllerWalkTest, EndsWhereTheCaseExpects) {
    const WalkCase& c = GetParam();
    // The table keeps a function and not objects, because it is initialised before the fixture and
    // its application exist. The scene can be built only inside the running test.
    c.scene();
    CharacterController* cc = MakeController("Player", c.start);
    uint32_t flags = 0;
    for (int i = 0; i < c.moves; ++i)
        flags = cc->Move(c.motion);
    Vector3 p = cc->GetTransform()->GetPosition();
    EXPECT_GE(p.x, c.lo.x);
    EXPECT_LE(p.x, c.hi.x);
    EXPECT_GE(p.y, c.lo.y);
    EXPECT_LE(p.y, c.hi.y);
    EXPECT_GE(p.z, c.lo.z);
    EXPECT_LE(p.z, c.hi.z);
    EXPECT_EQ(flags, c.lastFlags);
    EXPECT_EQ(cc->GetCollisionFlags(), c.lastFlags);
    EXPECT_EQ(cc->IsGrounded(), (c.lastFlags & CollisionBelow) != 0);
}

INSTANTIATE_TEST_SUITE_P(Controller, ControllerWalkTest, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

// Used both for the vertices and for the height expected under a walker. Along x the slope peaks
// at 2 * 0.2 = 0.4, about 22 degrees.
float Rolling(float x, float z) {
    return 2 * std::sin(x * 0.2f) * std::cos(z * 0.15f);
}

// Rolling ground of 48 x 48 one-metre cells, no steeper than 25 degrees.
Mesh* RollingGround() {
    constexpr int n = 48;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            vertices.push_back({static_cast<float>(x), Rolling(x, z), static_cast<float>(z)});
    const auto row = static_cast<uint32_t>(n + 1);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            uint32_t i = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
            // Both triangles are wound so that the cross product of their edges points up. With 49
            // vertices to a row, the first cell gives 0, 49, 1 and 1, 49, 50.
            indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
    }
    Mesh* mesh = Mesh::Create("Rolling");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

TEST_F(PhysicsTest, ControllersWalkOnOverRollingMeshGround) {
    GameObject::Create("Ground")->AddComponent<MeshCollider>()->SetSharedMesh(RollingGround());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("walker " + std::to_string(i));
        float angle = i * 30.0f * Mathf::Deg2Rad;
        Vector3 heading(std::cos(angle), 0, std::sin(angle));
        // Each walker starts 10 m before the middle and ends about 10 m past it, so whatever the
        // heading it stays well inside the 48 m square.
        Vector3 start = Vector3(24, 0, 24) - heading * 10.0f;
        // The ground stays between -2 and 2, so a start at y = 3 is above it everywhere. The
        // walker sinks onto the ground while it is already moving forward.
        CharacterController* cc = MakeController("Walker", start + Vector3(0, 3, 0));
        cc->SetRadius(0.4f);
        cc->SetHeight(1.8f);
        for (int f = 0; f < 300; ++f)
            cc->Move(heading * (4.0f / 60.0f) + Vector3(0, -5.0f / 60.0f, 0));
        Vector3 p = cc->GetTransform()->GetPosition();
        // 20 m along the ground; a climb costs a little of each step.
        EXPECT_GT(Vector3::Dot(p - start, heading), 18.0f);
        EXPECT_TRUE(cc->IsGrounded());
        // The triangles are flat between samples of the curve and a round end sits slightly high
        // on a slope, so the height is checked within a band.
        EXPECT_GT(p.y, Rolling(p.x, p.z) - 0.1f);
        EXPECT_LT(p.y, Rolling(p.x, p.z) + 0.15f);
        // Removed at once, so that the next walker, whose path crosses the same middle, cannot run
        // into this one.
        Object::DestroyImmediate(cc->GetGameObject());
    }
}

TEST_F(PhysicsTest, AControllerRidesTheDeckOfItsMovingParent) {
    GameObject* ship = GameObject::Create("Ship");
    BoxCollider* deck = Make<BoxCollider>("Deck", {0, -0.1f, 0}, ship->GetTransform());
    // Centred at y = -0.1 and 0.2 thick, the deck has its top at y = 0 in the ship's space, which
    // is why the feet are checked in local coordinates.
    deck->SetSize({9, 0.2f, 9});
    CharacterController* cc = MakeController("Player", {0, 0.02f, 0}, ship->GetTransform());
    Transform* player = cc->GetTransform();
    for (int i = 1; i <= 40; ++i) {
        // The ship rises, drifts and turns between two moves of the player.
        Transform* t = ship->GetTransform();
        t->SetPositionAndRotation(t->GetPosition() + Vector3(0.3f, 0.08f, 0.1f),
                                  Quaternion::Euler(0, 2.0f * i, 0));
        // No frame runs between the ship's change and this call, so Move itself must take up the
        // new poses of both deck and player. The step is given in the player's own direction: 40
        // moves of 0.05 make the 2 m expected at the end.
        uint32_t flags = cc->Move(player->TransformDirection({0, 0, 0.05f}) + Vector3(0, -0.1f, 0));
        ASSERT_TRUE(flags & CollisionBelow) << "move " << i;
        Vector3 local = player->GetLocalPosition();
        ASSERT_GE(local.y, -0.001f) << "move " << i;
        ASSERT_LE(local.y, 0.05f) << "move " << i;
    }
    // Walked 2 m forward along the deck, whatever the ship did meanwhile.
    EXPECT_NEAR(player->GetLocalPosition().z, 2.0f, 0.01f);
    EXPECT_NEAR(player->GetLocalPosition().x, 0.0f, 0.01f);
}

TEST_F(PhysicsTest, AControllerMovesOnFromWhereItWasPut) {
    Floor();
    BoxAt("Wall", {2.5f, 1.5f, 0}, {1, 3, 40});
    CharacterController* cc = MakeController("Player", {0, 0, 0});
    for (int i = 0; i < 20; ++i)
        cc->Move({0.1f, -0.05f, 0});
    ASSERT_LT(cc->GetTransform()->GetPosition().x, 1.5f);
    // Put beyond the wall: it walks on from there, not from where it stood.
    cc->GetTransform()->SetPosition({5, 0, 3});
    // The wall spans x 2 to 3. A move that began from the old place would end against it near x =
    // 1.5, so reaching 5.5 proves that the new position was used.
    cc->Move({0.5f, -0.05f, 0});
    Vector3 p = cc->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, 5.5f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(PhysicsTest, AControllerIgnoresTheCollidersOfItsOwnHierarchy) {
    Floor();
    CharacterController* cc = MakeController("Player", {0, 0, 0});
    // A box on its own object and a held tool, both just in front of the capsule.
    auto* own = cc->GetGameObject()->AddComponent<BoxCollider>();
    own->SetSize({0.2f, 0.2f, 0.2f});
    // This box spans z 0.6 to 0.8 and the tool z 0.8 to 2, while the capsule's front is at 0.5. A
    // move of 1 m would meet both if they counted as obstacles.
    own->SetCenter({0, 1, 0.7f});
    BoxCollider* tool = Make<BoxCollider>("Tool", {0.3f, 1.5f, 1.4f}, cc->GetTransform());
    tool->SetSize({0.3f, 0.3f, 1.2f});
    cc->Move({0, 0, 1});
    EXPECT_NEAR(cc->GetTransform()->GetPosition().z, 1.0f, 1e-4f);
    EXPECT_EQ(cc->GetCollisionFlags() & CollisionSides, 0u);
}

TEST_F(PhysicsTest, AControllerStepsOutOfAPlatformRisingIntoIt) {
    BoxCollider* lift = BoxAt("Lift", {0, -0.5f, 0}, {4, 1, 4});
    CharacterController* cc = MakeController("Player", {0, 0.02f, 0});
    for (int i = 1; i <= 10; ++i) {
        // The lift's top is now at 0.1 * i, roughly 0.1 m into the capsule. The move asks to go
        // down, yet has to end on top and still report ground.
        lift->GetTransform()->SetPosition({0, -0.5f + 0.1f * i, 0});
        ASSERT_TRUE(cc->Move({0, -0.05f, 0}) & CollisionBelow) << "move " << i;
        float top = 0.1f * i;
        ASSERT_GE(cc->GetTransform()->GetPosition().y, top - 1e-3f) << "move " << i;
        ASSERT_LE(cc->GetTransform()->GetPosition().y, top + 0.05f) << "move " << i;
    }
}

TEST_F(PhysicsTest, AControllerWalksOutOfAShapeItStartedDeepInside) {
    Floor();
    Sphere("Bubble", {0, 1, 0}, 5);
    CharacterController* cc = MakeController("Player", {0, 0, 0});
    // The sphere reaches x = 5 and encloses the whole capsule at the start. The full 30 * 0.25 =
    // 7.5 m shows that it blocks neither the walk inside nor the way out through its surface.
    for (int i = 0; i < 30; ++i)
        cc->Move({0.25f, -0.05f, 0});
    EXPECT_NEAR(cc->GetTransform()->GetPosition().x, 7.5f, 1e-3f);
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(PhysicsTest, QueriesSeeTheControllersCapsule) {
    CharacterController* cc = MakeController("Player", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    // Upright whatever the object's turn; the centre turns with it, down to y = 0, so the
    // top is at y = 1 (lying along z it would be at 0.5).
    cc->GetTransform()->SetRotation(Quaternion::Euler(90, 0, 0));
    Vector3 mid = cc->GetTransform()->TransformPoint(cc->GetCenter());
    ASSERT_NEAR(std::fabs(mid.z), 1.0f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({0, 10, mid.z}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    cc->GetTransform()->SetRotation(Quaternion::Identity());
    Collider* found[4] = {};
    // At y = 1.5 the capsule is 0.5 wide from its axis. A probe at x = 0.7 leaves a gap of 0.2,
    // less than its radius of 0.25; at 0.8 the gap is 0.3 and it finds nothing.
    ASSERT_EQ(Physics::OverlapSphere({0.7f, 1.5f, 0}, 0.25f, found, 4), 1);
    EXPECT_EQ(found[0], cc);
    EXPECT_EQ(Physics::OverlapSphere({0.8f, 1.5f, 0}, 0.25f, found, 4), 0);
    Bounds b = cc->GetBounds();
    EXPECT_NEAR(b.Min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.Max().y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.Max().x, 0.5f, 1e-4f);
    // A height of 1.2 lies on the straight part, between y 0.5 and 1.5, so the closest point keeps
    // that height and just comes in to the radius.
    Vector3 near = cc->ClosestPoint({3, 1.2f, 0});
    EXPECT_NEAR(near.x, 0.5f, 1e-4f);
    EXPECT_NEAR(near.y, 1.2f, 1e-4f);
    EXPECT_EQ(cc->GetAttachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, ATriggerReportsAControllerWalkingThroughIt) {
    Floor();
    SphereCollider* zone = Sphere("Zone", {3, 1.5f, 0}, 1, true);
    auto* zoneLog = zone->GetGameObject()->AddComponent<ContactLog>();
    CharacterController* cc = MakeController("Player", {0, 0, 0});
    auto* playerLog = cc->GetGameObject()->AddComponent<ContactLog>();
    Lines zoneSaw;
    for (int i = 0; i < 30; ++i) {
        // The walk covers 7.5 m and the zone spans x 2 to 4, so it passes right through. A frame
        // follows each move because overlaps are reported by the simulation step.
        cc->Move({0.25f, -0.05f, 0});
        app.Frame();
        for (const std::string& line : zoneLog->Take())
            if (line.find("stay") == std::string::npos)
                zoneSaw.push_back(line);
    }
    // The number of stay lines depends on speed and frame time, so they are dropped; what counts
    // is a single enter followed by a single exit.
    EXPECT_EQ(zoneSaw, (Lines{"trigger enter Player", "trigger exit Player"}));
    Lines playerSaw;
    for (const std::string& line : playerLog->lines)
        if (line.find("stay") == std::string::npos)
            playerSaw.push_back(line);
    EXPECT_EQ(playerSaw, (Lines{"trigger enter Zone", "trigger exit Zone"}));
    // A floor it stands on is no contact: the controller meets statics only through Move.
    EXPECT_EQ(std::count(playerLog->lines.begin(), playerLog->lines.end(), "collision enter Floor"),
              0);
}

TEST_F(PhysicsTest, ANonFiniteMotionIsRefusedWithOneLine) {
    Floor();
    CharacterController* cc = MakeController("Player", {0, 0, 0});
    cc->Move({0, -0.1f, 0});
    const Vector3 before = cc->GetTransform()->GetPosition();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(cc->Move({nan, 0, 0}), CollisionNone);
    EXPECT_EQ(cc->Move({0, std::numeric_limits<float>::infinity(), 0}), CollisionNone);
    EXPECT_EQ(cc->GetTransform()->GetPosition(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "CharacterController.Move: the motion is not finite; nothing moves"));
    // One line for each refused call, so a repeated error is not swallowed.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhatAControllerMeets) {
    const int player = LayerMask::NameToLayer("Player");
    const int monster = LayerMask::NameToLayer("Monster");
    PhysicsWorld::Get().SetLayersCollide(player, monster, false);
    Floor();
    BoxAt("Beast", {2, 1, 0}, {1, 2, 1}, Quaternion::Identity(), monster);
    BoxAt("Rock", {2, 1, 3}, {1, 2, 1});
    // The two walk in lanes 3 m apart, one facing the beast and one the rock, so neither meets the
    // other's obstacle.
    CharacterController* through = MakeController("Player", {0, 0, 0});
    through->GetGameObject()->SetLayer(player);
    CharacterController* blocked = MakeController("Other", {0, 0, 3});
    blocked->GetGameObject()->SetLayer(player);
    for (int i = 0; i < 40; ++i) {
        through->Move({0.1f, -0.05f, 0});
        blocked->Move({0.1f, -0.05f, 0});
    }
    EXPECT_NEAR(through->GetTransform()->GetPosition().x, 4.0f, 1e-3f);
    // The rock keeps layer 0, which still collides with the player layer. Its face at x = 1.5 less
    // the radius gives the limit of 1; this is the control showing that the walker is not simply
    // passing through everything.
    EXPECT_LT(blocked->GetTransform()->GetPosition().x, 1.0f);
}

TEST_F(PhysicsTest, AControllerNeitherStopsAtNorPushesADynamicBody) {
    Floor();
    // The crate spans x 1.5 to 2.5, right across the path to x = 4. Its own position is checked as
    // well, since passing through must not shove it.
    BoxCollider* crate = Box("Crate", {2, 0.5f, 0}, {1, 1, 1});
    crate->GetGameObject()->AddComponent<Rigidbody>();
    CharacterController* cc = MakeController("Player", {0, 0, 0});
    for (int i = 0; i < 40; ++i) {
        cc->Move({0.1f, -0.05f, 0});
        app.Frame();
    }
    EXPECT_NEAR(cc->GetTransform()->GetPosition().x, 4.0f, 1e-3f);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().x, 2.0f, 0.01f);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TheControllersVelocityIsItsLastMoveOverTheFrameTime) {
    Floor();
    CharacterController* cc = MakeController("Player", {0, 0, 0});
    app.Frame();
    cc->Move({0.1f, 0, 0.05f});
    // The divisor is the frame time of 0.02 s, not the time between calls: a move of 0.1 m gives 5
    // m/s.
    EXPECT_NEAR(cc->GetVelocity().x, 0.1f / 0.02f, 1e-3f);
    EXPECT_NEAR(cc->GetVelocity().z, 0.05f / 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, TheControllersSizesAreSavedFields) {
    RegisterPhysicsTypes();
    const TypeInfo* type = TypeRegistry::Get().FindByFullName("Engine.CharacterController");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->CanCreate());
    std::vector<std::string> names;
    for (const MemberInfo* m : type->SerializedFields())
        names.push_back(m->Name);
    // Compared as an ordered list, so a renamed, added, missing or reordered field fails the test.
    EXPECT_EQ(names, (std::vector<std::string>{"mIsTrigger", "mCenter", "mRadius", "mHeight",
                                               "mStepOffset", "mSlopeLimit", "mSkinWidth"}));
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

// A flat ship: the controller's height is 0, below its diameter, so it is a sphere round
// its centre.
TEST_F(PhysicsTest, AControllerLowerThanItsDiameterIsASphere) {
    GameObject* go = GameObject::Create("Ship");
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetCenter({1.5f, 0, 1.5f});
    cc->SetRadius(3.0f);
    cc->SetHeight(0.0f);
    Vector3 bottom, top;
    float radius = 0;
    cc->GetWorldCapsule(bottom, top, radius);
    // With no straight part left, both end points fall together on the centre.
    EXPECT_EQ(bottom, top);
    EXPECT_EQ(radius, 3.0f);
    Bounds b = cc->GetBounds();
    EXPECT_NEAR(b.Min().y, -3.0f, 1e-4f);
    EXPECT_NEAR(b.Max().y, 3.0f, 1e-4f);
    EXPECT_NEAR(b.Max().x, 4.5f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.5f, 10, 1.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);

    // Sailing into a wall stops it a radius (and its skin) from the centre.
    BoxAt("Island", {10.5f, 0, 0}, {1, 10, 40});
    // The island's face is at x = 10. Unhindered, 40 moves of 0.25 would carry the centre from 1.5
    // to 11.5; it has to stop near 7.
    for (int i = 0; i < 40; ++i)
        cc->Move({0.25f, 0, 0});
    const float centreX = go->GetTransform()->GetPosition().x + 1.5f;
    EXPECT_NEAR(centreX, 10.0f - 3.0f, 0.05f);
    EXPECT_NEAR(go->GetTransform()->GetPosition().y, 0.0f, 1e-3f) << "no step up a wall";
}

}  // namespace
}  // namespace tw::testing
