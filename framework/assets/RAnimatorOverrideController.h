#pragma once

#include "framework/assets/TAssetRef.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

// A reference to an animation state machine with replaced clips.
class RAnimatorOverrideController
    : public TAssetRef<UnloadableAsset<UnloadableKind::AnimatorOverrideController>> {
  public:
    RAnimatorOverrideController() = default;
};

}  // namespace Skerrow
