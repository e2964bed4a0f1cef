#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to a shader variant collection.
class RShaderVariantCollection
    : public TAssetRef<UnloadableAsset<UnloadableKind::ShaderVariantCollection>> {
  public:
    RShaderVariantCollection() = default;
};

}  // namespace Skerrow
