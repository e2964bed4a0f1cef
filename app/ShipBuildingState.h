#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "building" section of the state dump: every saved piece (item, cell, rotation), the
// live snap tracks, each crafting queue and what each collecting net holds. Null (no
// section) without a building module.
class ShipBuildingState {
  public:
    static constexpr const char* kSection = "building";

    static tw::JsonValue Collect();
    // Once per run: the section reads the module when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
