#pragma once

#include <vector>

#include "engine/anim/AnimatorController.h"

namespace Game::Tidewend {

// The player's states for the held tools, on the right hand ("Body/RightHand"): the raised
// idle pose of "IdleType" 1, and a switch and a use state for every tool kind (swing,
// thrust, throw, reel, stroke). Events come early in their clips: a use restarts its state
// within the tool's cool-down, and a restart before the event would lose it.
class PlayerToolStates {
  public:
    static constexpr const char* kIdleHold = "Idle_Hold";
    static constexpr const char* kHookRecv = "AnimHookRecv";
    // Seconds into a use clip of its "HitTarget" and "HookDrop".
    static constexpr float kHitTime = 0.12f;
    static constexpr float kDropTime = 0.15f;
    static constexpr float kRecvTime = 0.45f;

    // Appended to the body's states; rIdle is the plain idle state's name, rWalk the
    // walking one's.
    static void Add(std::vector<tw::AnimatorState>& rStates, const char* rIdle, const char* rWalk);
    static tw::AnimatorParameter IdleTypeParameter();
};

}  // namespace Game::Tidewend
