#pragma once

#include "engine/resources/DataAsset.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to a text or binary data asset.
class RTextAsset : public TAssetRef<tw::TextAsset> {
  public:
    RTextAsset() = default;
};

}  // namespace Skerrow
