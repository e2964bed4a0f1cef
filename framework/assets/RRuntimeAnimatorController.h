#pragma once

#include "engine/anim/AnimatorController.h"
#include "framework/assets/TAssetRef.h"

namespace Skerrow {

// A reference to an animation state machine.
class RRuntimeAnimatorController : public TAssetRef<tw::AnimatorController> {
  public:
    RRuntimeAnimatorController() = default;
};

}  // namespace Skerrow
