#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "framework/voxel/BlockData.h"

namespace Skerrow::Voxel {

// One sprite on top and bottom, another on the four sides.
class BlockSideData : public BlockData {
  public:
    tw::Ref<tw::Sprite> TopBottom;
    tw::Ref<tw::Sprite> Side;
};

}  // namespace Skerrow::Voxel
