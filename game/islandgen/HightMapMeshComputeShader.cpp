/*
 * Computes the ground vertices on the CPU, in kernel form for a dispatch and as a direct call on
 * plain memory. The two kernels differ in where the heights come from: each checks its source and
 * wraps it in a sampling function for WriteVertices, which reads the remaining arguments and
 * checks the output buffer. FillVertices fills the same argument struct from a setting instead.
 * Both routes end in WriteRows, so they share one set of arithmetic for position, clamping and the
 * eased rim.
 */
#include "game/islandgen/HightMapMeshComputeShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "game/islandgen/Vertex.h"

namespace Skerrow::WorldGenerator {

namespace {
// The values that stay fixed over the whole grid. radius is still the fraction of half the size
// here; WriteRows turns it into a distance.
struct GridArgs {
    Vertex* vertices = nullptr;
    int32_t n = 0;
    float size = 0.0f;
    float lo = 0.0f;
    float hi = 0.0f;
    float outside = 0.0f;
    float radius = 0.0f;
};

// Needs n of at least 2, because n - 1 is the divisor of the row and column fractions. Different
// rows write different vertices, so disjoint row ranges do not touch each other's output.
template <class SampleFn>
void WriteRows(const GridArgs& g, int32_t rowBegin, int32_t rowEnd, int32_t height,
               int32_t gridWidth, SampleFn sample) {
    const int32_t n = g.n;
    Vertex* vertices = g.vertices;
    const float size = g.size;
    const float lo = g.lo;
    const float hi = g.hi;
    const float outside = g.outside;
    const float half = size * 0.5f;
    const float radius = g.radius * half;
    // Width of the eased rim. With size 400 and a Radius of 0.5, half is 200, radius 100 and band
    // 100; a vertex 150 from the centre gets t = 0.5 and s = 0.5, so its height lies midway
    // between the map and outside.
    const float band = half - radius;
    const float last = static_cast<float>(n - 1);
    // A dispatch in groups of 8 can be wider than the grid. Without this cap a column past n would
    // be written into the next row; rows past n are skipped below for the same reason.
    const int32_t width = std::min(gridWidth, n);
    for (int32_t r = rowBegin; r < rowEnd && r < height; ++r) {
        if (r >= n)
            continue;
        const float fr = static_cast<float>(r) / last;
        const float z = (fr - 0.5f) * size;
        for (int32_t c = 0; c < width; ++c) {
            const float fc = static_cast<float>(c) / last;
            const float x = (fc - 0.5f) * size;
            float h = tw::Mathf::Clamp(sample(fc, fr), lo, hi);
            const float d = std::sqrt(x * x + z * z);
            if (d > radius) {
                // A Radius of 1 or more leaves no band to divide by, so a vertex beyond it takes
                // the outside height at once.
                const float t = band > 0.0f ? tw::Mathf::Clamp01((d - radius) / band) : 1.0f;
                const float s = t * t * (3.0f - 2.0f * t);
                h = h + (outside - h) * s;
            }
            // The row is widened before the multiplication, which keeps the index out of 32-bit
            // arithmetic.
            Vertex& v = vertices[static_cast<size_t>(r) * n + c];
            v.Position = {x, h, z, 1.0f};
            v.Normal = {0.0f, 1.0f, 0.0f, 0.0f};
            v.UV = {fc, fr};
        }
    }
}

template <class SampleFn>
void WriteVertices(const tw::ComputeKernelArgs& args, const tw::ComputeRows& rows,
                   SampleFn sample) {
    tw::ComputeBuffer* out = args.GetBuffer("VertexResult");
    GridArgs g;
    g.vertices = out ? out->Elements<Vertex>() : nullptr;
    g.n = args.GetInt("DensityPow2");
    // The product is taken in 64 bits: a side of 65536 would give 2^32, which a 32-bit product
    // cannot hold, and the comparison with the buffer would mean nothing.
    if (g.vertices == nullptr || g.n < 2 || static_cast<int64_t>(g.n) * g.n > out->Count())
        return;
    g.size = args.GetFloat("Size");
    g.lo = args.GetFloat("HightMin");
    g.hi = args.GetFloat("HightMax");
    g.outside = args.GetFloat("RadiusOutsideHight");
    g.radius = args.GetFloat("Radius");
    WriteRows(g, rows.Begin, rows.End, rows.Height, rows.Width, sample);
}
}  // namespace

void HightMapMeshComputeShader::FillVertices(const HightMapMeshSetting& rSetting,
                                             const float* pHeights, int32_t nMapSize, int32_t nSize,
                                             int32_t n, Vertex* pOut) {
    // The array lengths cannot be tested here: the caller must supply nMapSize x nMapSize heights
    // and room for n x n vertices.
    if (pOut == nullptr || pHeights == nullptr || n < 2 || nMapSize < 1)
        return;
    GridArgs g;
    g.vertices = pOut;
    g.n = n;
    g.size = static_cast<float>(nSize);
    g.lo = rSetting.HightMin;
    g.hi = rSetting.HightMax;
    g.outside = rSetting.RadiusOutsideHight;
    g.radius = rSetting.Radius;
    WriteRows(g, 0, n, n, n, [pHeights, nMapSize](float u, float v) {
        return tw::ComputeKernelArgs::SampleGrid(pHeights, nMapSize, nMapSize, u, v);
    });
}

tw::ComputeShader* HightMapMeshComputeShader::Create() {
    tw::ComputeShader* shader = tw::ComputeShader::Create("HightMapMesh");
    // The first list names the buffers the kernel fetches, the second its textures; the names must
    // match those used in the kernel bodies.
    shader->AddKernel("CSHightMapMesh", 8, 8, 1, &HightMapMeshComputeShader::CSHightMapMesh,
                      {"VertexResult"}, {"HightMap"});
    shader->AddKernel("CSHightMapMeshV2", 8, 8, 1, &HightMapMeshComputeShader::CSHightMapMeshV2,
                      {"VertexResult", "HightMapBuffer"});
    return shader;
}

void HightMapMeshComputeShader::CSHightMapMesh(const tw::ComputeKernelArgs& args,
                                               const tw::ComputeRows& rows) {
    const tw::Texture2D* map = args.GetTexture("HightMap");
    if (map == nullptr)
        return;
    WriteVertices(args, rows, [map](float u, float v) {
        return tw::ComputeKernelArgs::SampleLevel0(*map, u, v);
    });
}

void HightMapMeshComputeShader::CSHightMapMeshV2(const tw::ComputeKernelArgs& args,
                                                 const tw::ComputeRows& rows) {
    tw::ComputeBuffer* buffer = args.GetBuffer("HightMapBuffer");
    const int32_t size = args.GetInt("HightMapSize");
    const float* heights = buffer ? buffer->Elements<float>() : nullptr;
    // SampleGrid gets a bare pointer, so the buffer must be shown to hold the whole square map
    // before sampling starts.
    if (heights == nullptr || size < 1 || static_cast<int64_t>(size) * size > buffer->Count())
        return;
    WriteVertices(args, rows, [heights, size](float u, float v) {
        return tw::ComputeKernelArgs::SampleGrid(heights, size, size, u, v);
    });
}

}  // namespace Skerrow::WorldGenerator
