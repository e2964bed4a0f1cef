/*
 * Builds the ground mesh in two stages: a compute kernel turns the height map's texture into an n
 * x n grid of vertices, and the processor turns that grid into an indexed mesh. DoGenerator
 * settles n, fetches the texture, which uploads any pending heights, and passes the result of
 * GeneratorVertex to UpdateMesh. A stage that fails ends the run and leaves mData as it was. The
 * vertex array is kept between runs and reused while the grid size stays the same.
 */
#include "game/islandgen/GPUHightMapMeshGenerator.h"

#include "engine/core/Log.h"
#include "engine/render/ComputeBuffer.h"

namespace Skerrow::WorldGenerator {

void GPUHightMapMeshGenerator::DoGenerator(const HightMapMeshSetting& rHMMeshSetting,
                                           HightMapGenerator& rHightMap, int32_t nSize,
                                           int32_t nDesity) {
    const int32_t n = CheckedDensityPow2(nSize, nDesity, "GPUHightMapMeshGenerator");
    if (n == 0)
        return;
    tw::Texture2D* texture = rHightMap.HightMapTexture();
    if (texture == nullptr)
        return;
    if (std::vector<Vertex>* vertices = GeneratorVertex(rHMMeshSetting, texture, nSize, n))
        UpdateMesh(*vertices, n);
}

std::vector<Vertex>& GPUHightMapMeshGenerator::GetVertex(int32_t nBufferSize) {
    if (mVertexResult.size() != static_cast<size_t>(nBufferSize))
        mVertexResult = std::vector<Vertex>(static_cast<size_t>(nBufferSize));
    return mVertexResult;
}

std::vector<Vertex>* GPUHightMapMeshGenerator::GeneratorVertex(
    const HightMapMeshSetting& rHMMeshSetting, tw::Texture2D* rHightMap, int32_t nSize,
    int32_t nDensityPow2) {
    tw::ComputeShader* shader = CSHightMapMesh.Get();
    if (shader == nullptr || !shader->HasKernel("CSHightMapMesh")) {
        tw::Log::Error(
            "GPUHightMapMeshGenerator: no compute shader with the kernel CSHightMapMesh");
        return nullptr;
    }
    const int kernel = shader->FindKernel("CSHightMapMesh");
    int tx = 0, ty = 0, tz = 0;
    // The group size is asked of the kernel, so the dispatch below follows its declaration: with 8
    // threads a side, n = 65 gives 72 / 8 = 9 groups.
    shader->GetKernelThreadGroupSizes(kernel, tx, ty, tz);
    shader->SetInt("DensityPow2", nDensityPow2);
    shader->SetFloat("Size", static_cast<float>(nSize));
    shader->SetFloat("Radius", rHMMeshSetting.Radius);
    shader->SetFloat("RadiusOutsideHight", rHMMeshSetting.RadiusOutsideHight);
    shader->SetFloat("HightMin", rHMMeshSetting.HightMin);
    shader->SetFloat("HightMax", rHMMeshSetting.HightMax);
    std::vector<Vertex>& vertices = GetVertex(nDensityPow2 * nDensityPow2);
    tw::ComputeBuffer buffer(nDensityPow2 * nDensityPow2, static_cast<int>(sizeof(Vertex)));
    buffer.SetData(vertices);
    shader->SetTexture(kernel, "HightMap", rHightMap);
    shader->SetBuffer(kernel, "VertexResult", &buffer);
    // Rounded up: the kernel skips threads past the grid.
    const bool ran =
        shader->Dispatch(kernel, (nDensityPow2 + tx - 1) / tx, (nDensityPow2 + ty - 1) / ty, 1);
    // After a failed dispatch the array keeps what it held before, or zeroes if the grid size has
    // just changed; the null result tells the caller not to use it.
    if (ran)
        buffer.GetData(vertices);
    // The buffer is local to this call, so the binding is cleared whether or not the kernel ran.
    shader->SetBuffer(kernel, "VertexResult", nullptr);
    buffer.Release();
    // Points at the member array, not a copy: the next run overwrites it.
    return ran ? &vertices : nullptr;
}

tw::Mesh* GPUHightMapMeshGenerator::BuildMesh(const std::vector<Vertex>& rVertexData, int32_t n) {
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>(n);
    // One quad needs two vertices a side. The n < 2 test also stops a negative n, for which the
    // product above means nothing. Vertices past n x n are ignored.
    if (n < 2 || rVertexData.size() < count) {
        tw::Log::Error("GPUHightMapMeshGenerator: too few vertices for the grid");
        return nullptr;
    }
    tw::Mesh* mesh = tw::Mesh::Create("HightMapMesh");
    std::vector<tw::Vector3> positions(count);
    std::vector<tw::Vector3> normals(count);
    std::vector<tw::Vector2> uvs(count);
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = rVertexData[i];
        positions[i] = {v.Position.x, v.Position.y, v.Position.z};
        normals[i] = {v.Normal.x, v.Normal.y, v.Normal.z};
        uvs[i] = v.UV;
    }
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(0, std::move(uvs));
    const uint32_t un = static_cast<uint32_t>(n);
    const size_t quads = static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1);
    std::vector<uint32_t> indices;
    indices.reserve(quads * 6);
    for (uint32_t r = 0; r + 1 < un; ++r) {
        for (uint32_t c = 0; c + 1 < un; ++c) {
            const uint32_t v = r * un + c;
            // Both triangles wind the same way and share the edge from v to v + un + 1. With n = 3
            // the first quad has v = 0 and gives 0, 3, 4 and 4, 1, 0.
            indices.insert(indices.end(), {v, v + un, v + un + 1, v + un + 1, v + 1, v});
        }
    }
    // The choice goes by the number of indices, which is stricter than their values need: n = 105
    // has 64896 indices and stays at 16 bits, n = 106 has 66150 and takes 32.
    mesh->SetIndexFormat(indices.size() >= 65536 ? tw::IndexFormat::UInt32
                                                 : tw::IndexFormat::UInt16);
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void GPUHightMapMeshGenerator::UpdateMesh(const std::vector<Vertex>& rVertexData,
                                          int32_t nDensityPow2) {
    if (tw::Mesh* mesh = BuildMesh(rVertexData, nDensityPow2))
        mData = mesh;
}

}  // namespace Skerrow::WorldGenerator
