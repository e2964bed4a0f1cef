#pragma once

#include <cstdint>

namespace Game::Tidewend {

// How many floating objects a chunk holds and how far from its centre.
class FloatingSetting {
  public:
    int32_t MinCount = 20;
    int32_t MaxCount = 40;
    float MinDistance = 4.0f;
    float MaxDistance = 100.0f;

    // In [MinCount, MaxCount).
    int32_t RandomCount() const;
    // In [MinDistance, MaxDistance].
    float RandomDistance() const;
};

}  // namespace Game::Tidewend
