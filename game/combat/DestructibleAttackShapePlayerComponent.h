#pragma once

#include "game/combat/DestructibleAttackShapeComponent.h"

namespace Game::Tidewend {

class DataItemTool;

// The player's swing: it may hurt only what the held tool is allowed to, says so when it
// may not, shows the tool's hit effect and reports every hit to the interface.
class DestructibleAttackShapePlayerComponent : public DestructibleAttackShapeComponent {
  public:
    // Where the hit effect shows: the attacker's position, this far along the main
    // camera's view, then lifted.
    static constexpr float kHitEffectForward = 2.0f;
    static constexpr float kHitEffectLift = 1.5f;

    // The row of the held tool; none until the world module sets it.
    DataItemTool* DataTool = nullptr;

    // The player module's test of the target's required tools.
    bool CanHurt(DestructibleComponent* rDestructible) override;
    void OnHit(DestructibleComponent* rDestructible) override;
};

}  // namespace Game::Tidewend
