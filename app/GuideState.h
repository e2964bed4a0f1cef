#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "guide" section of the state dump: the tutorial's step, whether it started this run,
// whether it is complete and whether a forced step runs over it. Null (no section) before
// the tutorial exists.
class GuideState {
  public:
    static constexpr const char* kSection = "guide";

    static tw::JsonValue Collect();
    // Once per run: the section reads the tutorial when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
