#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to a 2D physics material.
class RPhysicsMaterial2D : public TAssetRef<UnloadableAsset<UnloadableKind::PhysicsMaterial2D>> {
  public:
    RPhysicsMaterial2D() = default;
};

}  // namespace Skerrow
