#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to a shader.
class RShader : public TAssetRef<UnloadableAsset<UnloadableKind::Shader>> {
  public:
    RShader() = default;
};

}  // namespace Skerrow
