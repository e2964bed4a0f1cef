/*
 * Drives the height-map mesh generators over small maps made from a fixed seed and checks the
 * ground they build: grid size, index format, heights, normals and bounds. The mesh tests share
 * one path: Map() fills a height map, CSHightMapMesh is given a shader, DoGenerator() runs, and
 * the result is read from Data() as a mesh or from VertexResult() as raw vertices. Without the
 * shader DoGenerator() logs an error and Data() stays empty. Further tests cover the side-length
 * rule by itself, refused input, reuse of the vertex array and agreement between the two generator
 * classes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/JobSystem.h"
#include "engine/core/Log.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/RenderAssets.h"
#include "game/islandgen/CPUHightMapGenerator.h"
#include "game/islandgen/GPUHightMapMeshGenerator.h"
#include "game/islandgen/GPUHightMapMeshGeneratorV2.h"
#include "game/islandgen/HightMapMeshComputeShader.h"

namespace Skerrow::WorldGenerator {
namespace {

class HightMapMeshGeneratorTest : public ::testing::Test {
  protected:
    // Runs after the test body has returned, so the body's maps and generators are already
    // destroyed when the render assets are cleared.
    void TearDown() override { tw::RenderAssets::Clear(); }

    // A map of the given side: flat at `flat` with no octaves, else hilly.
    static std::unique_ptr<CPUHightMapGenerator> Map(int size, int octaves, float flat) {
        auto gen = std::make_unique<CPUHightMapGenerator>();
        gen->Reset(size);
        HightMapSetting s;
        s.Scale = 12.0f;
        s.Octaves = octaves;
        s.Persistence = 0.5f;
        s.Lacunarity = 2.0f;
        s.HightOffset = flat;
        s.HightScale = 20.0f;
        // The fixed seed makes the octave offsets repeat, so two calls with the same arguments
        // start from the same input.
        ERandom random(3);
        gen->DoGenerator(s, s.GetRandomOctaveOffset({0.0f, 0.0f}, random));
        return gen;
    }
    // Radius is a fraction of half the island size: 0.5 on an island of 100 reaches 25 from the
    // centre. HightMin and HightMax keep their defaults unless a test sets them.
    static HightMapMeshSetting Setting(float radius, float outside) {
        HightMapMeshSetting s;
        s.Radius = radius;
        s.RadiusOutsideHight = outside;
        return s;
    }

    // googletest builds a new fixture object for each test, so each test has its own capture to
    // count errors in.
    tw::LogCapture log;
};

struct DensityCase {
    const char* name;
    int size;
    int density;
    int64_t side;
};

class DensityPow2Test : public ::testing::TestWithParam<DensityCase> {};

// The expected sides fit 2 to the power of density plus size / 400 in whole numbers. Size 399 adds
// nothing, so density 8 gives 256; size 400 adds one and gives 512; size 1199 adds two and gives
// 2^10 = 1024. An exponent below zero gives 0 rather than a fraction.
TEST_P(DensityPow2Test, GrowsWithTheIslandSize) {
    const DensityCase& c = GetParam();
    EXPECT_EQ(c.side, HightMapMeshGenerator::DensityPow2(c.size, c.density));
}

INSTANTIATE_TEST_SUITE_P(Cases, DensityPow2Test,
                         ::testing::Values(DensityCase{"Size1Render", 1, 8, 256},
                                           DensityCase{"Size399Render", 399, 8, 256},
                                           DensityCase{"Size399Collider", 399, 6, 64},
                                           DensityCase{"Size400Render", 400, 8, 512},
                                           DensityCase{"Size400Collider", 400, 6, 128},
                                           DensityCase{"Size1199Render", 1199, 8, 1024},
                                           DensityCase{"NegativeExponent", 100, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GridCase {
    const char* name;
    int density;  // at island size 100
    int side;
    // Six indices for each grid cell, with one cell fewer than vertices along a side: 6 * 63 * 63
    // = 23814 for a side of 64.
    size_t indices;
    tw::IndexFormat format;
};

class HightMapMeshGridTest : public HightMapMeshGeneratorTest,
                             public ::testing::WithParamInterface<GridCase> {};

TEST_P(HightMapMeshGridTest, BuildsTheGridWithItsIndexFormat) {
    const GridCase& c = GetParam();
    // The map is 50 samples wide whatever the mesh side is, so the grid need not match the map's
    // resolution.
    auto map = Map(50, 3, 0.0f);
    GPUHightMapMeshGenerator gen;
    gen.CSHightMapMesh = HightMapMeshComputeShader::Create();
    gen.DoGenerator(Setting(0.8f, -5.0f), *map, 100, c.density);
    const tw::Mesh* mesh = gen.Data().Get();
    ASSERT_NE(nullptr, mesh);
    const uint32_t n = static_cast<uint32_t>(c.side);
    EXPECT_EQ(c.side * c.side, mesh->VertexCount());
    EXPECT_EQ(c.indices, mesh->GetTriangles().size());
    EXPECT_EQ(c.format, mesh->GetIndexFormat());
    // The first cell's two triangles. Vertex n starts the second row, so 0, n, n + 1 and n + 1, 1,
    // 0 share the diagonal from 0 to n + 1 and wind the same way.
    const std::vector<uint32_t> firstTwo(mesh->GetTriangles().begin(),
                                         mesh->GetTriangles().begin() + 6);
    EXPECT_EQ((std::vector<uint32_t>{0, n, n + 1, n + 1, 1, 0}), firstTwo);
    // Every vertex was written, the last one too, though the side may not fill a group.
    const tw::Vector2 lastUv = mesh->GetUVs(0).back();
    EXPECT_EQ(tw::Vector2(1.0f, 1.0f), lastUv);
    // The ground is centred on the origin, so an island of size 100 runs from -50 to 50.
    EXPECT_EQ(50.0f, mesh->GetVertices().back().x);
    EXPECT_EQ(-50.0f, mesh->GetVertices().front().z);
}

// The side of 128 has 16384 vertices and 96774 indices and is expected in UInt32, so the change of
// format comes well before 65536 vertices. The side of 2 is a single cell, the smallest grid that
// still has ground.
INSTANTIATE_TEST_SUITE_P(
    Cases, HightMapMeshGridTest,
    ::testing::Values(GridCase{"Collider64", 6, 64, 23814, tw::IndexFormat::UInt16},
                      GridCase{"Grid128", 7, 128, 96774, tw::IndexFormat::UInt32},
                      GridCase{"SmallerThanAGroup", 1, 2, 6, tw::IndexFormat::UInt16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HightMapMeshGeneratorTest, FlatGroundFacesUp) {
    auto map = Map(32, 0, 2.0f);
    GPUHightMapMeshGenerator gen;
    gen.CSHightMapMesh = HightMapMeshComputeShader::Create();
    // The outside height equals the flat map height of 2, so easing between the two cannot move a
    // vertex. Any other outside height would tilt the ground and its normals beyond the radius.
    gen.DoGenerator(Setting(0.5f, 2.0f), *map, 60, 4);
    const tw::Mesh* mesh = gen.Data().Get();
    ASSERT_NE(nullptr, mesh);
    for (const tw::Vector3& v : mesh->GetVertices())
        ASSERT_EQ(2.0f, v.y);
    for (const tw::Vector3& nrm : mesh->GetNormals()) {
        ASSERT_EQ(0.0f, nrm.x);
        ASSERT_EQ(1.0f, nrm.y);
        ASSERT_EQ(0.0f, nrm.z);
    }
    EXPECT_EQ(tw::Vector3(0.0f, 2.0f, 0.0f), mesh->GetBounds().center);
    // Extents are half sizes: an island of 60 reaches 30 each way, and flat ground has no height
    // extent.
    EXPECT_EQ(tw::Vector3(30.0f, 0.0f, 30.0f), mesh->GetBounds().extents);
}

TEST_F(HightMapMeshGeneratorTest, HeightsFollowTheMapInsideTheRadiusAndEaseOutside) {
    auto map = Map(16, 3, 1.0f);
    GPUHightMapMeshGenerator gen;
    gen.CSHightMapMesh = HightMapMeshComputeShader::Create();
    HightMapMeshSetting s = Setting(0.5f, -7.0f);
    gen.DoGenerator(s, *map, 100, 3);  // 8 x 8 vertices
    const auto& verts = gen.VertexResult();
    ASSERT_EQ(64u, verts.size());
    tw::Texture2D* texture = map->HightMapTexture();
    // Vertex (3, 3) lies 10.1 from the centre, inside the radius of 25.
    const Vertex& inside = verts[3 * 8 + 3];
    EXPECT_EQ(tw::ComputeKernelArgs::SampleLevel0(*texture, 3.0f / 7.0f, 3.0f / 7.0f),
              inside.Position.y);
    // The corners lie past half the size: the outside height exactly.
    EXPECT_EQ(-7.0f, verts[0].Position.y);
    EXPECT_EQ(-7.0f, verts[63].Position.y);

    // Clamped into [HightMin, HightMax] before the easing.
    s.HightMin = 100.0f;
    // With both limits at 100 every clamped map height becomes 100. The corner still reads -7
    // below, because the outside height is not clamped with the map.
    s.HightMax = 100.0f;
    gen.DoGenerator(s, *map, 100, 3);
    EXPECT_EQ(100.0f, gen.VertexResult()[3 * 8 + 3].Position.y);
    EXPECT_EQ(-7.0f, gen.VertexResult()[0].Position.y);
}

// The using declaration makes GetVertex public, so a test can ask for an array of a chosen length
// directly.
class ExposedGenerator : public GPUHightMapMeshGenerator {
  public:
    using GPUHightMapMeshGenerator::GetVertex;
};

TEST_F(HightMapMeshGeneratorTest, TheVertexArrayIsKeptWhileItsLengthMatches) {
    auto map = Map(16, 2, 0.0f);
    ExposedGenerator gen;
    gen.CSHightMapMesh = HightMapMeshComputeShader::Create();
    gen.DoGenerator(Setting(0.9f, 0.0f), *map, 100, 4);
    const Vertex* first = gen.VertexResult().data();
    const tw::Mesh* firstMesh = gen.Data().Get();
    gen.DoGenerator(Setting(0.9f, 0.0f), *map, 100, 4);
    EXPECT_EQ(first, gen.VertexResult().data());
    EXPECT_NE(firstMesh, gen.Data().Get());  // a new mesh each call
    // Density 4 at size 100 gives 16 x 16 = 256 vertices, so asking for 256 returns the array
    // already held. Asking for 64 replaces it, and VertexResult() then shows the replacement.
    EXPECT_EQ(first, gen.GetVertex(256).data());
    EXPECT_EQ(64u, gen.GetVertex(64).size());
    EXPECT_NE(first, gen.VertexResult().data());
}

TEST_F(HightMapMeshGeneratorTest, TheBufferFormAndWorkerCountsGiveTheSameGround) {
    auto map = Map(40, 4, 0.0f);
    const HightMapMeshSetting s = Setting(0.7f, -3.0f);
    std::vector<std::vector<float>> runs;
    // Copies the vertices into plain floats so that whole runs compare with ==. The 10 must equal
    // the number of floats in Vertex: if Vertex grows without it, the memcpy writes past the end
    // of f.
    auto flatten = [](const std::vector<Vertex>& v) {
        std::vector<float> f(v.size() * 10);
        std::memcpy(f.data(), v.data(), v.size() * sizeof(Vertex));
        return f;
    };
    for (int workers : {1, 8}) {
        // Declared before the generators, so it is destroyed after them in each round; the shader
        // they use holds a pointer to it.
        tw::JobSystem jobs(workers);
        GPUHightMapMeshGenerator gen;
        gen.CSHightMapMesh = HightMapMeshComputeShader::Create();
        gen.CSHightMapMesh->SetJobSystem(&jobs);
        gen.DoGenerator(s, *map, 120, 5);
        runs.push_back(flatten(gen.VertexResult()));

        GPUHightMapMeshGeneratorV2 v2;
        // Sharing the shader also shares its job system, so both forms run with the same number of
        // workers.
        v2.CSHightMapMesh = gen.CSHightMapMesh;
        v2.DoGenerator(s, *map, 120, 5);
        runs.push_back(flatten(v2.VertexResult()));
        ASSERT_NE(nullptr, v2.Data().Get());
        EXPECT_EQ(gen.Data()->GetTriangles(), v2.Data()->GetTriangles());
        EXPECT_EQ(gen.Data()->GetNormals(), v2.Data()->GetNormals());
    }
    // Four runs are held, two forms for each of two worker counts. Comparing each with the first
    // is enough to show that all are equal.
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_EQ(runs[0], runs[i]) << i;
    EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
}

struct RefusedCase {
    const char* name;
    int size;
    int density;
    bool withShader;
    const char* error;
};

class HightMapMeshRefusedTest : public HightMapMeshGeneratorTest,
                                public ::testing::WithParamInterface<RefusedCase> {};

// The generator is new and has built nothing, so a refusal shows as Data() still being empty,
// together with the logged error.
TEST_P(HightMapMeshRefusedTest, LogsAndKeepsTheLastMesh) {
    const RefusedCase& c = GetParam();
    auto map = Map(16, 1, 0.0f);
    GPUHightMapMeshGenerator gen;
    if (c.withShader)
        gen.CSHightMapMesh = HightMapMeshComputeShader::Create();
    gen.DoGenerator(Setting(0.5f, 0.0f), *map, c.size, c.density);
    EXPECT_FALSE(gen.Data());
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error, c.error)) << c.error;
}

// Size 100 adds nothing to the exponent, so density 12 asks for 4096 vertices per side and density
// 0 for a single one, which cannot form a cell. The last case has a valid size and density, so
// only the absent shader can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HightMapMeshRefusedTest,
    ::testing::Values(
        RefusedCase{"SizeBelowOne", 0, 6, true,
                    "GPUHightMapMeshGenerator: an island size of 0 has no ground"},
        RefusedCase{"GridPast2048", 100, 12, true,
                    "GPUHightMapMeshGenerator: density 12 at size 100 gives a grid outside 2 .. "
                    "2048 vertices per side; nothing generated"},
        RefusedCase{"OneVertexPerSide", 100, 0, true,
                    "GPUHightMapMeshGenerator: density 0 at size 100 gives a grid outside 2 .. "
                    "2048 vertices per side; nothing generated"},
        RefusedCase{"NoShader", 100, 4, false,
                    "GPUHightMapMeshGenerator: no compute shader with the kernel CSHightMapMesh"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Skerrow::WorldGenerator
