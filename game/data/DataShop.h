#pragma once

#include <cstdint>

namespace Game::Tidewend {

// One shop offer; the shop lists the table in order.
class DataShop {
  public:
    int32_t ItemId = 0;
    int32_t ItemNum = 0;
};

}  // namespace Game::Tidewend
