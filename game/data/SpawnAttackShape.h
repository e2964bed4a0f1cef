#pragma once

#include <string>

namespace Game::Tidewend {

// What the world module needs to spawn an attack volume.
class SpawnAttackShape {
  public:
    std::string Prefab;
    float Scale = 0.0f;
    float Distance = 0.0f;
    float Life = 0.0f;
};

}  // namespace Game::Tidewend
