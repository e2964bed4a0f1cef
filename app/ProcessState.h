#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "process" section of the state dump: the resident memory of the game's process in
// bytes, as the system counts it when the dump is written (Linux only; no section
// elsewhere or when it cannot be read). It differs from run to run, so a dump has it only
// when the environment variable below is set: repeated runs must give identical dumps.
class ProcessState {
  public:
    static constexpr const char* kSection = "process";
    static constexpr const char* kEnvironment = "TIDEWEND_DUMP_PROCESS";

    static tw::JsonValue Collect();
    static void Register();
};

}  // namespace Game::Tidewend
