#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to a lens flare.
class RFlare : public TAssetRef<UnloadableAsset<UnloadableKind::Flare>> {
  public:
    RFlare() = default;
};

}  // namespace Skerrow
