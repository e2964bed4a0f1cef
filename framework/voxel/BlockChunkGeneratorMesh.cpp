#include "framework/voxel/BlockChunkGeneratorMesh.h"

#include <typeinfo>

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

void BlockChunkGeneratorMesh::BeginPass() {
    const BlockChunk* chunk = mChunk.Get();
    // A subclass may override Current or GetBlock, so only this exact class reads the grid.
    if (chunk == nullptr || typeid(*this) != typeid(BlockChunkGeneratorMesh))
        return;
    const int32_t size = chunk->Size;
    const size_t side = size > 0 ? static_cast<size_t>(size) : 0;
    const size_t count = side * side * side;
    // A map that does not fill the cube leaves every lookup to GetBlock.
    if (count == 0 || chunk->Maps.size() != count)
        return;
    std::vector<int32_t>& ids = UseIdGrid(tw::Ref<tw::Object>(mChunk), size);
    for (size_t i = 0; i < ids.size(); ++i) {
        const Block* block = chunk->Maps[i].get();
        ids[i] = block != nullptr ? block->BlockId() : Block::EmptyId;
    }
}

}  // namespace Skerrow::Voxel
