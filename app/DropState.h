#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "drops" section of the state dump: each item lying in the world to be picked up (a
// discarded stack, a felled tree's loot), with its position and what it holds. An empty
// list when there is none.
class DropState {
  public:
    static constexpr const char* kSection = "drops";

    static tw::JsonValue Collect();
    // Once per run: the section reads the scene when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
