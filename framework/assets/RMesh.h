#pragma once

#include "engine/render/Mesh.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to a mesh.
class RMesh : public TAssetRef<tw::Mesh> {
  public:
    RMesh() = default;
};

}  // namespace Skerrow
