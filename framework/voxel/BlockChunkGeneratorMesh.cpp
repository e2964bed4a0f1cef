#include "framework/voxel/BlockChunkGeneratorMesh.h"

#include "framework/voxel/BlockChunk.h"

namespace Skerrow::Voxel {

BlockChunkGeneratorMesh::BlockChunkGeneratorMesh(BlockChunk& rChunk) : mChunk(&rChunk) {
    PreallocBuffer(rChunk.Size);
}

Block* BlockChunkGeneratorMesh::GetBlock(const Vector3Int& rPositon) const {
    const BlockChunk* chunk = mChunk.Get();
    if (chunk == nullptr)
        return nullptr;
    return chunk->GetBlock(chunk->PositionToIndex(rPositon));
}

}  // namespace Skerrow::Voxel
