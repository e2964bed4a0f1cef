#pragma once

#include "engine/core/Math.h"

namespace Skerrow {

// A component that supplies the size of its object's gizmo.
class IGizmosValue {
  public:
    virtual ~IGizmosValue() = default;
    virtual float GetFValue() const = 0;
    virtual tw::Vector3 GetVecValue() const = 0;
};

}  // namespace Skerrow
