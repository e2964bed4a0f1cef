#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

class IslandPrefab;

// The "island" section of the state dump: what stands on the current island, in the order
// of its scene tree. Its monster spawners (place, trigger, whether the pack came, live
// count), the live monsters (row id, place, health), the chests (template, place, locked,
// opened, whether a pack guards it) and the resource objects (template, place, items left).
// The island's type, place and size are in the "world" section. Null without an island.
class IslandState {
  public:
    static constexpr const char* kSection = "island";

    static tw::JsonValue Collect();
    // Null for a null island.
    static tw::JsonValue Collect(const IslandPrefab* rIsland);
    // Once per run: the section reads the world controller when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
