#pragma once

#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tw {
class Collider;
}

namespace Game::Tidewend {

class FloatingPrefab;

// Finds the floating objects the thrown hook touches: every frame, up to 20 colliders on
// "Floating" within HookRadius of its position + its rotation x CenterOffset, each whose own
// object is a floating object raised through OnHookFloating.
class HoldItemHookTrigger : public tw::Behaviour {
  public:
    static constexpr int kHitCapacity = 20;

    // Bound by the hook that owns it.
    std::function<void(FloatingPrefab*)> OnHookFloating;
    float HookRadius = 0.5f;
    tw::Vector3 CenterOffset;

    tw::Vector3 Center() const;
    // One search; nothing until the buffer is made at start, or without a listener.
    void Find();

  protected:
    void Start() override;
    void Update() override;

  private:
    std::array<tw::Collider*, kHitCapacity> mHits{};
    bool mHitListReady = false;
};

}  // namespace Game::Tidewend
