#pragma once

#include <type_traits>

#include "engine/reflect/Attribute.h"

namespace Skerrow {

// Limits a number field to a range, optionally edited with a slider.
class MinMaxAttribute : public tw::Attribute {
  public:
    template <class T>
    requires std::is_arithmetic_v<T> MinMaxAttribute(T rMinValue, T rMaxValue,
                                                     bool bIsSlider = false)
        : MinValue(static_cast<float>(rMinValue)),
          MaxValue(static_cast<float>(rMaxValue)),
          IsSlider(bIsSlider) {}

    float MinValue;
    float MaxValue;
    bool IsSlider;
};

}  // namespace Skerrow
