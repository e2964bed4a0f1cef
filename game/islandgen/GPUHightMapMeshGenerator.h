#pragma once

#include <vector>

#include "engine/render/ComputeShader.h"
#include "engine/render/Texture2D.h"
#include "game/islandgen/HightMapMeshGenerator.h"
#include "game/islandgen/Vertex.h"

namespace Skerrow::WorldGenerator {

// The ground mesh from the kernel "CSHightMapMesh", which reads the height map's texture.
class GPUHightMapMeshGenerator : public HightMapMeshGenerator {
  public:
    void DoGenerator(const HightMapMeshSetting& rHMMeshSetting, HightMapGenerator& rHightMap,
                     int32_t nSize, int32_t nDesity) override;

    // The island assigns its own before every use.
    tw::Ref<tw::ComputeShader> CSHightMapMesh;

    const std::vector<Vertex>& VertexResult() const { return mVertexResult; }

    // The mesh of an n x n grid of vertices (vertex (c, r) at r x n + c); shared with the
    // buffer-reading form.
    static tw::Mesh* BuildMesh(const std::vector<Vertex>& rVertexData, int32_t n);

  protected:
    // The filled array, or null when the kernel is missing or the dispatch fails (error
    // logged).
    std::vector<Vertex>* GeneratorVertex(const HightMapMeshSetting& rHMMeshSetting,
                                         tw::Texture2D* rHightMap, int32_t nSize,
                                         int32_t nDensityPow2);
    // The kept array when its length matches, else a new zeroed one that replaces it.
    std::vector<Vertex>& GetVertex(int32_t nBufferSize);
    void UpdateMesh(const std::vector<Vertex>& rVertexData, int32_t nDensityPow2);

  private:
    std::vector<Vertex> mVertexResult;
};

}  // namespace Skerrow::WorldGenerator
