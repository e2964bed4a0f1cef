#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to an audio mixer.
class RAudioMixer : public TAssetRef<UnloadableAsset<UnloadableKind::AudioMixer>> {
  public:
    RAudioMixer() = default;
};

}  // namespace Skerrow
