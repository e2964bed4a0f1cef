#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

class IslandPrefab;

// The "world" section of the state dump: the world module's saved members (the ship's
// place, wind, day time, island counters), the anchor flag, the pause counter, the pick-up
// candidates and whether a ship and a world controller are registered; with a controller
// the next island time and the current island (type, position, size, live monsters).
// Null (no section) before the module exists.
class WorldState {
  public:
    static constexpr const char* kSection = "world";

    static tw::JsonValue Collect();
    // Once per run: the section reads the world module when the dump is written.
    static void Register();

  private:
    // Null without an island.
    static tw::JsonValue IslandState(const IslandPrefab* rIsland);
};

}  // namespace Game::Tidewend
