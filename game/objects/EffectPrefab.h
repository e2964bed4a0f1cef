#pragma once

#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// A pooled visual effect that returns itself to its pool LiveTime seconds after its
// auto-free timer starts.
class EffectPrefab : public Skerrow::GameObjectPrefab {
  public:
    float LiveTime = 1.0f;

    // Stops the timer.
    void OnSpawn() override;
    // Starts the timer now (game time).
    void StartAutoFree();
    // Game time the timer started; -1 while it does not run.
    float AutoDestroyTime() const { return mAutoDestroyTime; }

  protected:
    // Back to the pool, without OnDied, once LiveTime has passed.
    void Update() override;

  private:
    float mAutoDestroyTime = -1.0f;
};

}  // namespace Game::Tidewend
