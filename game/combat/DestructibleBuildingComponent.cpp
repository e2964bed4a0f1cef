/*
 * Gives a building its default properties when it starts and shakes the camera when it is
 * attacked.
 */
#include "game/combat/DestructibleBuildingComponent.h"

#include "engine/core/Log.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

void DestructibleBuildingComponent::Start() {
    GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr || !setting->BuildingDefaultProperties) {
        tw::Log::Error("DestructibleBuildingComponent：没有建筑默认属性", this);
    } else {
        // The shared defaults are written into this building's own Properties object.
        setting->BuildingDefaultProperties->CloneTo(*Properties);
    }
    // Runs on both paths, so the refresh also happens when the defaults are absent.
    RefreshFromFinishProperties();
}

void DestructibleBuildingComponent::OnAttackHit(DestructibleComponent& rAttack, Hurt& rHurt) {
    // The base handles the hit first; the early return below skips only the shake.
    DestructibleComponent::OnAttackHit(rAttack, rHurt);
    // An absent shake is not asked for: it would cancel one that is playing.
    if (!HitCameraShock)
        return;
    if (GameEvent* events = GameEvent::Instance())
        events->DoCameraShock(HitCameraShock.get(), true);
}

}  // namespace Game::Tidewend
