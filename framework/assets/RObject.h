#pragma once

#include "engine/core/Object.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to any engine object.
class RObject : public TAssetRef<tw::Object> {
  public:
    RObject() = default;
};

}  // namespace Skerrow
