#pragma once

#include <cstddef>
#include <cstdint>

namespace Skerrow {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
class Utf8 {
  public:
    static bool IsValid(const uint8_t* p, size_t n);
};

}  // namespace Skerrow
