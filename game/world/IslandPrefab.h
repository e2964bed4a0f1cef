#pragma once

#include "engine/core/Object.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/islandgen/IslandGeneratorSetting.h"

namespace Game::Tidewend {

// A pooled island, handed out by the template pool. Generation, scattering and the
// spawn routines are added by the island code on top of this pooled base.
class IslandPrefab : public Skerrow::GameObjectPrefab {
  public:
    // The island type's settings; the landing statistics count by it.
    tw::Ref<IslandGeneratorSetting> Setting;
    // Set by the player controller on its first landing here; not saved.
    bool PlayerLanded = false;
};

}  // namespace Game::Tidewend
