#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "game/islandgen/HightMapGenerator.h"
#include "game/islandgen/HightMapMeshSetting.h"

namespace Skerrow::WorldGenerator {

// Builds the island's ground mesh from a height map.
class HightMapMeshGenerator {
  public:
    // Grids with more vertices per side are refused (the mesh would not fit in memory).
    static constexpr int32_t MaxDensityPow2 = 2048;

    virtual ~HightMapMeshGenerator() = default;

    // The last generated mesh.
    const tw::Ref<tw::Mesh>& Data() const { return mData; }

    // Afterwards Data is a new mesh (or unchanged, with an error, for a size below 1 or a
    // grid outside 2 .. MaxDensityPow2 vertices per side).
    virtual void DoGenerator(const HightMapMeshSetting& rHMMeshSetting,
                             HightMapGenerator& rHightMap, int32_t nSize, int32_t nDesity) = 0;

    // 2 ^ (nDesity + nSize div 400); 0 when the exponent is negative or past 31.
    static int64_t DensityPow2(int32_t nSize, int32_t nDesity);

  protected:
    // The grid side, or 0 after logging why there is none.
    static int32_t CheckedDensityPow2(int32_t nSize, int32_t nDesity, const char* who);

    tw::Ref<tw::Mesh> mData;
};

}  // namespace Skerrow::WorldGenerator
