#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to an animation avatar mask.
class RAvatarMask : public TAssetRef<UnloadableAsset<UnloadableKind::AvatarMask>> {
  public:
    RAvatarMask() = default;
};

}  // namespace Skerrow
