#include "framework/core/StringExtension.h"

#include <algorithm>

#include "framework/core/CharExtension.h"

namespace Skerrow {

bool StringExtension::IsAlpha(std::string_view str) {
    return !str.empty() && std::all_of(str.begin(), str.end(), CharExtension::IsAlpha);
}

bool StringExtension::IsInterger(std::string_view str) {
    return !str.empty() && std::all_of(str.begin(), str.end(), CharExtension::IsDigit);
}

}  // namespace Skerrow
