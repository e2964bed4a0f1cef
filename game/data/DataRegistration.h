#pragma once

namespace Game::Tidewend {

// The global settings with their records, and the data tables with their rows and enums.
void RegisterDataTypes();

}  // namespace Game::Tidewend
