#pragma once

namespace Game::Tidewend {

// The code-built ship-piece templates.
void RegisterBuildingTemplates();

}  // namespace Game::Tidewend
