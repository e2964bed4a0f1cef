#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "launcher" section of the state dump: the launcher's preference keys that exist,
// with their values, and the class of the ad provider in force ("none" without one).
class LauncherState {
  public:
    static constexpr const char* kSection = "launcher";

    static tw::JsonValue Collect();
    // Once per run: the section reads the storage when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
