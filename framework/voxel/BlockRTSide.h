#pragma once

#include "framework/voxel/BlockRT.h"

namespace Skerrow::Voxel {

// Adds the faces whose neighbours are empty, with the top-and-bottom and side sprites.
class BlockRTSide : public BlockRT {
  public:
    void GeneratorMesh(BlockGeneratorMesh& rGeneratorMesh, const BlockData* rData) override;
};

}  // namespace Skerrow::Voxel
