#pragma once

#include "engine/core/Object.h"
#include "engine/render/WaterSurface.h"
#include "game/objects/PickablePrefab.h"

namespace tw {
class LODGroup;
}

namespace Game::Tidewend {

// A floating pick-up of the ocean chunks. Near the player it sits on the waves, moved
// there at most once per tick of the game setting.
class FloatingPrefab : public PickablePrefab {
  public:
    // Handed down by the chunk; not saved.
    tw::Ref<tw::WaterSurface> Water;
    // Passed to the wave sampling; nothing sets it.
    bool ApplyRipple = false;

    // The wave step at game time fNow: nothing without water, away from the player or
    // within a tick of the last step; else the object is put on the wave under it.
    void FollowWave(float fNow);
    float LastUpdateTime() const { return mLastUpdateTime; }

  protected:
    void Awake() override;
    void Update() override;

    tw::Ref<tw::LODGroup> mLODGroup;
    float mLastUpdateTime = 0.0f;
};

}  // namespace Game::Tidewend
