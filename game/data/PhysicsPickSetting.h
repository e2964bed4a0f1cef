#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"

namespace Game::Tidewend {

// Settings of the pick-up candidate finder.
class PhysicsPickSetting {
  public:
    std::vector<std::string> Layers;
    float Range = 2.0f;
    int32_t BufferSize = 10;

    // Unknown names add nothing.
    int GetLayerMask() const { return tw::LayerMask::GetMask(Layers); }
};

}  // namespace Game::Tidewend
