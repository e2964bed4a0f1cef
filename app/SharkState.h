#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

class SharkManager;

// The "shark" section of the state dump: the shark's mode ("none" without a shark, then
// "dead", "sleep", "player", "building" or "idle"), place and whether it lives, with the
// manager's stamps (next ship attack, the player's entry into the water, the death seen).
// Null before the world module exists.
class SharkState {
  public:
    static constexpr const char* kSection = "shark";

    static tw::JsonValue Collect();
    // Null for a null manager.
    static tw::JsonValue Collect(const SharkManager* rManager);
    // Once per run: the section reads the shark manager when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
