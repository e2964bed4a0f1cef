/*
 * Meshes a block that shows the same sprite all round, leaving out faces against non-empty
 * neighbours. The generator's current block must be this one.
 */
#include "framework/voxel/BlockRTSingle.h"

#include "framework/voxel/BlockGeneratorMesh.h"
#include "framework/voxel/BlockSingleData.h"

namespace Skerrow::Voxel {

void BlockRTSingle::GeneratorMesh(BlockGeneratorMesh& rGeneratorMesh, const BlockData* rData) {
    const BlockSingleData* data = BlockData::As<BlockSingleData>(rData);
    if (data == nullptr)
        return;
    const tw::Sprite* all = data->All.Get();
    BlockGeneratorMesh& g = rGeneratorMesh;
    // With only the space above empty, the block adds one quad: four vertices and six indices.
    if (g.IsTopEmpty())
        g.AddFace(EBlockFace::Top, all);
    if (g.IsBottomEmpty())
        g.AddFace(EBlockFace::Bottom, all);
    if (g.IsFrontEmpty())
        g.AddFace(EBlockFace::Front, all);
    if (g.IsBackEmpty())
        g.AddFace(EBlockFace::Back, all);
    if (g.IsLeftEmpty())
        g.AddFace(EBlockFace::Left, all);
    if (g.IsRightEmpty())
        g.AddFace(EBlockFace::Right, all);
}

}  // namespace Skerrow::Voxel
