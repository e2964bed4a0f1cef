#pragma once

namespace Game::Tidewend {

// The global settings, their records, the data tables and their rows, together with the
// stat records and world records they hold.
void RegisterGameSettingTypes();

}  // namespace Game::Tidewend
