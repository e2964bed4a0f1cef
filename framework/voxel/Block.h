#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "framework/voxel/BlockData.h"
#include "framework/voxel/BlockRT.h"
#include "framework/voxel/Vector3Int.h"

namespace Skerrow::Voxel {

class BlockGeneratorMesh;

// One cell of a chunk: its kind's data and the run-time object made from it.
class Block : public tw::Reflected {
  public:
    static constexpr int32_t EmptyId = 0;

    // Relative to the chunk's centre.
    Vector3Int Position;
    std::shared_ptr<BlockRT> RT;
    std::shared_ptr<BlockData> Data;

    int32_t BlockId() const { return Data ? Data->Id : EmptyId; }

    // A kind naming a run-time class replaces RT with a new one (the old one gets no
    // OnDestroy); anything else ends the current RT with OnDestroy.
    void SetData(std::shared_ptr<BlockData> rData);
    void Restore();
    void GeneratorMesh(BlockGeneratorMesh& rGeneratorMesh);
};

}  // namespace Skerrow::Voxel
