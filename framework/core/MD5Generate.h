#pragma once

#include <string>
#include <string_view>

#include "framework/core/TextEncoding.h"

namespace Skerrow {

// MD5 hash texts (upper-case hexadecimal, no leading zero per byte).
class MD5Generate {
  public:
    static std::string ByString(std::string_view rText, TextEncoding rEncoding);
    // UTF-8, the game's text encoding.
    static std::string ByString(std::string_view rText);
};

}  // namespace Skerrow
