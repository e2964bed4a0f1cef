#pragma once

#include "engine/core/Component.h"

namespace tw {

// A component with an enabled flag: the base of the game's own components. Disabling
// one stops its updates (and runs OnDisable) but not its routines.
class Behaviour : public Component {
  public:
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsEnabledSelf() const override { return mEnabled; }

  private:
    friend class InstantiateWork;
    bool mEnabled = true;
};

}  // namespace tw
