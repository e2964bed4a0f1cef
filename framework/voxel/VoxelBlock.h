#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/voxel/BlockData.h"

namespace Skerrow::Voxel {

// One row of a voxel setting: a kind's id, the full name of its data class and its data.
struct VoxelBlock {
    int32_t Id = 0;
    std::string TypeName;
    std::shared_ptr<BlockData> Data;
};

}  // namespace Skerrow::Voxel
