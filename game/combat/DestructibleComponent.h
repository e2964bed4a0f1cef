#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/core/MulticastDelegate.h"
#include "game/stats/Hurt.h"

namespace Game::Tidewend {

class PropertiesBase;

// Everything that has health and can be hit: ship pieces, world objects, creatures and
// the player. Its finished record is what the damage formula reads.
class DestructibleComponent : public tw::Behaviour {
  public:
    // Tools that can hurt this object; empty means any.
    std::vector<int32_t> RequireHoldItems;
    // (attacker, this): once, when health reaches 0.
    Skerrow::MulticastDelegate<DestructibleComponent*, DestructibleComponent*> OnDied{
        "DestructibleComponent.OnDied"};
    // (attacker, this, hit): every hit that lands while alive.
    Skerrow::MulticastDelegate<DestructibleComponent*, DestructibleComponent*, const Hurt&> OnHit{
        "DestructibleComponent.OnHit"};

    virtual PropertiesBase* FinishProperties() = 0;
    // Display name; empty in the base.
    virtual std::string Name() const;
    // 0 or less means dead.
    virtual int32_t GetHealth() const { return mHealth; }
    virtual void SetHealth(int32_t nHealth) { mHealth = nHealth; }

    // Applies a ready hit. A hit on a dead object is logged and changes nothing; the
    // attacker's begin and end hooks run either way.
    virtual void OnAttackHit(DestructibleComponent& rAttack, Hurt& rHurt);
    virtual void OnAttackBegin(DestructibleComponent& rTarget);
    virtual void OnAttackEnd(DestructibleComponent& rTarget);

    // A hit from the attacker's finished record through the damage formula, scaled by fRate.
    void OnAttackHit(DestructibleComponent& rAttack, float fRate);
    // A fixed amount of damage.
    void OnAttackHit(DestructibleComponent& rAttack, int32_t nHurt);
    // A share of this object's own maximum health.
    void OnAttackHealthRate(DestructibleComponent& rAttack, float fHealthRate);

    float HealthRate();
    bool IsDied() const { return GetHealth() <= 0; }
    // Full health.
    void RefreshFromFinishProperties();

  private:
    int32_t mHealth = 0;
};

}  // namespace Game::Tidewend
