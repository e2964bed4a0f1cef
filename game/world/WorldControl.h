#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralSky.h"
#include "game/islandgen/InspectorContextMenu.h"
#include "game/world/IslandType.h"
#include "game/world/WorldChunkGrid.h"

namespace Skerrow::WorldGenerator {
class Island;
}  // namespace Skerrow::WorldGenerator

namespace Game::Tidewend {

using Skerrow::WorldGenerator::Island;
class IslandPrefab;
class IslandSetting;

// The world controller: the ocean chunks around the ship, the scene's sky and island
// types, the current island and the time the next one may come. It registers with the
// world module when it starts; each frame it streams the chunks, brings an island once
// the tutorial is over and the timer ran out, and removes it far behind the ship.
class WorldControl : public InspectorContextMenu {
  public:
    // Authored with the scene's water.
    WorldChunkGrid Grid;
    // Order matters: the first entry serves the first three islands, the second the fourth.
    std::vector<IslandType> IslandTypeList;
    // The day-night cycle whose time the world module saves.
    tw::Ref<tw::ProceduralSky> SkyCycle;

    // The current island, or none.
    Island* CurrentIsland() const;
    IslandPrefab* CurrentIslandPrefab() const { return mIsland.Get(); }
    // The type choice, counted with the world module when one comes.
    const IslandType* RandomIslandType();
    // The type choice without counting; none when no entry can be drawn.
    const IslandType* RandomIslandTypeResult() const;
    // The next island may come after a drawn pause, 120 s longer while none came yet.
    void DoNExtSpawnIslandTime();
    float NextSpawnIslandTime() const { return mNextSpawnIslandTime; }
    void SetIsland(IslandPrefab* rIsland);
    // Waits for the engine's release of what nothing references any more.
    static tw::Routine UnloadResources();

    // Where a new island goes: ahead along the wind by a drawn number of chunks, turned by a
    // drawn angle to a drawn side, at a drawn distance (drawn in that order).
    static tw::Vector3 RandomIslandPosition(const tw::Vector3& rShip, const tw::Vector3& rWind,
                                            float fChunkSize, const IslandSetting& rSetting);
    // The style forced on the island spawned after nIslandNum others.
    static int32_t ForceStyleFor(int32_t nIslandNum);

    // Editor actions.
    void DoMenuForceRefreshIsland();
    void DoMenuForceRefreshIslandType();
    // Removes the island as the despawn does and re-arms the timer, without unloading.
    void DoMenuForceDestroy();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float mNextSpawnIslandTime = 0.0f;
    tw::Ref<IslandPrefab> mIsland;

  private:
    void OnGuideCompleted();
    // True when an island came, or when the frame's work ends for want of one.
    bool UpdateSpawn();
    void UpdateDespawn();
    void RemoveIsland();
    bool mSubscribed = false;
    bool mEmptyListLogged = false;
};

}  // namespace Game::Tidewend
