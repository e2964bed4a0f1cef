/*
 * Checks the rules a mesh keeps about its indices and vertex data, and when meshes are freed. A
 * grid helper makes meshes on either side of the 16-bit limit, and the error cases confirm that a
 * refused list leaves the earlier one in place. The release tests hold meshes in different ways,
 * by handle, by a component, by a flag or not at all, and count what is left after each pass. The
 * last test runs the same release through the awaitable call, which does its work when the pending
 * requests are processed.
 */
#include "engine/render/Mesh.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

class MeshTest : public RenderTest {};

// An n x n grid in the xz plane with the island mesh's triangle order.
Mesh* Grid(int n, IndexFormat format) {
    Mesh* m = Mesh::Create("Grid");
    std::vector<Vector3> v;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            v.push_back({static_cast<float>(c), 0.0f, static_cast<float>(r)});
    }
    m->SetVertices(v);
    std::vector<uint32_t> idx;
    for (int q = 0; q < (n - 1) * (n - 1); ++q) {
        // The first corner of cell q. There is one cell fewer than vertices along a row: for n =
        // 3, cell 3 is row 1, column 1, so vertex 1 * 3 + 1 = 4.
        uint32_t a = static_cast<uint32_t>((q / (n - 1)) * n + q % (n - 1));
        uint32_t un = static_cast<uint32_t>(n);
        // For that cell the triangles are 4, 7, 8 and 8, 5, 4. Going first along +z and then along
        // +x makes both face up.
        idx.insert(idx.end(), {a, a + un, a + un + 1, a + un + 1, a + 1, a});
    }
    // The format has to be chosen before the triangles, because a list with too large an index is
    // refused under the 16-bit format.
    m->SetIndexFormat(format);
    EXPECT_TRUE(m->SetTriangles(idx));
    return m;
}

TEST_F(MeshTest, IndicesBeyondSixteenBitsNeedTheThirtyTwoBitFormat) {
    // 257 x 257 vertices: the last index, 66048, does not fit in 16 bits.
    Mesh* big = Grid(257, IndexFormat::UInt32);
    EXPECT_EQ(IndexFormat::UInt32, big->GetIndexFormat());
    EXPECT_EQ(6 * 256 * 256, static_cast<int>(big->GetTriangles().size()));

    // Narrowing is refused when an index would be cut off, and the mesh stays at 32 bits.
    big->SetIndexFormat(IndexFormat::UInt16);
    EXPECT_EQ(IndexFormat::UInt32, big->GetIndexFormat());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mesh 'Grid': its indices do not fit in 16 bits"));

    // The format is left at its default here, so the same triangles that the big grid accepted are
    // turned down and nothing is stored.
    Mesh* refused = Mesh::Create("Grid");
    refused->SetVertices(big->GetVertices());
    EXPECT_FALSE(refused->SetTriangles(big->GetTriangles()));
    EXPECT_TRUE(refused->GetTriangles().empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Mesh 'Grid': index 66048 needs the 32-bit index format"));

    // A 64 x 64 grid (23,814 indices) and a 128 x 128 grid (96,774) take either format.
    EXPECT_EQ(23814u, Grid(64, IndexFormat::UInt16)->GetTriangles().size());
    // The format limits the highest index, 16,383 here, and not the length of the list.
    EXPECT_EQ(96774u, Grid(128, IndexFormat::UInt32)->GetTriangles().size());
}

TEST_F(MeshTest, BadTriangleListsChangeNothing) {
    Mesh* m = Mesh::Create("Tri");
    m->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    // A good list goes in first, so that the checks below can tell "left unchanged" from
    // "emptied".
    ASSERT_TRUE(m->SetTriangles({0, 1, 2}));
    struct Case {
        std::vector<uint32_t> indices;
        const char* error;
    };
    // The second case uses index 3 with 3 vertices, the smallest index that is out of range.
    const Case cases[] = {
        {{0, 1}, "Mesh 'Tri': 2 indices are not whole triangles"},
        {{0, 1, 3}, "Mesh 'Tri': index 3 is out of range for 3 vertices"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(m->SetTriangles(c.indices));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
        EXPECT_EQ((std::vector<uint32_t>{0, 1, 2}), m->GetTriangles());
    }
    m->SetNormals({{0, 1, 0}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mesh 'Tri': 1 normals for 3 vertices; ignored"));
    m->SetUVs(2, {});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mesh 'Tri': there is no texture-coordinate set 2"));
}

TEST_F(MeshTest, NormalsAndBoundsAreRecomputedFromTheTriangles) {
    Mesh* m = Grid(3, IndexFormat::UInt16);
    // Whatever normals came with the vertices are replaced.
    m->SetNormals(std::vector<Vector3>(9, Vector3(1, 0, 0)));
    std::vector<Vector3> v = m->GetVertices();
    // In a 3 x 3 grid vertex 4 is row 1, column 1, the one that all the slopes share.
    v[4].y = 1.0f;  // a bump in the middle
    m->SetVertices(v);
    m->RecalculateNormals();
    m->RecalculateBounds();
    ASSERT_EQ(9u, m->GetNormals().size());
    Vector3 middle = m->GetNormals()[4];
    EXPECT_NEAR(1.0f, middle.Magnitude(), 1e-5f);
    EXPECT_GT(middle.y, 0.9f);
    for (const Vector3& n : m->GetNormals())
        EXPECT_GT(n.y, 0.0f);  // the triangles face up
    // The grid spans 0 to 2 in x and z, and the bump raises y to 1, so the centre is at (1, 0.5,
    // 1).
    EXPECT_EQ(Vector3(1.0f, 0.5f, 1.0f), m->GetBounds().center);
    EXPECT_EQ(Vector3(2.0f, 1.0f, 2.0f), m->GetBounds().Size());
    // Two texture-coordinate sets.
    m->SetUVs(0, std::vector<Vector2>(9, {0.5f, 0.5f}));
    m->SetUVs(1, std::vector<Vector2>(9, {1.0f, 0.0f}));
    EXPECT_EQ(Vector2(1.0f, 0.0f), m->GetUVs(1)[8]);
    EXPECT_EQ(Vector2(0.5f, 0.5f), m->GetUVs(0)[8]);
}

TEST_F(MeshTest, MeshesThatNothingRefersToAreReleased) {
    Mesh* loose = Mesh::Create("Loose");
    Mesh* held = Mesh::Create("Held");
    Mesh* shown = Mesh::Create("Shown");
    Mesh* pinned = Mesh::Create("Pinned");
    Mesh* destroyed = Mesh::Create("Destroyed");
    // The flag alone keeps this mesh; no handle or component refers to it.
    pinned->SetHideFlags(HideFlags::DontUnloadUnusedAsset);
    Ref<Mesh> handle(held);
    // A handle does not save an object that is destroyed outright: it reads as false afterwards,
    // and the mesh is freed although the handle is still there.
    Ref<Mesh> dead(destroyed);
    GameObject::Create("Island")->AddComponent<MeshFilter>()->SetSharedMesh(shown);
    Object::DestroyImmediate(destroyed);
    (void)loose;

    // The destroyed mesh is still counted, since its entry goes with the next release pass.
    EXPECT_EQ(5u, RenderAssets::Count());
    EXPECT_EQ(2, RenderAssets::ReleaseUnused());  // the loose one and the destroyed one
    EXPECT_EQ(3u, RenderAssets::Count());
    EXPECT_TRUE(handle);
    EXPECT_FALSE(dead);

    // Replacing a mesh leaves the old one to the next release.
    handle = Ref<Mesh>();
    // Frees Held. Shown stays through its mesh filter and Pinned through its flag, which leaves
    // two.
    EXPECT_EQ(1, RenderAssets::ReleaseUnused());
    EXPECT_EQ(2u, RenderAssets::Count());
}

TEST_F(MeshTest, TheAwaitableReleaseFreesUnusedMeshesInTheNextFrameOnly) {
    RegisterRenderTypes();
    Mesh* loose = Mesh::Create("Loose");
    Ref<Mesh> held(Mesh::Create("Held"));
    Ref<Mesh> watch(loose);
    std::shared_ptr<AsyncOperation> first = Resources::UnloadUnusedAssetsAsync();
    std::shared_ptr<AsyncOperation> second = Resources::UnloadUnusedAssetsAsync();
    EXPECT_EQ(first, second);  // asked twice before the frame: one release
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(2u, RenderAssets::Count());

    // Loose was still referred to when the release was asked for. It is freed all the same,
    // because use is judged when the request is processed.
    watch = Ref<Mesh>();
    // Called directly in place of running a frame, so the test decides when the release happens.
    Resources::ProcessPending();
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(1u, RenderAssets::Count());
    EXPECT_TRUE(held);

    // A later ask is a new operation.
    std::shared_ptr<AsyncOperation> third = Resources::UnloadUnusedAssetsAsync();
    EXPECT_NE(first, third);
    EXPECT_FALSE(third->IsDone());
    Resources::ProcessPending();
    EXPECT_TRUE(third->IsDone());
}

}  // namespace
}  // namespace tw::testing
