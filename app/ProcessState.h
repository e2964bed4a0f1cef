#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "process" section of the state dump: the resident memory of the game's process in
// bytes, as the system counts it when the dump is written (Linux only; no section
// elsewhere or when it cannot be read).
class ProcessState {
  public:
    static constexpr const char* kSection = "process";

    static tw::JsonValue Collect();
    static void Register();
};

}  // namespace Game::Tidewend
