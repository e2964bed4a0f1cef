/*
 * Checks that a collision shape built ahead of time from plain vertex and index arrays serves a
 * MeshCollider as well as one built from the mesh itself. SetSharedMesh takes the mesh with an
 * optional shape; without a usable one the tree is built at the first query, which the world's
 * MeshTreesBuilt counter reveals. Further tests cover a shape that does not fit, a mesh changed
 * later, bad input to Build and the shape's lifetime. Bumps supplies the same arrays to mesh and
 * shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshColliderShape.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tw::testing {
namespace {

// A bumpy square of n x n cells, one unit each, centred on the origin.
struct Terrain {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
};

Terrain Bumps(int n) {
    Terrain t;
    const float half = static_cast<float>(n) * 0.5f;
    for (int r = 0; r <= n; ++r)
        for (int c = 0; c <= n; ++c) {
            float x = static_cast<float>(c) - half, z = static_cast<float>(r) - half;
            t.vertices.push_back({x, std::sin(x * 0.7f) * std::cos(z * 0.45f) * 2.0f, z});
        }
    const uint32_t w = static_cast<uint32_t>(n + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(n); ++r)
        for (uint32_t c = 0; c < static_cast<uint32_t>(n); ++c) {
            uint32_t v = r * w + c;
            // The cell is split along the diagonal from v to v + w + 1, with both triangles wound
            // to face up. For n = 6 a row has 7 vertices and the first cell gives 0, 7, 8 and 8,
            // 1, 0.
            t.indices.insert(t.indices.end(), {v, v + w, v + w + 1, v + w + 1, v + 1, v});
        }
    return t;
}

Mesh* MakeMesh(const Terrain& t) {
    Mesh* mesh = Mesh::Create("Bumps");
    mesh->SetVertices(t.vertices);
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetTriangles(t.indices);
    mesh->RecalculateBounds();
    return mesh;
}

constexpr int kMainLayer = 8;
constexpr int kPrebuiltLayer = 9;

// No expected hit is stored: the collider built from the mesh gives the reference, for rays that
// miss as well as for those that hit.
struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float length;
};

const RayCase kRays[] = {
    {"StraightDown", {0.3f, 50, -1.2f}, {0, -1, 0}, 100},
    {"DownOnAVertex", {2, 50, 3}, {0, -1, 0}, 100},
    {"SlantedAcross", {-9, 6, -9}, {1, -0.35f, 0.8f}, 60},
    {"FromBelowUp", {1.5f, -20, 2.5f}, {0, 1, 0}, 100},
    {"GrazingAlongTheSurface", {-10, 0.1f, 0.2f}, {1, 0, 0.01f}, 30},
    {"TooShort", {0, 50, 0}, {0, -1, 0}, 10},
    {"OutsideTheSquare", {30, 50, 0}, {0, -1, 0}, 100},
};

class MeshColliderShapeTest : public PhysicsTest {
  protected:
    MeshCollider* Collider(const std::string& name, int layer) {
        MeshCollider* c = Make<MeshCollider>(name, {0, 0, 0});
        c->GetGameObject()->SetLayer(layer);
        return c;
    }
};

class PrebuiltRayTest : public MeshColliderShapeTest,
                        public ::testing::WithParamInterface<RayCase> {};

TEST_P(PrebuiltRayTest, HitsExactlyWhereAShapeBuiltOnTheMainThreadDoes) {
    const RayCase& c = GetParam();
    const Terrain t = Bumps(20);
    // Made on another thread, as a background job does.
    std::shared_ptr<const MeshColliderShape> shape;
    // Build needs nothing but the arrays, so it can run off the main thread. The join makes sure
    // that the shape is complete before it is read here.
    std::thread([&] { shape = MeshColliderShape::Build(t.vertices, t.indices); }).join();
    ASSERT_NE(nullptr, shape);
    Collider("Main", kMainLayer)->SetSharedMesh(MakeMesh(t));
    Collider("Prebuilt", kPrebuiltLayer)->SetSharedMesh(MakeMesh(t), shape);
    // Taken after both meshes are set. The count rising by one later therefore shows that setting
    // a mesh builds no tree; the first query does.
    const int64_t trees = PhysicsWorld::Get().MeshTreesBuilt();

    const Vector3 dir = c.direction.Normalized();
    RaycastHit main, prebuilt;
    // Both surfaces lie in the same place, so the layer mask has to pick one. Without it either
    // ray could report the other collider.
    const bool hitMain = Physics::Raycast(c.origin, dir, main, c.length, 1 << kMainLayer);
    const bool hitPrebuilt =
        Physics::Raycast(c.origin, dir, prebuilt, c.length, 1 << kPrebuiltLayer);
    // Only the plain collider built a tree.
    EXPECT_EQ(trees + 1, PhysicsWorld::Get().MeshTreesBuilt());
    ASSERT_EQ(hitMain, hitPrebuilt);
    if (!hitMain)
        return;
    EXPECT_EQ("Prebuilt", prebuilt.collider->GetGameObject()->GetName());
    // Compared exactly, without a tolerance: the same arrays must lead to the same shape and so to
    // identical results.
    EXPECT_EQ(main.point, prebuilt.point);
    EXPECT_EQ(main.normal, prebuilt.normal);
    EXPECT_EQ(main.distance, prebuilt.distance);
}

INSTANTIATE_TEST_SUITE_P(Rays, PrebuiltRayTest, ::testing::ValuesIn(kRays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshColliderShapeTest, AShapeThatDoesNotFitTheMeshIsRefusedAndTheMeshBuilt) {
    const Terrain t = Bumps(6);
    const Terrain other = Bumps(5);
    MeshCollider* c = Collider("Ground", 0);
    // The shape comes from 36 vertices and the mesh has 49. The mismatch is logged and the shape
    // dropped, but the mesh is still assigned.
    c->SetSharedMesh(MakeMesh(t), MeshColliderShape::Build(other.vertices, other.indices));
    EXPECT_EQ(nullptr, c->GetPrebuiltShape());
    EXPECT_EQ(1, log.Count(LogLevel::Error));
    const int64_t trees = PhysicsWorld::Get().MeshTreesBuilt();
    RaycastHit hit;
    // The mesh's own square reaches x = 2.9; the wrong shape's ends at 2.5.
    ASSERT_TRUE(Physics::Raycast({2.9f, 50, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(trees + 1, PhysicsWorld::Get().MeshTreesBuilt());
}

TEST_F(MeshColliderShapeTest, AMeshChangedAfterwardsIsBuiltFromItsNewVertices) {
    Terrain t = Bumps(6);
    Mesh* mesh = MakeMesh(t);
    MeshCollider* c = Collider("Ground", 0);
    c->SetSharedMesh(mesh, MeshColliderShape::Build(t.vertices, t.indices));
    ASSERT_NE(nullptr, c->GetPrebuiltShape());
    RaycastHit before;
    ASSERT_TRUE(Physics::Raycast({0.25f, 50, 0.25f}, {0, -1, 0}, before));
    for (Vector3& v : t.vertices)
        v.y += 3.0f;
    mesh->SetVertices(t.vertices);
    // Changing the vertices drops the shape at once, before a query could use it. Unlike a shape
    // that does not fit, this is a normal event and logs no error.
    EXPECT_EQ(nullptr, c->GetPrebuiltShape());
    RaycastHit after;
    ASSERT_TRUE(Physics::Raycast({0.25f, 50, 0.25f}, {0, -1, 0}, after));
    EXPECT_NEAR(before.point.y + 3.0f, after.point.y, 1e-4f);
    EXPECT_EQ(0, log.Count(LogLevel::Error));
}

struct BuildCase {
    const char* name;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    bool made;
};

// A triangle with an index past the last vertex is skipped, not fatal. With three vertices, 0, 1,
// 7 is left out while 2, 1, 0 remains, so the last case still makes a shape.
const BuildCase kBuilds[] = {
    {"OneTriangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, true},
    {"NoVertices", {}, {0, 1, 2}, false},
    {"TooFewIndices", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, false},
    {"EveryTriangleOutOfRange", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, false},
    {"OneOfTwoInRange", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7, 2, 1, 0}, true},
};

class MeshColliderShapeBuildTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(MeshColliderShapeBuildTest, MakesAShapeOnlyFromWholeTrianglesInRange) {
    const BuildCase& c = GetParam();
    // The counter covers all live shapes, so each check is made relative to the value found at the
    // start.
    const int64_t live = MeshColliderShape::LiveCount();
    {
        auto shape = MeshColliderShape::Build(c.vertices, c.indices);
        EXPECT_EQ(c.made, shape != nullptr);
        EXPECT_EQ(live + (c.made ? 1 : 0), MeshColliderShape::LiveCount());
    }
    EXPECT_EQ(live, MeshColliderShape::LiveCount());
}

INSTANTIATE_TEST_SUITE_P(Inputs, MeshColliderShapeBuildTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshColliderShapeTest, TheShapeIsFreedWithTheLastColliderUsingIt) {
    const Terrain t = Bumps(4);
    const int64_t live = MeshColliderShape::LiveCount();
    MeshCollider* c = Collider("Ground", 0);
    c->SetSharedMesh(MakeMesh(t), MeshColliderShape::Build(t.vertices, t.indices));
    // The shared pointer from Build was a temporary, so by now the collider side holds the shape.
    // The ray makes the physics world use it before the object is destroyed.
    ASSERT_TRUE(Physics::Raycast({0.25f, 50, 0.25f}, {0, -1, 0}));
    EXPECT_EQ(live + 1, MeshColliderShape::LiveCount());
    Object::DestroyImmediate(c->GetGameObject());
    // The component itself is released at the end of the frame.
    app.Frame();
    EXPECT_EQ(live, MeshColliderShape::LiveCount());
}

}  // namespace
}  // namespace tw::testing
