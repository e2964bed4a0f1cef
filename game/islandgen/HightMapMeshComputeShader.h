#pragma once

#include <cstdint>

#include "engine/render/ComputeShader.h"
#include "game/islandgen/HightMapMeshSetting.h"
#include "game/islandgen/Vertex.h"

namespace Skerrow::WorldGenerator {

// The compute shader of the island ground, 8 x 8 threads per group, one thread per vertex
// of a DensityPow2 x DensityPow2 grid written to "VertexResult" (40-byte vertices, vertex
// (c, r) at r x DensityPow2 + c). "CSHightMapMesh" reads the float texture "HightMap";
// "CSHightMapMeshV2" reads the buffer "HightMapBuffer" of HightMapSize x HightMapSize floats.
// Both read the floats "Size", "Radius", "RadiusOutsideHight", "HightMin" and "HightMax".
//
// Vertex (c, r) lies at x = (c / (n - 1) - 0.5) x Size, z = (r / (n - 1) - 0.5) x Size with
// uv (c, r) / (n - 1), so that the triangles of the mesh generator face up. Its height is
// the height map at uv (bilinear), clamped to [HightMin, HightMax], and beyond
// Radius x Size / 2 from the centre eased (smoothstep) to RadiusOutsideHight, reached at
// Size / 2 and kept past it.
class HightMapMeshComputeShader {
  public:
    static tw::ComputeShader* Create();
    static void CSHightMapMesh(const tw::ComputeKernelArgs& args, const tw::ComputeRows& rows);
    static void CSHightMapMeshV2(const tw::ComputeKernelArgs& args, const tw::ComputeRows& rows);
    // What "CSHightMapMesh" writes for the whole n x n grid, read from a height map of
    // side nMapSize held in plain memory (no engine objects: safe on any thread).
    static void FillVertices(const HightMapMeshSetting& rSetting, const float* pHeights,
                             int32_t nMapSize, int32_t nSize, int32_t n, Vertex* pOut);
};

}  // namespace Skerrow::WorldGenerator
