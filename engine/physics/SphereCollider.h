/*
 * A collider that answers as a sphere and holds the radius its shape is built from, 0.5 at first.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace tw {

class SphereCollider : public Collider {
  public:
    ColliderShape GetShape() const override { return ColliderShape::Sphere; }
    float GetRadius() const { return mRadius; }
    void SetRadius(float radius);

  private:
    friend void RegisterPhysicsTypes();
    float mRadius = 0.5f;
};

}  // namespace tw
