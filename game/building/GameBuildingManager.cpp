#include "game/building/GameBuildingManager.h"

#include "engine/core/Time.h"
#include "game/building/MBuilding.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

void GameBuildingManager::Start() {
    if (MBuilding* building = MBuilding::Instance())
        building->OnSpawnBuildingManager(this);
    mChangedAt = tw::Time::GameTime() + kChangedDelay;
}

void GameBuildingManager::Update() {
    if (mChangedAt < 0.0f || tw::Time::GameTime() < mChangedAt)
        return;
    mChangedAt = -1.0f;
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastBuildingChanged();
}

}  // namespace Game::Tidewend
