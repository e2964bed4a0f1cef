#pragma once

#include <cstdint>

namespace Game::Tidewend {

// A level band and the range of affix counts drawn in it.
class FXGenNum {
  public:
    int32_t LvBegin = 0;
    int32_t LvEnd = 0;
    int32_t FXNumMin = 0;
    int32_t FXNumMax = 0;
};

}  // namespace Game::Tidewend
