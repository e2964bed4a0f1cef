#pragma once

#include "engine/core/Math.h"

namespace tw {
class AnimatorController;
class GameObject;
}  // namespace tw

namespace Game::Tidewend {

// The player's template "Player", built by code: an upright capsule on the "Player" layer
// with the player controller and its destructible, the pitch node "Rotation" with the
// main camera at eye height, and the model "Body" with its animator, its event relay and
// the right hand "Body/RightHand" that every tool hangs from. Water stays unset: the scene
// that places the player gives it its sea.
class PlayerTemplate {
  public:
    static constexpr const char* kName = "Player";
    // The controller's centre is the object's origin, the body's middle. A swimmer pressed
    // against the ship's side is lifted while the lifting capsule (1.2 radii, from the
    // middle up) still touches the side: until its rounded bottom, some 0.33 m below the
    // middle there, clears the deck. The feet are then 0.42 m under the deck, within the
    // step offset, and the next step climbs aboard.
    static constexpr float kHeight = 1.5f;
    static constexpr float kRadius = 0.55f;
    static constexpr float kStepOffset = 0.45f;
    // Above the body's middle: 1.55 m above the feet.
    static constexpr float kEyeHeight = 0.8f;
    // The swimmer rests WaterAlgenHightOffset + Gravity / WaterAlgenSpeed = 0.6 m below the
    // surface, so the eye stays 0.2 m above it.
    static constexpr float kGravity = 2.0f;
    static constexpr float kWaterAlgenSpeed = 4.0f;
    static constexpr float kWaterAlgenHightOffset = 0.1f;
    // Where the right hand rests, beside and in front of the body's middle.
    static constexpr tw::Vector3 kHandRest{0.3f, 0.05f, 0.35f};

    static tw::GameObject* Build();
    // Idle and walking ("MoveSpeed" above 0.5), each a sway of the right hand, and the held
    // tools' states.
    static tw::AnimatorController* BodyStates();
};

}  // namespace Game::Tidewend
