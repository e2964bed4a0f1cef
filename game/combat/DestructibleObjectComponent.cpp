#include "game/combat/DestructibleObjectComponent.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

void DestructibleObjectComponent::OnCollisionEnter(const tw::Collision* rCollision) {
    if (rCollision == nullptr || rCollision->rigidbody == nullptr ||
        rCollision->collider == nullptr)
        return;
    const float speed = rCollision->rigidbody->GetVelocity().Magnitude();
    if (!(speed > kCollisionMinSpeed))
        return;
    auto* attacker = rCollision->collider->GetComponentInParent<DestructibleObjectComponent>();
    if (attacker == nullptr)
        return;
    Hurt hurt;
    hurt.Value = StatMath::Round(speed * kCollisionHurtPerSpeed);
    OnAttackHit(*attacker, hurt);
}

}  // namespace Game::Tidewend
