#pragma once

#include <memory>
#include <string>

#include "engine/core/InspectorEvent.h"
#include "engine/physics/IContactReceiver.h"
#include "game/combat/DestructibleComponent.h"
#include "game/stats/PropertiesBase.h"

namespace Game::Tidewend {

// A breakable world object: a tree, a rock, a chest, a piece of a felled tree.
class DestructibleObjectComponent : public DestructibleComponent, public tw::IContactReceiver {
  public:
    // Faster bodies than this break what they strike.
    static constexpr float kCollisionMinSpeed = 0.2f;
    // Damage per unit of the striking body's speed.
    static constexpr float kCollisionHurtPerSpeed = 20.0f;

    std::string TargetDisplayName;
    std::shared_ptr<PropertiesBase> Properties = std::make_shared<PropertiesBase>();
    // Raised after OnHit and OnDied, for the calls a template binds (a shake, a break).
    tw::InspectorEvent OnHitEvent;
    tw::InspectorEvent OnDiedEvent;

    DestructibleObjectComponent();

    PropertiesBase* FinishProperties() override { return Properties.get(); }
    std::string Name() const override { return TargetDisplayName; }

    // A moving body that carries a breakable object of its own (a piece of a felled tree)
    // hits this one by its speed, that object being the attacker.
    void OnCollisionEnter(const tw::Collision* rCollision) override;

  private:
    void RaiseHitEvent(DestructibleComponent* rAttack, DestructibleComponent* rSelf,
                       const Hurt& rHurt);
    void RaiseDiedEvent(DestructibleComponent* rAttack, DestructibleComponent* rSelf);
};

}  // namespace Game::Tidewend
