#pragma once

#include <memory>
#include <ranges>
#include <type_traits>

namespace Skerrow::detail {

// The entry behind an element of a sequence: the element itself, or what a pointer or
// handle element points to (nullptr when it points to nothing).
template <class E>
auto* EntryOf(E& element) {
    using V = std::remove_cv_t<E>;
    if constexpr (std::is_pointer_v<V>) {
        return element;
    } else if constexpr (requires { element.get(); }) {
        return element.get();
    } else if constexpr (requires { element.Get(); }) {
        return element.Get();
    } else {
        return &element;
    }
}

template <class R>
using EntryPointer = decltype(EntryOf(*std::ranges::begin(std::declval<R&>())));

// A pick from a temporary sequence of values would point into freed memory.
template <class R>
concept PickableSequence = std::ranges::input_range<R> &&
    (std::is_lvalue_reference_v<R> ||
     !std::is_same_v<std::remove_cv_t<std::ranges::range_value_t<R>>,
                     std::remove_cv_t<std::remove_pointer_t<EntryPointer<R>>>>);

}  // namespace Skerrow::detail
