#pragma once

#include "engine/core/Behaviour.h"

namespace Game::Tidewend {

// Developer keys, only while the debugger is allowed: F5 switches between steering the ship
// and walking, F6 switches whether the player may be controlled at all.
class GlobalDebugKey : public tw::Behaviour {
  public:
    void Update() override;
    void OnSwitchController();
    void OnSwitchAllowController();
};

}  // namespace Game::Tidewend
