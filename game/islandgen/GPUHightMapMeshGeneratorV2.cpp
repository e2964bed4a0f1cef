/*
 * Builds the ground mesh from heights handed to the kernel as a plain buffer, so no texture is
 * created or uploaded on this path. The vertices are read back into an array kept between runs,
 * then turned into a mesh by the texture form's BuildMesh, so both forms share one vertex layout
 * and triangle order. A refused or failed run leaves mData unchanged.
 */
#include "game/islandgen/GPUHightMapMeshGeneratorV2.h"

#include "engine/core/Log.h"
#include "engine/render/ComputeBuffer.h"
#include "game/islandgen/GPUHightMapMeshGenerator.h"

namespace Skerrow::WorldGenerator {

void GPUHightMapMeshGeneratorV2::DoGenerator(const HightMapMeshSetting& rHMMeshSetting,
                                             HightMapGenerator& rHightMap, int32_t nSize,
                                             int32_t nDesity) {
    const int32_t n = CheckedDensityPow2(nSize, nDesity, "GPUHightMapMeshGeneratorV2");
    if (n == 0)
        return;
    // This path reads Data() directly and so never meets the texture refresh, which would
    // otherwise report an empty map.
    if (rHightMap.Size() < 1) {
        tw::Log::Error("GPUHightMapMeshGeneratorV2: the height map is empty");
        return;
    }
    if (std::vector<Vertex>* vertices = GeneratorVertex(rHMMeshSetting, rHightMap, nSize, n))
        UpdateMesh(*vertices, n);
}

std::vector<Vertex>& GPUHightMapMeshGeneratorV2::GetVertex(int32_t nBufferSize) {
    // Only a change of length allocates: n = 33 needs 1089 vertices, and another run at 33 reuses
    // them with their old contents.
    if (mVertexResult.size() != static_cast<size_t>(nBufferSize))
        mVertexResult = std::vector<Vertex>(static_cast<size_t>(nBufferSize));
    return mVertexResult;
}

std::vector<Vertex>* GPUHightMapMeshGeneratorV2::GeneratorVertex(
    const HightMapMeshSetting& rHMMeshSetting, const HightMapGenerator& rHightMap, int32_t nSize,
    int32_t nDensityPow2) {
    tw::ComputeShader* shader = CSHightMapMesh.Get();
    if (shader == nullptr || !shader->HasKernel("CSHightMapMeshV2")) {
        tw::Log::Error(
            "GPUHightMapMeshGeneratorV2: no compute shader with the kernel CSHightMapMeshV2");
        return nullptr;
    }
    const int kernel = shader->FindKernel("CSHightMapMeshV2");
    int tx = 0, ty = 0, tz = 0;
    shader->GetKernelThreadGroupSizes(kernel, tx, ty, tz);
    shader->SetInt("DensityPow2", nDensityPow2);
    shader->SetFloat("Size", static_cast<float>(nSize));
    shader->SetFloat("Radius", rHMMeshSetting.Radius);
    shader->SetFloat("RadiusOutsideHight", rHMMeshSetting.RadiusOutsideHight);
    shader->SetFloat("HightMin", rHMMeshSetting.HightMin);
    shader->SetFloat("HightMax", rHMMeshSetting.HightMax);
    // A flat buffer carries no row length, so the side goes along with it: with a side of 257,
    // column 3 of row 2 is element 2 x 257 + 3 = 517.
    shader->SetInt("HightMapSize", rHightMap.Size());
    shader->SetFloats("HightMapArray", rHightMap.Data());
    std::vector<Vertex>& vertices = GetVertex(nDensityPow2 * nDensityPow2);
    tw::ComputeBuffer buffer(nDensityPow2 * nDensityPow2, static_cast<int>(sizeof(Vertex)));
    buffer.SetData(vertices);
    tw::ComputeBuffer heights(rHightMap.Size() * rHightMap.Size(), 4);
    heights.SetData(rHightMap.Data());
    shader->SetBuffer(kernel, "VertexResult", &buffer);
    shader->SetBuffer(kernel, "HightMapBuffer", &heights);
    // Rounded up so the last partial group still runs: n = 33 with 8 threads a side gives 40 / 8 =
    // 5 groups.
    const bool ran =
        shader->Dispatch(kernel, (nDensityPow2 + tx - 1) / tx, (nDensityPow2 + ty - 1) / ty, 1);
    if (ran)
        buffer.GetData(vertices);
    // Both buffers are local, so both bindings are cleared before the release, even when the
    // dispatch failed.
    shader->SetBuffer(kernel, "VertexResult", nullptr);
    shader->SetBuffer(kernel, "HightMapBuffer", nullptr);
    buffer.Release();
    heights.Release();
    return ran ? &vertices : nullptr;
}

void GPUHightMapMeshGeneratorV2::UpdateMesh(const std::vector<Vertex>& rVertexData,
                                            int32_t nDensityPow2) {
    if (tw::Mesh* mesh = GPUHightMapMeshGenerator::BuildMesh(rVertexData, nDensityPow2))
        mData = mesh;
}

}  // namespace Skerrow::WorldGenerator
