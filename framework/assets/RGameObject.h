#pragma once

#include "engine/core/GameObject.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to a scene-object template.
class RGameObject : public TAssetRef<tw::GameObject> {
  public:
    RGameObject() = default;
};

}  // namespace Skerrow
