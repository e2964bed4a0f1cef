#pragma once

#include <vector>

#include "engine/render/ComputeShader.h"
#include "game/islandgen/HightMapMeshGenerator.h"
#include "game/islandgen/Vertex.h"

namespace Skerrow::WorldGenerator {

// The ground mesh from the kernel "CSHightMapMeshV2", which reads the heights from a buffer
// instead of the texture; the same vertices as the texture form.
class GPUHightMapMeshGeneratorV2 : public HightMapMeshGenerator {
  public:
    void DoGenerator(const HightMapMeshSetting& rHMMeshSetting, HightMapGenerator& rHightMap,
                     int32_t nSize, int32_t nDesity) override;

    tw::Ref<tw::ComputeShader> CSHightMapMesh;

    const std::vector<Vertex>& VertexResult() const { return mVertexResult; }

  protected:
    std::vector<Vertex>* GeneratorVertex(const HightMapMeshSetting& rHMMeshSetting,
                                         const HightMapGenerator& rHightMap, int32_t nSize,
                                         int32_t nDensityPow2);
    std::vector<Vertex>& GetVertex(int32_t nBufferSize);
    void UpdateMesh(const std::vector<Vertex>& rVertexData, int32_t nDensityPow2);

  private:
    std::vector<Vertex> mVertexResult;
};

}  // namespace Skerrow::WorldGenerator
