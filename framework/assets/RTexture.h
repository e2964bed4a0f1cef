#pragma once

#include "engine/render/Texture2D.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to a texture of any kind (the engine's only kind is the 2D texture).
class RTexture : public TAssetRef<tw::Texture2D> {
  public:
    RTexture() = default;
};

}  // namespace Skerrow
