#pragma once

#include <string_view>

namespace Skerrow {

class StringExtension {
  public:
    // Not empty, and ASCII letters only.
    static bool IsAlpha(std::string_view str);
    // Not empty, and "0" to "9" only: no sign.
    static bool IsInterger(std::string_view str);
};

}  // namespace Skerrow
