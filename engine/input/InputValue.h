#pragma once

#include "engine/core/Math.h"

namespace tw {

// The value an input action delivers (the move action: a 2D vector).
class InputValue {
  public:
    InputValue() = default;
    explicit InputValue(Vector2 v) : mValue(v) {}
    Vector2 Get() const { return mValue; }
    bool IsZero() const { return mValue.x == 0.0f && mValue.y == 0.0f; }

  private:
    Vector2 mValue;
};

}  // namespace tw
