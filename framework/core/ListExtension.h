#pragma once

#include <ranges>

namespace Skerrow {

class ListExtension {
  public:
    // 0 <= nIndex < count.
    template <std::ranges::sized_range L>
    static bool IsValid(const L& rList, int nIndex) {
        return nIndex >= 0 && static_cast<size_t>(nIndex) < std::ranges::size(rList);
    }
    // A missing list has no valid index.
    template <std::ranges::sized_range L>
    static bool IsValid(const L* rList, int nIndex) {
        return rList != nullptr && IsValid(*rList, nIndex);
    }
};

}  // namespace Skerrow
