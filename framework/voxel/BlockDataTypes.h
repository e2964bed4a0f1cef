#pragma once

#include "framework/core/TypeSearchDefault.h"
#include "framework/voxel/BlockData.h"

namespace Skerrow::Voxel {

// The block-kind data classes, for the editor's drop-downs.
class BlockDataTypes : public Skerrow::TypeSearchDefault<BlockData> {};

}  // namespace Skerrow::Voxel
