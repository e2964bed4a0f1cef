#pragma once

namespace Game::Tidewend {

// The world's setting records that the global settings hold.
void RegisterWorldSettingTypes();

}  // namespace Game::Tidewend
