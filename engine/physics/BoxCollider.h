#pragma once

#include "engine/physics/Collider.h"

namespace tw {

class BoxCollider : public Collider {
  public:
    ColliderShape GetShape() const override { return ColliderShape::Box; }
    Vector3 GetSize() const { return mSize; }
    // Negative sizes are taken as their absolute values.
    void SetSize(Vector3 size);

  private:
    friend void RegisterPhysicsTypes();
    Vector3 mSize = Vector3::One();
};

}  // namespace tw
