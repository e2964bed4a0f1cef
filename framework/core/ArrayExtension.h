#pragma once

#include <span>

namespace Skerrow {

namespace detail {
template <class A>
concept ContiguousArray = requires(const A& a) {
    std::span(a);
};
}  // namespace detail

class ArrayExtension {
  public:
    // 0 <= nIndex < length; for built-in arrays, std::array, vectors and spans.
    template <detail::ContiguousArray A>
    static bool IsValid(const A& rArray, int nIndex) {
        return nIndex >= 0 && static_cast<size_t>(nIndex) < std::span(rArray).size();
    }
};

}  // namespace Skerrow
