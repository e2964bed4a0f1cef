#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace tw {

class Rigidbody;

namespace detail {
struct ColliderState;
class BulletWorld;
}  // namespace detail

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// A collision shape on a scene object. Without a Rigidbody on its object or a parent it is
// static and follows its transform (parents included), synchronised before each query and
// each step. A trigger reports overlaps and never pushes anything.
class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;

    virtual ColliderShape GetShape() const = 0;

    bool IsTrigger() const { return mIsTrigger; }
    void SetTrigger(bool trigger);
    // Offset of the shape in the object's local space (scaled with it).
    Vector3 GetCenter() const { return mCenter; }
    void SetCenter(Vector3 center);

    // The rigid body this collider moves with (its object's or a parent's), or null.
    Rigidbody* GetAttachedRigidbody() const;
    // The world box around the shape.
    Bounds GetBounds() const;
    // The point of the shape nearest `position` (the position itself when inside). For a
    // mesh collider, the nearest point of its bounds.
    Vector3 ClosestPoint(Vector3 position) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // A size or the mesh changed: the shape is rebuilt at the next synchronisation.
    void ShapeChanged();

  private:
    friend class detail::BulletWorld;
    friend void RegisterPhysicsTypes();

    bool mIsTrigger = false;
    Vector3 mCenter;
    std::unique_ptr<detail::ColliderState> mState;
};

}  // namespace tw
