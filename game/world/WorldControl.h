#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralSky.h"
#include "game/world/InspectorContextMenu.h"
#include "game/world/IslandType.h"

namespace Game::Tidewend {

class Island;
class IslandPrefab;

// The world controller: the scene's sky and island types, the current island and the
// time the next one may come. It registers with the world module when it starts. The
// chunk streaming and the island spawning join it with their Parts of the world.
class WorldControl : public InspectorContextMenu {
  public:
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
    void OnDestroy() override;

    float mNextSpawnIslandTime = 0.0f;
    tw::Ref<IslandPrefab> mIsland;

  private:
    void OnGuideCompleted();
    bool mSubscribed = false;
};

}  // namespace Game::Tidewend
