#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace tw {

// Which sides of the capsule touched something during the last Move.
enum CollisionFlags : uint32_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

// An upright capsule moved by code, not by simulation: Move sweeps it through the static
// and kinematic colliders of the layers its layer collides with, sliding along what it
// meets and stepping up ledges no higher than the step offset. The capsule ignores the
// colliders of its own object and its descendants (a parent's, such as the deck it rides,
// still count). It takes teleports and parent motion as they are (the transform is the
// truth between moves). Queries and triggers see it like any collider.
// Dynamic bodies are neither in its way nor pushed by it: they pass through, their
// contacts reported. A move that starts sunk into an obstacle steps out of it when the
// overlap is shallower than the radius, and passes through it when deeper.
class CharacterController : public Collider {
  public:
    CharacterController();
    ~CharacterController() override;

    ColliderShape GetShape() const override { return ColliderShape::Capsule; }

    float GetRadius() const { return mRadius; }
    void SetRadius(float radius);
    // Total height, caps included. A height below the diameter counts as the diameter: the
    // capsule is then a sphere round its centre (a flat ship has height 0).
    float GetHeight() const { return mHeight; }
    void SetHeight(float height);
    float GetStepOffset() const { return mStepOffset; }
    void SetStepOffset(float offset);
    // Degrees (0 to 180); steeper ground is a wall.
    float GetSlopeLimit() const { return mSlopeLimit; }
    void SetSlopeLimit(float degrees);
    // A thin margin kept between the capsule and what it touches.
    float GetSkinWidth() const { return mSkinWidth; }
    void SetSkinWidth(float width);

    // Moves by `motion` (world units, not per second) and returns what was touched. A
    // motion that is not finite is refused (logged) and moves nothing.
    uint32_t Move(Vector3 motion);
    // Whether the last Move touched ground below.
    bool IsGrounded() const { return (mLastFlags & CollisionBelow) != 0; }
    uint32_t GetCollisionFlags() const { return mLastFlags; }
    // The displacement of the last Move divided by the frame time.
    Vector3 GetVelocity() const { return mVelocity; }
    // The world centres of the two caps and the radius: the radius scales with the larger
    // of the x and z scales, the height with y, and the capsule stands upright whatever
    // the object's rotation.
    void GetWorldCapsule(Vector3& bottom, Vector3& top, float& radius) const;

  private:
    friend void RegisterPhysicsTypes();
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    float mStepOffset = 0.3f;
    float mSlopeLimit = 45.0f;
    float mSkinWidth = 0.02f;
    uint32_t mLastFlags = CollisionNone;
    Vector3 mVelocity;
};

}  // namespace tw
