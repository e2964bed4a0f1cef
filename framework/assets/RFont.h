#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to a font asset (the engine's fonts are not assets).
class RFont : public TAssetRef<UnloadableAsset<UnloadableKind::Font>> {
  public:
    RFont() = default;
};

}  // namespace Skerrow
