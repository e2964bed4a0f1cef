#pragma once

#include <memory>

#include "game/combat/DestructibleComponent.h"
#include "game/combat/Shock.h"
#include "game/stats/PropertiesBase.h"

namespace Game::Tidewend {

// A ship piece: its stats are the settings' building defaults, copied when it starts.
class DestructibleBuildingComponent : public DestructibleComponent {
  public:
    // Asked for on every hit; it plays only while the player stands on the ship.
    std::shared_ptr<Shock> HitCameraShock;
    std::shared_ptr<PropertiesBase> Properties = std::make_shared<PropertiesBase>();

    PropertiesBase* FinishProperties() override { return Properties.get(); }

    using DestructibleComponent::OnAttackHit;
    void OnAttackHit(DestructibleComponent& rAttack, Hurt& rHurt) override;

  protected:
    // The building defaults onto Properties, then full health.
    void Start() override;
};

}  // namespace Game::Tidewend
