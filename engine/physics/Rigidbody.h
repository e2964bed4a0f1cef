#pragma once

#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw {

namespace detail {
struct BodyState;
class BulletWorld;
}  // namespace detail

enum class ForceMode {
    Force,           // mass × distance / time², over the next step
    Acceleration,    // distance / time², over the next step, whatever the mass
    Impulse,         // mass × distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

// Moves its object (and the colliders on it and its children) by simulation. A kinematic
// body follows its transform and pushes dynamic ones. Forces of Force and Acceleration act
// in the next step; impulses and velocity changes at once.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float GetMass() const { return mMass; }
    // At least 1e-7 (a body of no mass would be static).
    void SetMass(float mass);
    bool IsKinematic() const { return mKinematic; }
    void SetKinematic(bool kinematic);
    bool GetUseGravity() const { return mUseGravity; }
    void SetUseGravity(bool use);
    float GetDrag() const { return mDrag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag);
    // Swept collision against fast motion, for small quick bodies.
    bool IsContinuous() const { return mContinuous; }
    void SetContinuous(bool continuous);

    Vector3 GetVelocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about the world axes.
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    // Velocity of the body's material at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // In the body's local frame (rotated, not scaled). By default the volume-weighted
    // middle of its colliders; a set value holds until ResetCenterOfMass.
    Vector3 GetCenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 GetWorldCenterOfMass() const;

    bool IsSleeping() const;
    // Stops the body until something wakes it (a contact, a force, WakeUp).
    void Sleep();
    void WakeUp();

    // The world box around its colliders (a point at the object without any).
    Bounds GetBounds() const;
    Vector3 ClosestPointOnBounds(Vector3 position) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::BulletWorld;
    friend void RegisterPhysicsTypes();

    // The simulated body, made or rebuilt first if needed; null while not in the world.
    detail::BodyState* Live() const;
    void PropertiesChanged();

    float mMass = 1.0f;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    bool mKinematic = false;
    bool mUseGravity = true;
    bool mContinuous = false;
    bool mComSet = false;
    Vector3 mCom;
    Vector3 mVelocity;
    Vector3 mAngularVelocity;
    std::unique_ptr<detail::BodyState> mState;
};

}  // namespace tw
