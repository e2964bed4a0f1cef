#pragma once

#include "engine/core/Math.h"

namespace Game::Tidewend {

// The named actions (`key <name>` lines) that scripted play needs beyond the controls:
//   aim-floating   the player turns to the nearest floating object of the world's chunks
//                  (a point just below it, as the tutorial aims), as a player lines up a
//                  throw; nothing when there is none.
//   aim-build-spot the player turns to the nearest spot the held piece is offered beside
//                  the ship's pieces, as a player aims the hammer; nothing when none is.
//   aim-dropped    the player turns to the nearest item lying in the world, as a player
//                  lines up its pick-up; nothing when there is none.
// They find the world when they run, so they hold nothing that could go away.
class PlayScriptActions {
  public:
    static constexpr const char* kAimFloating = "aim-floating";
    static constexpr const char* kAimBuildSpot = "aim-build-spot";
    static constexpr const char* kAimDropped = "aim-dropped";

    // Once per run.
    static void Register();
    // The nearest floating object's aim point from the player; false without one.
    static bool NearestFloating(tw::Vector3& rPoint);
    // The centre of the nearest offered building spot; false without one.
    static bool NearestBuildSpot(tw::Vector3& rPoint);
    // The position of the nearest item lying in the world; false without one.
    static bool NearestDropped(tw::Vector3& rPoint);
};

}  // namespace Game::Tidewend
