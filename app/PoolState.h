#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "pools" section of the state dump: for each pool of the template map (by template
// name, and the ocean chunks' own), the copies it has made in all and how many are parked.
// Null (no section) before the map exists.
class PoolState {
  public:
    static constexpr const char* kSection = "pools";

    static tw::JsonValue Collect();
    static void Register();
};

}  // namespace Game::Tidewend
