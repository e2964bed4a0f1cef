#pragma once

#include "engine/ui/Sprite.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to a sprite.
class RSprite : public TAssetRef<tw::Sprite> {
  public:
    RSprite() = default;
};

}  // namespace Skerrow
