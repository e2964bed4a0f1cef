#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "player" section of the state dump: the registered player's position, where the
// last ground probe put it (InShip, InWater, InIsland: the island's name or null), its
// Gravity and the one it started with, its health, and the still-water height of its sea
// under it with the depth a swimmer rests at. Null (no section) without a player.
class PlayerState {
  public:
    static constexpr const char* kSection = "player";

    static tw::JsonValue Collect();
    // Once per run: the section reads the world module when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
