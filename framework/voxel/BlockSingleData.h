#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "framework/voxel/BlockData.h"

namespace Skerrow::Voxel {

// One sprite on every face.
class BlockSingleData : public BlockData {
  public:
    tw::Ref<tw::Sprite> All;
};

}  // namespace Skerrow::Voxel
