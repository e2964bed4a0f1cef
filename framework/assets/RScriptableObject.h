#pragma once

#include "engine/resources/DataAsset.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to a data asset.
class RScriptableObject : public TAssetRef<tw::DataAsset> {
  public:
    RScriptableObject() = default;
};

}  // namespace Skerrow
