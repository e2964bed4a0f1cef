#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Tidewend {

// Settings of the pick-up candidate finder.
class PhysicsPickSetting {
  public:
    std::vector<std::string> Layers;
    float Range = 2.0f;
    int32_t BufferSize = 10;
};

}  // namespace Game::Tidewend
