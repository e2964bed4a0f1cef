#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to a cube map.
class RCubemap : public TAssetRef<UnloadableAsset<UnloadableKind::Cubemap>> {
  public:
    RCubemap() = default;
};

}  // namespace Skerrow
