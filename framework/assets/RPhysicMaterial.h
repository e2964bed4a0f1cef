#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to a 3D physics material.
class RPhysicMaterial : public TAssetRef<UnloadableAsset<UnloadableKind::PhysicMaterial>> {
  public:
    RPhysicMaterial() = default;
};

}  // namespace Skerrow
