#pragma once

#include "engine/serialize/JsonValue.h"

namespace Game::Tidewend {

// The "weather" section of the state dump: rain, the fog density and the wave height with
// the targets they ease towards. Null (no section) before the world module exists.
class WeatherState {
  public:
    static constexpr const char* kSection = "weather";

    static tw::JsonValue Collect();
    // Once per run: the section reads the weather when the dump is written.
    static void Register();
};

}  // namespace Game::Tidewend
