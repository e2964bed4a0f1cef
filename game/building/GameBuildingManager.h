#pragma once

#include <string>

#include "game/building/BuildingManager.h"

namespace Game::Tidewend {

// The game's building manager, on the ship's building root: it hands itself to the
// building module, which rebuilds the saved pieces under it, and announces the changed
// ship a second later, once everything that listens has started. Every frame it has the
// module lay the snap tracks of the editor's ghost.
class GameBuildingManager : public BuildingManager {
  public:
    static constexpr float kChangedDelay = 1.0f;
    // The code-built track template.
    static constexpr const char* kBuildingTrackPrefab = "Building_Track";

    // The template name tracks are taken from the template pool under.
    std::string BuildingTrackPrefabName = kBuildingTrackPrefab;

    // None without a pool or with no template of that name.
    BuildingTrack* AllocTrack() override;
    void FreeTrack(BuildingTrack* rTrack) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    float mChangedAt = -1.0f;
};

}  // namespace Game::Tidewend
