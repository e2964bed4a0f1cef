#pragma once

#include "framework/voxel/BlockRT.h"

namespace Skerrow::Voxel {

// Adds the faces whose neighbours are empty, each with its own sprite.
class BlockRTCustom : public BlockRT {
  public:
    void GeneratorMesh(BlockGeneratorMesh& rGeneratorMesh, const BlockData* rData) override;
};

}  // namespace Skerrow::Voxel
