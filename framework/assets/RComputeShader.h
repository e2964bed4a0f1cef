#pragma once

#include "engine/render/ComputeShader.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to a compute shader.
class RComputeShader : public TAssetRef<tw::ComputeShader> {
  public:
    RComputeShader() = default;
};

}  // namespace Skerrow
