#pragma once

namespace Game::Tidewend {

// The code-built attack volume templates ("AttackShape_Melee"), each registered once.
void RegisterAttackShapeTemplates();

}  // namespace Game::Tidewend
