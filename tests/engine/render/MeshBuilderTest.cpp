/*
 * Builds primitive solids and checks that each one is closed, wound outwards, flat shaded and of
 * the expected size. A table supplies the solids, and one parameterised test walks the triangles
 * of each, collecting directed edges and summing a signed volume as it goes. The edges prove that
 * there are no holes, while the sign of the volume proves which way the faces point. A separate
 * test covers sizes that the builder must refuse.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "engine/render/Mesh.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

// One row of the table: how to build a solid and what its mesh must measure. The corners min and
// max serve twice, as the expected bounds and as the box that the volume may not exceed.
struct BuildCase {
    // Also the expected mesh name and the suffix of the test's name, so it must be unique and hold
    // nothing but letters, digits and underscores.
    const char* name;
    // A function rather than a mesh, because the table is evaluated when the tests are registered,
    // before a fixture has started the engine.
    std::function<Mesh*()> build;
    int vertices;
    int triangles;
    Vector3 min;
    Vector3 max;
    // The enclosed volume when it is known exactly; 0: only that it is positive.
    float volume;
};

class MeshBuilderTest : public RenderTest, public ::testing::WithParamInterface<BuildCase> {};

using Key = std::tuple<long, long, long>;
// Flat shading repeats a corner for every face that meets there, so corners are matched by
// position instead of index. Rounding to steps of 0.0001 hides float noise: 0.70710677 and
// 0.7071068 both become 7071.
Key Weld(Vector3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST_P(MeshBuilderTest, BuildsAClosedOutwardSolid) {
    const BuildCase& c = GetParam();
    Mesh* mesh = c.build();
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(c.name, mesh->GetName());
    EXPECT_EQ(c.vertices, mesh->VertexCount());
    EXPECT_EQ(c.triangles, mesh->TriangleCount());
    EXPECT_EQ(static_cast<size_t>(mesh->VertexCount()), mesh->GetNormals().size());
    EXPECT_EQ(static_cast<size_t>(mesh->VertexCount()), mesh->GetUVs(0).size());

    const auto& v = mesh->GetVertices();
    const auto& n = mesh->GetNormals();
    const auto& t = mesh->GetTriangles();
    // Closed and consistently wound: every edge, taken between welded corners, is run once in
    // each direction.
    std::map<std::pair<Key, Key>, int> edges;
    float volume = 0.0f;
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
        // The cross product is twice the triangle's area long and points to the side given by the
        // winding. A triangle without area has no direction to compare the normals with, hence the
        // assertion that stops the test.
        Vector3 face = Vector3::Cross(b - a, d - a);
        ASSERT_GT(face.Magnitude(), 1e-6f) << "triangle " << i / 3 << " has no area";
        for (size_t k = 0; k < 3; ++k) {
            uint32_t corner = t[i + k];
            EXPECT_NEAR(1.0f, n[corner].Magnitude(), 1e-5f);
            // Flat shading: each corner's normal is its face's.
            EXPECT_NEAR(1.0f, Vector3::Dot(n[corner], face.Normalized()), 1e-4f);
            // Records the edge in the direction the triangle runs it; the remainder leads the
            // third corner back to the first.
            ++edges[{Weld(v[corner]), Weld(v[t[i + (k + 1) % 3]])}];
        }
        // Signed volume of the tetrahedron between the origin and this triangle. Over a closed
        // surface the parts outside the solid cancel, so the 1 x 2 x 3 box sums to 6; with inward
        // winding it would be -6.
        volume += Vector3::Dot(a, Vector3::Cross(b, d)) / 6.0f;
    }
    // A neighbour with the same winding runs the shared edge the other way. A missing reverse
    // means a hole, and a count above one means a doubled face or a flipped neighbour.
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(1, count);
        auto back = edges.find({edge.second, edge.first});
        EXPECT_TRUE(back != edges.end() && back->second == 1) << "an open or doubled edge";
    }
    Vector3 size = c.max - c.min;
    if (c.volume > 0.0f) {
        EXPECT_NEAR(c.volume, volume, 1e-4f);
    }
    EXPECT_GT(volume, 0.0f);  // outward: the faces enclose a positive volume
    EXPECT_LT(volume, size.x * size.y * size.z + 1e-4f);

    Vector3 lo = mesh->GetBounds().Min(), hi = mesh->GetBounds().Max();
    for (auto [got, want] : {std::pair{lo.x, c.min.x},
                             {lo.y, c.min.y},
                             {lo.z, c.min.z},
                             {hi.x, c.max.x},
                             {hi.y, c.max.y},
                             {hi.z, c.max.z}})
        EXPECT_NEAR(want, got, 1e-5f);
}

// Eight sides of radius 1: a base of 2 * sqrt(2).
const float kOctagon = 2.0f * std::sqrt(2.0f);

// Counts follow from flat shading: a quad has 4 vertices and 2 triangles, and a cap of n sides has
// n vertices and n - 2 triangles. The eight-sided cylinder has 8 * 4 + 2 * 8 = 48 vertices and 8 *
// 2 + 2 * 6 = 28 triangles. The sphere has two rows of 8 triangles at the poles and two rows of 8
// quads between, so 48 + 64 = 112 vertices. FewSegments asks for one segment and gets three: 3 * 4
// + 2 * 3 = 18 vertices.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshBuilderTest,
    ::testing::Values(BuildCase{"Box",
                                [] {
                                    // Six quads: 6 * 4 = 24 vertices and 6 * 2 = 12 triangles.
                                    return MeshBuilder::Box("Box", {1, 2, 3});
                                },
                                24,
                                12,
                                {-0.5f, -1, -1.5f},
                                {0.5f, 1, 1.5f},
                                6.0f},
                      BuildCase{"Wedge",
                                [] {
                                    // Half of the box: three quads and two triangular ends make 12
                                    // + 6 = 18 vertices and 6 + 2 = 8 triangles.
                                    return MeshBuilder::Wedge("Wedge", {1, 2, 3});
                                },
                                18,
                                8,
                                {-0.5f, -1, -1.5f},
                                {0.5f, 1, 1.5f},
                                3.0f},
                      BuildCase{"Cylinder",
                                [] { return MeshBuilder::Cylinder("Cylinder", 1, 2, 8); },
                                48,
                                28,
                                {-1, -1, -1},
                                {1, 1, 1},
                                kOctagon * 2.0f},
                      BuildCase{"Cone",
                                [] { return MeshBuilder::Cone("Cone", 1, 2, 8); },
                                32,
                                14,
                                {-1, -1, -1},
                                {1, 1, 1},
                                kOctagon * 2.0f / 3.0f},
                      BuildCase{"Sphere",
                                [] { return MeshBuilder::Sphere("Sphere", 1, 8, 4); },
                                112,
                                48,
                                {-1, -1, -1},
                                {1, 1, 1},
                                0.0f},
                      BuildCase{"Capsule",
                                [] { return MeshBuilder::Capsule("Capsule", 0.5f, 2, 8, 2); },
                                144,
                                64,
                                {-0.5f, -1, -0.5f},
                                {0.5f, 1, 0.5f},
                                0.0f},
                      // No band between the caps: a sphere.
                      BuildCase{"ShortCapsule",
                                [] { return MeshBuilder::Capsule("ShortCapsule", 1, 1, 8, 2); },
                                112,
                                48,
                                {-1, -1, -1},
                                {1, 1, 1},
                                0.0f},
                      BuildCase{"FewSegments",
                                [] { return MeshBuilder::Cylinder("FewSegments", 1, 1, 1); },
                                18,
                                8,
                                {-0.5f, -0.5f, -std::sqrt(0.75f)},
                                {1, 0.5f, std::sqrt(0.75f)},
                                0.0f}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

TEST_F(RenderTest, MeshBuilderRefusesSizesThatAreNotPositive) {
    EXPECT_EQ(nullptr, MeshBuilder::Box("Crate", {1, 0, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mesh 'Crate': the height must be positive, not 0"));
    // NaN compares false with everything, so a bare test for "zero or less" would let it through;
    // it must be refused like the other sizes.
    EXPECT_EQ(nullptr, MeshBuilder::Sphere("Ball", std::nanf(""), 8, 4));
    EXPECT_EQ(nullptr, MeshBuilder::Capsule("Pill", 1, -2, 8, 2));
    // One error for each refusal, with none reported twice.
    EXPECT_EQ(3, log.Count(LogLevel::Error));
}

}  // namespace
}  // namespace tw::testing
