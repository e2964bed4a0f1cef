#pragma once

namespace Game::Tidewend {

// The item value with its dynamic data, and the weighted item draw.
void RegisterItemsTypes();

}  // namespace Game::Tidewend
