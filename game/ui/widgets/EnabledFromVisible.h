#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/IVisibilityReceiver.h"

namespace Skerrow {

// Runs the listed behaviours only while the renderer of its object is seen by a camera.
class EnabledFromVisible : public tw::Behaviour, public tw::IVisibilityReceiver {
  public:
    // Whether they run before the first notice.
    bool Default = false;
    std::vector<tw::Ref<tw::Behaviour>> EnabledFormVisible;

    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void SetEnabled(bool bEnabled);
};

}  // namespace Skerrow
