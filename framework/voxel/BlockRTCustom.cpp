/*
 * Meshes a block with six sprites of its own, one quad for each side that borders an empty
 * neighbour. Both the neighbour tests and AddFace work from the generator's current block, so
 * BeginBlock must have set it first.
 */
#include "framework/voxel/BlockRTCustom.h"

#include "framework/voxel/BlockCustomData.h"
#include "framework/voxel/BlockGeneratorMesh.h"

namespace Skerrow::Voxel {

void BlockRTCustom::GeneratorMesh(BlockGeneratorMesh& rGeneratorMesh, const BlockData* rData) {
    const BlockCustomData* data = BlockData::As<BlockCustomData>(rData);
    // A failed cast leaves the block without faces.
    if (data == nullptr)
        return;
    BlockGeneratorMesh& g = rGeneratorMesh;
    if (g.IsTopEmpty())
        g.AddFace(EBlockFace::Top, data->Top.Get());
    if (g.IsBottomEmpty())
        g.AddFace(EBlockFace::Bottom, data->Bottom.Get());
    if (g.IsFrontEmpty())
        g.AddFace(EBlockFace::Front, data->Front.Get());
    if (g.IsBackEmpty())
        g.AddFace(EBlockFace::Back, data->Back.Get());
    if (g.IsLeftEmpty())
        g.AddFace(EBlockFace::Left, data->Left.Get());
    if (g.IsRightEmpty())
        g.AddFace(EBlockFace::Right, data->Right.Get());
}

}  // namespace Skerrow::Voxel
