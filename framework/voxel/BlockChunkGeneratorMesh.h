#pragma once

#include "engine/core/Object.h"
#include "framework/voxel/BlockGeneratorMesh.h"

namespace Skerrow::Voxel {

class BlockChunk;

// Meshes one chunk: neighbours come from the chunk's map; outside it, or once the chunk
// is gone, there are none.
class BlockChunkGeneratorMesh : public BlockGeneratorMesh {
  public:
    BlockChunkGeneratorMesh() = default;
    // Buffers for the chunk's size.
    explicit BlockChunkGeneratorMesh(BlockChunk& rChunk);

    Block* GetBlock(const Vector3Int& rPositon) const override;

  protected:
    // Takes the chunk's ids once per pass (blocks changed during a pass are seen by the next),
    // unless a subclass may answer lookups its own way.
    void BeginPass() override;

    tw::Ref<BlockChunk> mChunk;
};

}  // namespace Skerrow::Voxel
