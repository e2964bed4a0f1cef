/*
 * Adds the player's rules to the basic attack volume: the held item decides whether a target can
 * be hurt, and a hit brings a tip, an effect and an event. OnHit wraps the base version, which
 * calls this CanHurt again through the virtual call to choose between damage and zero.
 */
#include "game/combat/DestructibleAttackShapePlayerComponent.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/combat/DestructibleComponent.h"
#include "game/data/DataItemTool.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IPlayerModel.h"
#include "game/hub/IWorldModel.h"

namespace Game::Tidewend {

bool DestructibleAttackShapePlayerComponent::CanHurt(DestructibleComponent* rDestructible) {
    if (!tw::IsAlive(rDestructible))
        return false;
    if (IPlayerModel* player = IPlayerModel::Current())
        return player->IsValidHoldItem(rDestructible->RequireHoldItems);
    // Without a player nothing is held.
    return rDestructible->RequireHoldItems.empty();
}

void DestructibleAttackShapePlayerComponent::OnHit(DestructibleComponent* rDestructible) {
    DestructibleComponent* attacker = Attacker.Get();
    if (!tw::IsAlive(rDestructible) || attacker == nullptr)
        return;
    GameEvent* events = GameEvent::Instance();
    // The tip does not stop the hit; the base call below still runs and passes on zero damage.
    if (!CanHurt(rDestructible) && events != nullptr)
        events->BroadcastTips("太硬了！");
    DestructibleAttackShapeComponent::OnHit(rDestructible);
    // The hit may have ended the attacker.
    attacker = Attacker.Get();
    if (attacker != nullptr && DataTool != nullptr && !DataTool->HitEffectPrefab.empty()) {
        // With the attacker at (5, 0, 5) and the camera looking along +z, the effect appears at
        // (5, 1.5, 7).
        tw::Vector3 position = attacker->GetTransform()->GetPosition();
        // Without a main camera the effect shows above the attacker.
        if (const tw::Camera* camera = tw::Camera::Main())
            position += camera->GetTransform()->Forward() * kHitEffectForward;
        position += tw::Vector3(0.0f, kHitEffectLift, 0.0f);
        if (IWorldModel* world = IWorldModel::Get())
            world->DoSpawnEffectAutoFree(DataTool->HitEffectPrefab, position);
    }
    // Sent after the damage, and also when the attacker is gone or the tool has no effect.
    if (events != nullptr)
        events->BroadcastPlayerAttackHited(rDestructible);
}

}  // namespace Game::Tidewend
