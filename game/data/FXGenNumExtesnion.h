#pragma once

#include <cstdint>
#include <vector>

#include "game/data/FXGenNum.h"

namespace Game::Tidewend {

class FXGenNumExtesnion {
  public:
    // The first band in list order with LvBegin <= nLv <= LvEnd draws a count in
    // [FXNumMin, FXNumMax); nDefaultFXNum when no band holds nLv.
    static int32_t GenFXNum(const std::vector<FXGenNum>& rList, int32_t nLv, int32_t nDefaultFXNum);
};

}  // namespace Game::Tidewend
