#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Skerrow {

class ByteExtension {
  public:
    // Upper-case hexadecimal per byte without a leading zero: {0x01, 0xAB} gives "1AB".
    static std::string ToHEXString(std::span<const uint8_t> rSelf);
};

}  // namespace Skerrow
