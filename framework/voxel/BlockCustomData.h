#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "framework/voxel/BlockData.h"

namespace Skerrow::Voxel {

// A sprite of its own for each face.
class BlockCustomData : public BlockData {
  public:
    tw::Ref<tw::Sprite> Top;
    tw::Ref<tw::Sprite> Bottom;
    tw::Ref<tw::Sprite> Front;
    tw::Ref<tw::Sprite> Back;
    tw::Ref<tw::Sprite> Left;
    tw::Ref<tw::Sprite> Right;
};

}  // namespace Skerrow::Voxel
