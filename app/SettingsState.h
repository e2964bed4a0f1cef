#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "settings" section of the state dump: the graphics quality the player module holds,
// as its integer value and its name ("Low", "Medium", "High"). Null (no section) without
// a player module.
class SettingsState {
  public:
    static constexpr const char* kSection = "settings";

    static tw::JsonValue Collect();
    // Once per run: the section reads the module when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
