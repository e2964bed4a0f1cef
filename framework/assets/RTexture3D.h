#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to a 3D texture.
class RTexture3D : public TAssetRef<UnloadableAsset<UnloadableKind::Texture3D>> {
  public:
    RTexture3D() = default;
};

}  // namespace Skerrow
