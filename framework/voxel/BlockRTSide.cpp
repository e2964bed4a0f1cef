/*
 * Meshes a block that wears one sprite on its two ends and another on its four sides, skipping
 * faces that touch a non-empty neighbour. Expects BeginBlock to have been called for this block.
 */
#include "framework/voxel/BlockRTSide.h"

#include "framework/voxel/BlockGeneratorMesh.h"
#include "framework/voxel/BlockSideData.h"

namespace Skerrow::Voxel {

void BlockRTSide::GeneratorMesh(BlockGeneratorMesh& rGeneratorMesh, const BlockData* rData) {
    const BlockSideData* data = BlockData::As<BlockSideData>(rData);
    if (data == nullptr)
        return;
    // Borrowed pointers; the data's references must hold the sprites while faces are added.
    const tw::Sprite* ends = data->TopBottom.Get();
    const tw::Sprite* side = data->Side.Get();
    BlockGeneratorMesh& g = rGeneratorMesh;
    if (g.IsTopEmpty())
        g.AddFace(EBlockFace::Top, ends);
    if (g.IsBottomEmpty())
        g.AddFace(EBlockFace::Bottom, ends);
    if (g.IsFrontEmpty())
        g.AddFace(EBlockFace::Front, side);
    if (g.IsBackEmpty())
        g.AddFace(EBlockFace::Back, side);
    if (g.IsLeftEmpty())
        g.AddFace(EBlockFace::Left, side);
    if (g.IsRightEmpty())
        g.AddFace(EBlockFace::Right, side);
}

}  // namespace Skerrow::Voxel
