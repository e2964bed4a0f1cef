#pragma once

#include "engine/render/Texture2D.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to a 2D texture.
class RTexture2D : public TAssetRef<tw::Texture2D> {
  public:
    RTexture2D() = default;
};

}  // namespace Skerrow
