#pragma once

#include "engine/physics/Collider.h"

namespace tw {

// A capsule along one local axis (0 x, 1 y, 2 z); the height includes both caps and is
// never less than the diameter.
class CapsuleCollider : public Collider {
  public:
    ColliderShape GetShape() const override { return ColliderShape::Capsule; }
    float GetRadius() const { return mRadius; }
    void SetRadius(float radius);
    float GetHeight() const { return mHeight; }
    void SetHeight(float height);
    int GetDirection() const { return mDirection; }
    void SetDirection(int axis);

  private:
    friend void RegisterPhysicsTypes();
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int mDirection = 1;
};

}  // namespace tw
