#pragma once

#include "engine/audio/AudioClip.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to an audio clip.
class RAudioClip : public TAssetRef<tw::AudioClip> {
  public:
    RAudioClip() = default;
};

}  // namespace Skerrow
