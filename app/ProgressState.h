#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "progress" section of the state dump: level, experience, unspent perk points, the
// ids of the perks taken at least once ("unlocked") with each perk's use count, and each
// known task's id with its state ("claimed", "completed" or "open"), whether it is listed
// now, and the focused task's id (or null). Null (no section) without a player module.
class ProgressState {
  public:
    static constexpr const char* kSection = "progress";

    static tw::JsonValue Collect();
    // Once per run: the section reads the module when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
