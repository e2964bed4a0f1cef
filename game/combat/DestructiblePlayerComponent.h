#pragma once

#include <cstdint>
#include <memory>

#include "game/combat/DestructibleCharacterComponent.h"
#include "game/hub/EPropPlayerType.h"
#include "game/stats/PropertiesPlayer.h"

namespace Game::Tidewend {

class Shock;

// The player's destructible. Its record is shared with the player module once the player
// registers with the world, and its health is the player module's health.
class DestructiblePlayerComponent : public DestructibleCharacterComponent {
  public:
    // Camera shakes of a hit taken and of a hit landed; none until authored.
    std::shared_ptr<Shock> HitCameraShock;
    std::shared_ptr<Shock> AttackCameraShock;
    std::shared_ptr<PropertiesPlayer> Properties = std::make_shared<PropertiesPlayer>();

    PropertiesBase* FinishProperties() override { return Properties.get(); }
    PropertiesCharacter* FinishCharProperties() override { return Properties.get(); }
    // The player module's health; the component's own while there is no player module.
    int32_t GetHealth() const override;
    void SetHealth(int32_t nHealth) override;

    using DestructibleComponent::OnAttackHit;
    void OnAttackHit(DestructibleComponent& rAttack, Hurt& rHurt) override;
    void OnAttackBegin(DestructibleComponent& rTarget) override;

    // Health is added and kept in [0, HP]; every type announces the change.
    void AddProperty(EPropPlayerType nPropType, int32_t nValue);
    // Health = HP x fRate, rounded.
    void Resume(float fRate);

  protected:
    // Caps health at HP and regenerates every RecoveryHealthInterval game seconds.
    void Update() override;

  private:
    float mLastRecoveryHealthTime = 0.0f;
};

}  // namespace Game::Tidewend
