#pragma once

#include <vector>

#include "engine/core/Object.h"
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

// The world controller: the ocean chunks around the ship, the scene's sky and island
// types, the current island and the time the next one may come. It registers with the
// world module when it starts. The island spawning joins it with the island life cycle.
class WorldControl : public InspectorContextMenu {
  public:
    // Authored with the scene's water.
    WorldChunkGrid Grid;
    std::vector<IslandType> IslandTypeList;
    // The day-night cycle whose time the world module saves.
    tw::Ref<tw::ProceduralSky> SkyCycle;

    // The current island, or none.
    Island* CurrentIsland() const;
    // The next island may come after a drawn pause, 120 s longer while none came yet.
    void DoNExtSpawnIslandTime();
    float NextSpawnIslandTime() const { return mNextSpawnIslandTime; }
    void SetIsland(IslandPrefab* rIsland);

  protected:
    void Start() override;
    // Streams the chunks around the ship.
    void Update() override;
    void OnDestroy() override;

    float mNextSpawnIslandTime = 0.0f;
    tw::Ref<IslandPrefab> mIsland;

  private:
    void OnGuideCompleted();
    bool mSubscribed = false;
};

}  // namespace Game::Tidewend
