#pragma once

#include <cstdint>

namespace Game::Tidewend {

// An item of a loot rule with a count drawn in [NumMin, NumMax).
class ItemNumRange {
  public:
    int32_t Id = 0;
    int32_t NumMin = 0;
    int32_t NumMax = 0;
};

}  // namespace Game::Tidewend
