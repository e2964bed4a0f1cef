/*
 * Fills small chunks with blocks, meshes them and checks the result against numbers worked out by
 * hand or by a separate count. Most tests set blocks on a chunk from the VoxelTest fixture, call
 * Meshed to rebuild its mesh, then read vertices, UVs or triangles. They all rest on one layout:
 * four vertices and six indices per face, with blocks in Store order and faces numbered Top,
 * Bottom, Front, Back, Left, Right. The last two tests drive a BlockChunkGeneratorMesh directly
 * instead of refreshing the chunk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "framework/voxel/Block.h"
#include "framework/voxel/BlockChunk.h"
#include "framework/voxel/BlockChunkGeneratorMesh.h"
#include "framework/voxel/BlockPrefabData.h"
#include "framework/voxel/BlockSingleData.h"
#include "tests/framework/voxel/VoxelTestSupport.h"

namespace Skerrow::Voxel::testing {
namespace {

using tw::Vector2;
using tw::Vector3;

// The chunk's mesh after a refresh.
const tw::Mesh& Meshed(BlockChunk& chunk) {
    // Setting blocks comes first and meshing second, so each test fills its chunk before calling
    // this. The caller gets a reference to the chunk's own mesh, not a snapshot.
    chunk.RefreshBlockMesh();
    return *chunk.MeshData.Get();
}

int Faces(const tw::Mesh& mesh) {
    // Faces share no vertices, so the division is exact: a lone block has 24 vertices and 6 faces.
    return mesh.VertexCount() / 4;
}

// The face numbers of the mesh, in order (each face's second coordinates hold it).
std::vector<int> FaceNumbers(const tw::Mesh& mesh) {
    std::vector<int> out;
    // Channel 1 is the pick data, with the block's Store index in x and the face number in y.
    const std::vector<Vector2>& pick = mesh.GetUVs(1);
    // All four corners of a face carry the same number, so reading the first is enough. Adding 3
    // to i, rather than taking 3 from the unsigned size, keeps an empty mesh from wrapping around.
    for (size_t i = 0; i + 3 < pick.size(); i += 4)
        out.push_back(static_cast<int>(pick[i].y));
    return out;
}

TEST_F(VoxelTest, OneBlockHasItsExactCornersUVsPickDataAndTriangles) {
    // A sprite of left 16, bottom 32, right 48 and top 64 in a 256 x 128 texture.
    tw::Texture2D* big = tw::Texture2D::Create(256, 128, tw::TextureFormat::RGBA32, false);
    // A block kind of its own, apart from the setting's rows, so the sprite's place in the texture
    // is known exactly.
    auto single = std::make_shared<BlockSingleData>();
    single->Id = 5;
    single->All = tw::Ref<tw::Sprite>(tw::Sprite::Create(big, tw::Rect(16, 32, 32, 32)));
    // Size 9 spans positions -4 to 4 on each axis, so an index is the position plus 4.
    BlockChunk* chunk = Chunk(9);
    chunk->SetBlockDataFromPosition({1, 2, 3}, single);
    const tw::Mesh& mesh = Meshed(*chunk);

    // These checks are fatal because the loops below index up to vertex 23 and triangle entry 35.
    ASSERT_EQ(24, mesh.VertexCount());
    ASSERT_EQ(24u, mesh.GetUVs(0).size());
    ASSERT_EQ(24u, mesh.GetUVs(1).size());
    ASSERT_EQ(36u, mesh.GetTriangles().size());
    // Corner k of the block at (1, 2, 3): +x when odd, -y with bit 1, -z with bit 2.
    const Vector3 corner[8] = {{0.5f, 2.5f, 3.5f}, {1.5f, 2.5f, 3.5f}, {0.5f, 1.5f, 3.5f},
                               {1.5f, 1.5f, 3.5f}, {0.5f, 2.5f, 2.5f}, {1.5f, 2.5f, 2.5f},
                               {0.5f, 1.5f, 2.5f}, {1.5f, 1.5f, 2.5f}};
    // Top, Bottom, Front, Back, Left, Right.
    const int faces[6][4] = {{0, 1, 4, 5}, {6, 7, 2, 3}, {1, 0, 3, 2},
                             {4, 5, 6, 7}, {0, 4, 2, 6}, {5, 1, 7, 3}};
    // Texture coordinates are pixels over texture size: 16 / 256 = 0.0625, 48 / 256 = 0.1875, 64 /
    // 128 = 0.5 and 32 / 128 = 0.25. The corners run top left, top right, bottom left, bottom
    // right.
    const Vector2 uv[4] = {{0.0625f, 0.5f}, {0.1875f, 0.5f}, {0.0625f, 0.25f}, {0.1875f, 0.25f}};
    // Its index in Store: ((1 + 4) * 9 + (2 + 4)) * 9 + (3 + 4).
    const float pickId = 466.0f;
    for (int f = 0; f < 6; ++f) {
        for (int c = 0; c < 4; ++c) {
            // Vertices lie face by face, so corner 2 of face 3 is vertex 14.
            const size_t v = static_cast<size_t>(f * 4 + c);
            EXPECT_EQ(corner[faces[f][c]], mesh.GetVertices()[v])
                << "face " << f << " corner " << c;
            EXPECT_EQ(uv[c], mesh.GetUVs(0)[v]) << "face " << f << " corner " << c;
            EXPECT_EQ(Vector2(pickId, static_cast<float>(f)), mesh.GetUVs(1)[v]);
        }
        const uint32_t b = static_cast<uint32_t>(f * 4);
        // The two triangles of a face share the edge from b + 1 to b + 2. The order of the indices
        // matters as well as the set, since it fixes which way the face looks.
        const std::vector<uint32_t> want = {b, b + 1, b + 2, b + 1, b + 3, b + 2};
        const std::vector<uint32_t> got(mesh.GetTriangles().begin() + f * 6,
                                        mesh.GetTriangles().begin() + f * 6 + 6);
        EXPECT_EQ(want, got) << "face " << f;
    }
    EXPECT_EQ(tw::IndexFormat::UInt16, mesh.GetIndexFormat());
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
}

TEST_F(VoxelTest, EveryFaceNormalPointsAlongItsDirection) {
    BlockChunk* chunk = Chunk(3);
    chunk->FilPoint(Stone());
    const tw::Mesh& mesh = Meshed(*chunk);
    // One block is expected; a shorter mesh would send the reads below out of range.
    ASSERT_EQ(24, mesh.VertexCount());
    const Vector3 direction[6] = {{0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                  {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    const char* names[6] = {"Top", "Bottom", "Front", "Back", "Left", "Right"};
    for (int f = 0; f < 6; ++f) {
        for (int c = 0; c < 4; ++c) {
            const Vector3 n = mesh.GetNormals()[static_cast<size_t>(f * 4 + c)];
            // A dot product of 1 with a unit direction means the same direction for a unit normal;
            // the tolerance allows for rounding.
            EXPECT_NEAR(1.0f, Vector3::Dot(n, direction[f]), 1e-5f) << names[f];
        }
        // The winding itself faces out, whatever the normals say.
        const std::vector<Vector3>& v = mesh.GetVertices();
        const std::vector<uint32_t>& t = mesh.GetTriangles();
        for (int tri = 0; tri < 2; ++tri) {
            const size_t i = static_cast<size_t>(f * 6 + tri * 3);
            // The cross product of two edges gives the side a triangle faces. For the first
            // triangle of Top the edges are (1, 0, 0) and (0, 0, -1), whose cross product is (0,
            // 1, 0), so its dot product with up is 1.
            const Vector3 cross = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            EXPECT_GT(Vector3::Dot(cross, direction[f]), 0.0f) << names[f];
        }
    }
}

// One arrangement of stone blocks and the exact face sequence it must give. The filled cells are
// positions counted from the chunk's centre, so they may be negative.
struct LayoutCase {
    const char* name;
    int32_t size;
    std::vector<Vector3Int> filled;
    // The faces emitted, by face number in order.
    std::vector<int> faces;
};

// The expected lists follow Store order, where x changes slowest and z fastest, so the block with
// the lower coordinate comes first. In the stacked pair the lower block lacks face 0 (Top) and the
// upper one lacks face 1 (Bottom). In size 15 the position 7 is the last cell on each axis.
const LayoutCase kLayouts[] = {
    {"Single", 5, {{0, 0, 0}}, {0, 1, 2, 3, 4, 5}},
    // Right of the first and Left of the second stay out.
    {"TwoSideBySideAlongX", 5, {{0, 0, 0}, {1, 0, 0}}, {0, 1, 2, 3, 4, 0, 1, 2, 3, 5}},
    {"TwoStackedAlongY", 5, {{0, 0, 0}, {0, 1, 0}}, {1, 2, 3, 4, 5, 0, 2, 3, 4, 5}},
    {"TwoInARowAlongZ", 5, {{0, 0, 0}, {0, 0, 1}}, {0, 1, 3, 4, 5, 0, 1, 2, 4, 5}},
    // Nothing lies beyond the border, so outward faces are emitted.
    {"AtTheBorder", 15, {{7, 7, 7}}, {0, 1, 2, 3, 4, 5}},
};

class VoxelLayoutTest : public VoxelTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(VoxelLayoutTest, EmitsOnlyTheFacesThatBorderEmptyCells) {
    const LayoutCase& c = GetParam();
    BlockChunk* chunk = Chunk(c.size);
    for (const Vector3Int& p : c.filled)
        chunk->SetBlockDataFromPosition(p, Stone());
    const tw::Mesh& mesh = Meshed(*chunk);
    // Comparing the whole sequence also catches a face emitted twice or in the wrong order, which
    // a count could miss.
    EXPECT_EQ(c.faces, FaceNumbers(mesh));
    EXPECT_EQ(c.faces.size() * 6, mesh.GetTriangles().size());
}

// The case name becomes part of the test name, so it has to be unique in the table and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Layouts, VoxelLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// What a cell of a random fill holds.
enum class Cell { Empty, Solid, Prefab, ZeroId };

// One random mix of cells. The percentages may add up to at most 100, and what is left over stays
// empty: 60, 5 and 10 leave 25 percent.
struct RandomCase {
    const char* name;
    uint32_t seed;
    int32_t size;
    // Percent of cells of each filled kind.
    int solid, prefab, zeroId;
};

// Size 8 covers the even case, where no cell lies in the exact middle of the chunk.
const RandomCase kRandom[] = {
    {"HalfSolid", 1, 9, 50, 0, 0},
    {"SparseWithPrefabs", 2, 11, 20, 10, 0},
    {"DenseWithZeroIds", 3, 7, 60, 5, 10},
    {"EvenSize", 4, 8, 40, 10, 10},
};

class VoxelRandomFillTest : public VoxelTest, public ::testing::WithParamInterface<RandomCase> {};

// The faces a plain walk over the cells counts: a face of a meshed block whose neighbour is
// outside, empty or of id 0. Prefab blocks emit nothing but hide their neighbours' faces.
TEST_P(VoxelRandomFillTest, MatchesAPlainCountOfExposedFaces) {
    const RandomCase& c = GetParam();
    std::shared_ptr<BlockData> prefab = std::make_shared<BlockPrefabData>();
    prefab->Id = 9;
    // A copy of the stone data, because setting the id to 0 on the shared object would change
    // every stone block too.
    std::shared_ptr<BlockData> zero =
        std::make_shared<BlockSingleData>(*std::dynamic_pointer_cast<BlockSingleData>(Stone()));
    zero->Id = 0;
    BlockChunk* chunk = Chunk(c.size);
    const int n = c.size;
    std::vector<Cell> cells(static_cast<size_t>(n * n * n), Cell::Empty);
    // The fixed seed makes a case repeatable. The expected count is taken from the cells actually
    // drawn, so it holds for whatever sequence the distribution gives.
    std::mt19937 random(c.seed);
    std::uniform_int_distribution<int> percent(0, 99);
    // Same order as the chunk's Store: x slowest, z fastest.
    auto at = [&](int x, int y, int z) -> Cell& {
        return cells[static_cast<size_t>((x * n + y) * n + z)];
    };
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                const int roll = percent(random);
                // One roll from 0 to 99 is split by running totals. With 60, 5 and 10, rolls 0 to
                // 59 are solid, 60 to 64 prefab, 65 to 74 of id 0 and 75 to 99 empty.
                Cell cell = roll < c.solid                         ? Cell::Solid
                            : roll < c.solid + c.prefab            ? Cell::Prefab
                            : roll < c.solid + c.prefab + c.zeroId ? Cell::ZeroId
                                                                   : Cell::Empty;
                at(x, y, z) = cell;
                std::shared_ptr<BlockData> data = cell == Cell::Solid    ? Stone()
                                                  : cell == Cell::Prefab ? prefab
                                                  : cell == Cell::ZeroId ? zero
                                                                         : nullptr;
                // The loops count from 0 while this setter takes positions around the centre,
                // hence the conversion.
                chunk->SetBlockDataFromPosition(chunk->IndexToPosition({x, y, z}), data);
            }
    int expected = 0;
    const int step[6][3] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                // Blocks of id 0 are walked as well: they emit faces of their own although their
                // neighbours treat them as empty.
                if (at(x, y, z) != Cell::Solid && at(x, y, z) != Cell::ZeroId)
                    continue;
                for (const auto& s : step) {
                    const int a = x + s[0], b = y + s[1], d = z + s[2];
                    const bool outside = a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n;
                    // The outside test must come first, since at() has no bounds check. A cell of
                    // id 0 hides nothing, so two such blocks side by side both count the face
                    // between them.
                    if (outside || at(a, b, d) == Cell::Empty || at(a, b, d) == Cell::ZeroId)
                        ++expected;
                }
            }
    const tw::Mesh& mesh = Meshed(*chunk);
    EXPECT_EQ(expected, Faces(mesh));
    EXPECT_EQ(static_cast<size_t>(expected) * 6, mesh.GetTriangles().size());
    EXPECT_EQ(static_cast<size_t>(expected) * 4, mesh.GetUVs(1).size());
}

INSTANTIATE_TEST_SUITE_P(Fills, VoxelRandomFillTest, ::testing::ValuesIn(kRandom),
                         [](const auto& info) { return std::string(info.param.name); });

// Fills the cells whose index sum is even. A step along one axis flips the parity, so no two
// filled cells share a face and each block shows all six.
void Checkerboard(BlockChunk& chunk, const std::shared_ptr<BlockData>& data) {
    for (int x = 0; x < chunk.Size; ++x)
        for (int y = 0; y < chunk.Size; ++y)
            for (int z = 0; z < chunk.Size; ++z)
                if ((x + y + z) % 2 == 0)
                    chunk.GetBlock({x, y, z})->SetData(data);
}

// Of the 27 cells 14 have an even index sum, and 14 blocks of 6 faces give 84.
TEST_F(VoxelTest, AThreeCubedCheckerboardShowsEveryFaceOfItsFourteenBlocks) {
    BlockChunk* chunk = Chunk(3);
    Checkerboard(*chunk, Stone());
    int blocks = 0;
    for (const auto& block : chunk->Store)
        blocks += block->BlockId() != Block::EmptyId ? 1 : 0;
    EXPECT_EQ(14, blocks);
    EXPECT_EQ(84, Faces(Meshed(*chunk)));
}

struct IndexFormatCase {
    const char* name;
    int32_t size;
    int vertices;
    tw::IndexFormat format;
};

// An odd size cubed leaves one more even cell than odd ones: (3375 + 1) / 2 = 1688 and (6859 + 1)
// / 2 = 3430. Times 24 vertices that is 40512 and 82320.
const IndexFormatCase kIndexFormats[] = {
    // 1,688 blocks of 24 corners.
    {"Size15Checkerboard", 15, 40512, tw::IndexFormat::UInt16},
    // 3,430 blocks: past 65,535 vertices.
    {"Size19Checkerboard", 19, 82320, tw::IndexFormat::UInt32},
};

class VoxelIndexFormatTest : public VoxelTest,
                             public ::testing::WithParamInterface<IndexFormatCase> {};

TEST_P(VoxelIndexFormatTest, TakesThirtyTwoBitIndicesAboveSixtyFiveThousandVertices) {
    const IndexFormatCase& c = GetParam();
    BlockChunk* chunk = Chunk(c.size);
    Checkerboard(*chunk, Stone());
    const tw::Mesh& mesh = Meshed(*chunk);
    EXPECT_EQ(c.vertices, mesh.VertexCount());
    EXPECT_EQ(c.format, mesh.GetIndexFormat());
    uint32_t highest = 0;
    for (uint32_t i : mesh.GetTriangles())
        highest = std::max(highest, i);
    // The last vertex must be reachable through the indices. Cut to 16 bits, no index could reach
    // the 82319 of the larger case.
    EXPECT_EQ(static_cast<uint32_t>(c.vertices - 1), highest);
}

INSTANTIATE_TEST_SUITE_P(Formats, VoxelIndexFormatTest, ::testing::ValuesIn(kIndexFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// The generator is run by hand here because the switch has to be off before the first face is
// emitted.
TEST_F(VoxelTest, WithoutPickDataTheGeneratorMakesNoSecondCoordinates) {
    BlockChunk* chunk = Chunk(5);
    chunk->FilPlane(Stone());
    BlockChunkGeneratorMesh generator(*chunk);
    generator.AllowPickData = false;
    for (size_t i = 0; i < chunk->Store.size(); ++i) {
        // BeginBlock tells the generator which block and Store index the following faces belong
        // to, so it goes before each GeneratorMesh call.
        generator.BeginBlock(*chunk->Store[i], static_cast<int32_t>(i));
        chunk->Store[i]->GeneratorMesh(generator);
    }
    // 25 tops, 25 bottoms and the 20 outer sides.
    EXPECT_EQ(70u * 4, generator.Vertices().size());
    EXPECT_EQ(70u * 4, generator.UVs().size());
    EXPECT_TRUE(generator.UV2s().empty());
}

TEST_F(VoxelTest, AGoneChunkGivesNoNeighbours) {
    BlockChunk* chunk = Chunk(3);
    chunk->FilFull(Stone());
    BlockChunkGeneratorMesh generator(*chunk);
    Block* centre = chunk->GetBlock({1, 1, 1});
    // 13 is the Store index of the centre cell: (1 * 3 + 1) * 3 + 1.
    generator.BeginBlock(*centre, 13);
    // With the chunk alive and full, the neighbours are found; this shows that the answers after
    // the destruction differ because the chunk is gone.
    EXPECT_FALSE(generator.IsTopEmpty());
    EXPECT_EQ(VoxelTestAtlas::StoneBlock, generator.RightBlockId());
    // Shares ownership of the centre block, so it outlives the chunk while the generator is still
    // asked about it. It has to be taken before the chunk is destroyed.
    std::shared_ptr<Block> keep = chunk->Store[13];
    tw::Object::DestroyImmediate(chunk->GetGameObject());
    // The lookup now yields null, and the queries built on neighbours must read that as an empty
    // cell.
    EXPECT_EQ(nullptr, generator.GetOffsetBlock(0, 1, 0));
    EXPECT_TRUE(generator.IsTopEmpty());
    EXPECT_EQ(Block::EmptyId, generator.RightBlockId());
}

}  // namespace
}  // namespace Skerrow::Voxel::testing
