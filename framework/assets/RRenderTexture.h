#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to a render target texture.
class RRenderTexture : public TAssetRef<UnloadableAsset<UnloadableKind::RenderTexture>> {
  public:
    RRenderTexture() = default;
};

}  // namespace Skerrow
