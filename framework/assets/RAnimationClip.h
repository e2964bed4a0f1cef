#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to an animation clip.
class RAnimationClip : public TAssetRef<UnloadableAsset<UnloadableKind::AnimationClip>> {
  public:
    RAnimationClip() = default;
};

}  // namespace Skerrow
