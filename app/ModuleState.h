#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "modules" section of the state dump: each live persistent module in creation order
// with its store key, whether it holds unwritten changes (and since when), and digests of
// the text it last wrote and of the text it read back at its start, so that a run stopped
// from outside can be compared with what its store holds.
class ModuleState {
  public:
    static constexpr const char* kSection = "modules";

    static tw::JsonValue Collect();
    static void Register();
};

}  // namespace Game::Tidewend
