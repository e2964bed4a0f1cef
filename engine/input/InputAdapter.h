#pragma once

#include "engine/core/Math.h"

namespace tw {

class OnScreenStick;

// Turns the devices into the player's controls (PlayerControls), once per frame after the
// input step has fed Input:
//   move    keyboard (WASD and arrows), the gamepad's left stick or the on-screen stick,
//           whichever is pushed furthest; sent whenever it changes;
//   look    mouse motion while the pointer is captured, and the right stick, as the
//           pixels a finger would drag: moving the mouse or the stick up looks up;
//   attack  the left mouse button while captured, or the right trigger: begin on press,
//           end on release (one begin while either is held).
// Until the interface takes the touches, a touch on the left part of the screen holds
// the on-screen stick and a touch elsewhere turns the view like the touch area does.
class InputAdapter {
  public:
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kStickLookSpeed = 900.0f;  // pixels per second at full tilt
    static constexpr float kTriggerPress = 0.5f;
    static constexpr float kTriggerRelease = 0.35f;
    static constexpr float kTouchStickShare = 0.4f;  // of the screen width, from the left

    // `realDeltaTime`: unscaled seconds of this frame; `screenWidth` in pixels.
    static void Update(float realDeltaTime, int screenWidth);
    static void Reset();

    // The move action's value of this frame.
    static Vector2 MoveValue();
    static bool AttackHeld();
    static OnScreenStick& TouchStick();
    static void SetTouchFallback(bool enabled);
    static bool TouchFallback();

    // The radial dead zone of a stick, rescaled so that just past it is 0 and full is 1.
    static Vector2 ApplyDeadZone(Vector2 stick, float deadZone = kStickDeadZone);
};

}  // namespace tw
