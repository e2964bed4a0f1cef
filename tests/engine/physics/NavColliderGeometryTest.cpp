/*
 * Checks which collider triangles reach the navigation builder, and whether paths over tiles built
 * from colliders respect walls, gaps and edges. The first half runs a table of small scenes
 * through NavColliderGeometry::Collect and compares the triangle count and the extents. The second
 * half goes the whole way: colliders, a NavMeshSurface build, then CalculatePath. There a build is
 * only queued by BuildAsync, so a test must call Finish before it asks for a path. NavMesh is
 * reached through static calls, which is why its state is cleared both before and after those
 * tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/NavColliderGeometry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/Mesh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tw::testing {
namespace {

// The collider is returned so that a case can go on to scale it, make it a trigger, disable it or
// reach its object.
BoxCollider* BoxAt(const std::string& name, Vector3 centre, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(centre);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// A flat square of `cells` x `cells` one-metre quads from the origin along +x and +z.
Mesh* Grid(int cells) {
    // There is one more vertex than cells along each side, so neighbouring quads share corners: 10
    // cells give 11 x 11 = 121 vertices and 200 triangles.
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            vertices.push_back({static_cast<float>(x), 0, static_cast<float>(z)});
    const auto row = static_cast<uint32_t>(cells + 1);
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Vertices were pushed row by row, so one step in z is `row` places on. With 10 cells,
            // the cell x = 2, z = 1 starts at 1 * 11 + 2 = 13.
            uint32_t i = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
            // Both triangles are wound so that (b - a) x (c - a) points along +y, which makes the
            // square face up.
            indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
    }
    Mesh* mesh = Mesh::Create("Grid");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

Bounds BoxOf(const NavInputGeometry& g) {
    // Starts from a vertex rather than the origin, since Encapsulate only grows the box: a mesh at
    // 8..11 would otherwise seem to begin at 0.
    Bounds b(g.vertices.empty() ? Vector3() : g.vertices.front(), Vector3());
    for (Vector3 v : g.vertices)
        b.Encapsulate(v);
    return b;
}

// One scene and what Collect should find in it. The scene is a function because the table is built
// before any fixture, and with it the Application, exists.
struct GatherCase {
    const char* name;
    std::function<void()> scene;
    int triangles;
    // The box around what was gathered (checked when there is something).
    Vector3 lo, hi;
};

// Centre and size, so the box reaches from -10 to 10 on each axis. The mesh case and the "Far" box
// depend on that edge.
const Bounds kAsked({0, 0, 0}, {20, 20, 20});

const GatherCase kGathers[] = {
    {"ABoxGivesItsTwelveFaces",
     [] {
         BoxCollider* box = BoxAt("Box", {1, 0, 0}, {2, 1, 4});
         // The scale doubles the height of 1 to 2, so y runs -1..1. With the centre at x = 1 and a
         // width of 2, x runs 0..2.
         box->GetTransform()->SetLocalScale({1, 2, 1});
     },
     12,
     {0, -1, -2},
     {2, 1, 2}},
    {"ASphereGivesAPolyhedronWithinItsRadius",
     [] {
         auto* s = GameObject::Create("Ball")->AddComponent<SphereCollider>();
         s->SetRadius(1.5f);
     },
     96,
     {-1.5f, -1.5f, -1.5f},
     {1.5f, 1.5f, 1.5f}},
    {"ACapsuleLiesAlongItsAxis",
     [] {
         auto* c = GameObject::Create("Log")->AddComponent<CapsuleCollider>();
         // Direction 0 is the x axis. The height of 4 includes the caps, hence x = -2..2 and not
         // -2.5..2.5.
         c->SetDirection(0);
         c->SetHeight(4);
         c->SetRadius(0.5f);
     },
     96,
     {-2, -0.5f, -0.5f},
     {2, 0.5f, 0.5f}},
    {"AMeshGivesOnlyTheTrianglesInTheBox",
     [] {
         GameObject* go = GameObject::Create("Ground");
         // Cells start at x, z = 8, 9, 10 and so on. The cell starting at 10 just touches the
         // asked box and counts, and triangles are kept whole, so the result reaches 11. The outer
         // triangle of the corner cell, (11, 10), (10, 11), (11, 11), is counted too, though only
         // its bounding box touches (10, 10).
         go->GetTransform()->SetPosition({8, 0, 8});
         go->AddComponent<MeshCollider>()->SetSharedMesh(Grid(10));
     },
     // Cells 8..10 along x and z: those from x, z = 8 up to the box's edge at 10.
     2 * 3 * 3,
     {8, 0, 8},
     {11, 0, 11}},
    {"TriggersBodiesControllersAndDisabledOnesAreLeftOut",
     [] {
         // Each object has one reason to be skipped: a trigger, a box with a Rigidbody, a
         // controller, a disabled box, and one at x = 40, outside the asked box. All but the last
         // lie within it.
         BoxAt("Zone", {0, 0, 0}, {1, 1, 1})->SetTrigger(true);
         BoxAt("Crate", {2, 0, 0}, {1, 1, 1})->GetGameObject()->AddComponent<Rigidbody>();
         GameObject::Create("Player")->AddComponent<CharacterController>();
         BoxAt("Off", {-2, 0, 0}, {1, 1, 1})->SetEnabled(false);
         BoxAt("Far", {40, 0, 0}, {1, 1, 1});
     },
     0,
     {},
     {}},
};

class NavGatherTest : public PhysicsTest, public ::testing::WithParamInterface<GatherCase> {};

TEST_P(NavGatherTest, GathersWhatTheCaseExpects) {
    const GatherCase& c = GetParam();
    c.scene();
    NavInputGeometry g;
    NavColliderGeometry::Collect(kAsked, g);
    EXPECT_EQ(g.TriangleCount(), c.triangles);
    // An index past the vertices would make the builder read beyond the array, so the first one
    // ends the test.
    for (int i : g.indices)
        ASSERT_LT(i, static_cast<int>(g.vertices.size()));
    if (c.triangles == 0)
        return;
    Bounds b = BoxOf(g);
    for (int axis = 0; axis < 3; ++axis) {
        // Picks one component, so that a failure names the axis that is off.
        auto at = [axis](Vector3 v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
        EXPECT_NEAR(at(b.Min()), at(c.lo), 1e-4f) << "axis " << axis;
        EXPECT_NEAR(at(b.Max()), at(c.hi), 1e-4f) << "axis " << axis;
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(NavGeometry, NavGatherTest, ::testing::ValuesIn(kGathers),
                         [](const auto& info) { return std::string(info.param.name); });

float Planar(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Navigation tiles built from the colliders: builds wait in `jobs` until run, and the
// tiles join the mesh when ProcessPending runs.
class NavFromCollidersTest : public PhysicsTest {
  protected:
    void SetUp() override {
        NavMesh::Clear();
        RegisterPhysicsTypes();
        // Holding the jobs back lets a test change the scene between the start of a build and its
        // work. The lambda captures this fixture, so TearDown has to take it out again.
        NavMesh::SetExecutor([this](NavMesh::Job job) { jobs.push_back(std::move(job)); });
    }
    void TearDown() override {
        NavMesh::Clear();
        NavMesh::SetGeometrySource(nullptr);
        NavMesh::SetExecutor(nullptr);
    }
    NavMeshSurface* Surface(Vector3 position) {
        GameObject* go = GameObject::Create("Tile");
        go->GetTransform()->SetPosition(position);
        auto* surface = go->AddComponent<NavMeshSurface>();
        surface->SetSize({20, 10, 20});
        return surface;
    }
    void Finish() {
        // Runs the jobs on the test's own thread in the order they were queued. A job must not
        // start another build here, since that would append to the vector being walked.
        for (auto& job : jobs)
            job();
        jobs.clear();
        NavMesh::ProcessPending();
    }
    std::vector<NavMesh::Job> jobs;
};

// Two slabs with a 4 m gap between them at x = -2..2, and a 4 m wall across the middle
// of the east one (x = 4..8 of its 2..10).
BoxCollider* TwoPlatformsAndAWall() {
    // Both slabs are 1 m thick around y = -0.5, so their tops lie at y = 0, where the paths run.
    // The wall stands on that top from y = 0 to 3, and leaves 2 m free on either side, at x = 2..4
    // and 8..10.
    BoxAt("West", {-6, -0.5f, 0}, {8, 1, 20});
    BoxAt("East", {6, -0.5f, 0}, {8, 1, 20});
    return BoxAt("Wall", {6, 1.5f, 0}, {4, 3, 1});
}

// Whether the path crosses z = 0 beside the wall rather than through it.
bool PassesBesideTheWall(const std::vector<Vector3>& corners) {
    int crossings = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        Vector3 a = corners[i - 1], b = corners[i];
        // A corner at exactly z = 0 counts as the positive side, so a crossing through it is
        // counted once. Past this check the two z values differ, and the division below cannot be
        // by zero.
        if ((a.z < 0) == (b.z < 0))
            continue;
        // Where the segment meets z = 0. From (6, -5) to (9, 1) in x and z, that is 6 + 3 * 5 / 6
        // = 8.5, which is 2.5 from the wall's middle and so clear of its half width of 2.
        float x = a.x + (b.x - a.x) * (-a.z / (b.z - a.z));
        if (std::fabs(x - 6) <= 2)
            return false;
        ++crossings;
    }
    // No crossing means the path never got past the wall, and more than one means it wandered
    // back.
    return crossings == 1;
}

struct PathCase {
    const char* name;
    Vector3 from, to;
    NavMeshPathStatus status;
};

// The slabs end at z = 10, so z = 15 has no ground under it. The height of 3 in the last case is
// the top of the wall.
const PathCase kPaths[] = {
    {"AroundTheWall", {6, 0, -5}, {6, 0, 5}, NavMeshPathStatus::PathComplete},
    {"AcrossTheGapIsPartial", {-6, 0, 0}, {6, 0, -5}, NavMeshPathStatus::PathPartial},
    {"AnEndOffTheSlabsIsInvalid", {6, 0, -5}, {6, 0, 15}, NavMeshPathStatus::PathInvalid},
    {"AnEndOnTheWallIsInvalid", {6, 3, 0}, {6, 0, 5}, NavMeshPathStatus::PathInvalid},
};

class NavPathTest : public NavFromCollidersTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NavPathTest, FollowsTheColliders) {
    const PathCase& c = GetParam();
    TwoPlatformsAndAWall();
    Surface({0, 0, 0})->BuildAsync();
    Finish();
    // Two of the cases expect an invalid path, so the tile must be known to exist before their
    // result means anything.
    ASSERT_EQ(NavMesh::TileCount(), 1);
    NavMeshPath path;
    NavMesh::CalculatePath(c.from, c.to, NavMesh::kAllAreas, path);
    EXPECT_EQ(path.Status(), c.status);
    if (c.status != NavMeshPathStatus::PathComplete)
        return;
    EXPECT_TRUE(PassesBesideTheWall(path.Corners()));
    // Height is left out of the comparison, and the end may lie up to 0.3 m from the point asked
    // for.
    EXPECT_LT(Planar(path.Corners().back(), c.to), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(NavGeometry, NavPathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavFromCollidersTest, TwoTilesOverOneSlabJoinAndPartAgainWhenOneIsDestroyed) {
    BoxAt("Slab", {0, -0.5f, 0}, {40, 1, 20});
    // The tiles are 20 m wide and placed 20 m apart, so they meet edge to edge on the one slab.
    Surface({-10, 0, 0})->BuildAsync();
    NavMeshSurface* east = Surface({10, 0, 0});
    east->BuildAsync();
    Finish();
    ASSERT_EQ(NavMesh::TileCount(), 2);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 1}, {15, 0, -1}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    // Just the two ends: the seam between the tiles adds no corner to a straight path.
    EXPECT_EQ(path.Corners().size(), 2u);

    // No ProcessPending follows, so the tile has to leave the mesh as its object is destroyed. The
    // same path object is used again, which shows that the failed call also replaces the earlier
    // PathComplete.
    Object::DestroyImmediate(east->GetGameObject());
    EXPECT_FALSE(NavMesh::CalculatePath({-15, 0, 1}, {15, 0, -1}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
}

TEST_F(NavFromCollidersTest, ABuildTakesTheCollidersAsTheyWereWhenItStarted) {
    BoxCollider* wall = TwoPlatformsAndAWall();
    Surface({0, 0, 0})->BuildAsync();
    // Gone before the worker runs: the tile still has it.
    Object::DestroyImmediate(wall->GetGameObject());
    Finish();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({6, 0, -5}, {6, 0, 5}, NavMesh::kAllAreas, path));
    // Without the wall the straight way from z = -5 to 5 would cross at x = 6, and this would be
    // false.
    EXPECT_TRUE(PassesBesideTheWall(path.Corners()));
}

}  // namespace
}  // namespace tw::testing
