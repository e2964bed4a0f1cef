/*
 * Passes the object's hit and death delegates on to its inspector events and turns collisions into
 * hits. A collision that qualifies becomes a Hurt and takes the inherited OnAttackHit, so it
 * changes health and raises the same events as another attack.
 */
#include "game/combat/DestructibleObjectComponent.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/Delegate.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

DestructibleObjectComponent::DestructibleObjectComponent() {
    OnHit.Subscribe(
        Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>(
            this, &DestructibleObjectComponent::RaiseHitEvent));
    OnDied.Subscribe(Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
        this, &DestructibleObjectComponent::RaiseDiedEvent));
}

void DestructibleObjectComponent::RaiseHitEvent(DestructibleComponent*, DestructibleComponent*,
                                                const Hurt&) {
    OnHitEvent.Invoke();
}

void DestructibleObjectComponent::RaiseDiedEvent(DestructibleComponent*, DestructibleComponent*) {
    OnDiedEvent.Invoke();
}

void DestructibleObjectComponent::OnCollisionEnter(const tw::Collision* rCollision) {
    if (rCollision == nullptr || rCollision->rigidbody == nullptr ||
        rCollision->collider == nullptr)
        return;
    const float speed = rCollision->rigidbody->GetVelocity().Magnitude();
    // Written as a negation so that a NaN speed is turned away too.
    if (!(speed > kCollisionMinSpeed))
        return;
    // The search goes up the parents, so a collider on a child still finds its object.
    auto* attacker = rCollision->collider->GetComponentInParent<DestructibleObjectComponent>();
    if (attacker == nullptr)
        return;
    Hurt hurt;
    // A speed of 1.5 gives a hit of 30.
    hurt.Value = StatMath::Round(speed * kCollisionHurtPerSpeed);
    OnAttackHit(*attacker, hurt);
}

}  // namespace Game::Tidewend
