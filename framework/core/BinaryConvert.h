#pragma once

#include <bit>
#include <cstdint>

namespace Skerrow {

// The 32 bits of a float as a signed integer and back, unchanged.
class BinaryConvert {
  public:
    static int32_t ToInteger(float v) { return std::bit_cast<int32_t>(v); }
    static float ToFloat(int32_t s) { return std::bit_cast<float>(s); }
};

}  // namespace Skerrow
