#pragma once

namespace Game::Tidewend {

// The code-built effect templates ("Effect_Hit"), each registered once.
void RegisterEffectTemplates();

}  // namespace Game::Tidewend
