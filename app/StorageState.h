#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "storage" section of the state dump: {"pieces": one row per placed storage piece}, with its
// index among the saved pieces ("piece", as the "building" section counts them), its
// building item id and its slots as {"item", "count"} in slot order. Null (no section)
// without a building module.
class StorageState {
  public:
    static constexpr const char* kSection = "storage";

    static tw::JsonValue Collect();
    // Once per run: the section reads the module when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
