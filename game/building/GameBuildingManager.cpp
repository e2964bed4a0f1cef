/*
 * Ties the ship's building root to the building module: Start registers it, which rebuilds the
 * pieces, and Update asks for fresh tracks and fires one delayed change event. Tracks come from
 * the template pool and return to it.
 */
#include "game/building/GameBuildingManager.h"

#include "engine/core/Time.h"
#include "game/building/BuildingTrack.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/hub/GameEvent.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

void GameBuildingManager::Start() {
    if (MBuilding* building = MBuilding::Instance())
        building->OnSpawnBuildingManager(this);
    mChangedAt = tw::Time::GameTime() + kChangedDelay;
}

void GameBuildingManager::Update() {
    MBuilding* building = MBuilding::Instance();
    // A manager that has been replaced in the module no longer drives the tracks.
    if (building != nullptr && building->BuildingManager.Get() == this) {
        const GameBuildingEditor* editor = building->BuildingEditor.get();
        building->OnBuildingManagerUpdate(editor != nullptr ? editor->CurrentBuildingObject.Get()
                                                            : nullptr);
    }
    // A negative time means nothing is pending: started at 12.0, the event fires once, in the
    // first update at 13.0 or later.
    if (mChangedAt < 0.0f || tw::Time::GameTime() < mChangedAt)
        return;
    mChangedAt = -1.0f;
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastBuildingChanged();
}

BuildingTrack* GameBuildingManager::AllocTrack() {
    PrefabMap* map = PrefabMap::Instance();
    return map != nullptr ? map->TAlloc<BuildingTrack>(BuildingTrackPrefabName) : nullptr;
}

void GameBuildingManager::FreeTrack(BuildingTrack* rTrack) {
    if (PrefabMap* map = PrefabMap::Instance())
        map->TFree(rTrack);
}

}  // namespace Game::Tidewend
