#pragma once

#include "game/building/BuildingManager.h"

namespace Game::Tidewend {

// The game's building manager, on the ship's building root: it hands itself to the
// building module, which rebuilds the saved pieces under it, and announces the changed
// ship a second later, once everything that listens has started.
class GameBuildingManager : public BuildingManager {
  public:
    static constexpr float kChangedDelay = 1.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    float mChangedAt = -1.0f;
};

}  // namespace Game::Tidewend
