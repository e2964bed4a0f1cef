#pragma once

#include <cstdint>

namespace Game::Tidewend {

// An entry of a statistics map, keyed by Id.
class StoreMapItem {
  public:
    int32_t Id = 0;
};

}  // namespace Game::Tidewend
