#pragma once

#include "engine/render/Material.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to a material.
class RMaterial : public TAssetRef<tw::Material> {
  public:
    RMaterial() = default;
};

}  // namespace Skerrow
