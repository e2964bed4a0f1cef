#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "ship" section of the state dump: the ship's position, whether it is anchored
// (ShipStop), where its building root rides and how many pieces stand on it. Null (no
// section) without a registered ship.
class ShipState {
  public:
    static constexpr const char* kSection = "ship";

    static tw::JsonValue Collect();
    // Once per run: the section reads the scene when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
