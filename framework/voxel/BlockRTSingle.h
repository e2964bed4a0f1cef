#pragma once

#include "framework/voxel/BlockRT.h"

namespace Skerrow::Voxel {

// Adds the faces whose neighbours are empty, with its one sprite.
class BlockRTSingle : public BlockRT {
  public:
    void GeneratorMesh(BlockGeneratorMesh& rGeneratorMesh, const BlockData* rData) override;
};

}  // namespace Skerrow::Voxel
