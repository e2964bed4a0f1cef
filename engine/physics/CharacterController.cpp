/*
 * Moves an upright capsule on demand and remembers what the move touched and how fast it went.
 * Setters refuse bad values and keep the old ones. Move brings the physics world up to date, lets
 * a ControllerSweep work out the allowed displacement, and adds that to the transform. Flags and
 * velocity are written only by a move that completes, so a refused one leaves the earlier results
 * in place.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ControllerSweep.h"

namespace tw {

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A size of zero or more, else an error naming the setter and the value kept.
bool ValidSize(float value, const char* setter) {
    // The finite test is needed for infinity, which would pass the comparison; NaN fails both.
    if (std::isfinite(value) && value >= 0)
        return true;
    Log::Error(std::string("CharacterController.") + setter +
               ": the value must be a number of zero or more; the old value is kept");
    return false;
}

}  // namespace

CharacterController::CharacterController() = default;

CharacterController::~CharacterController() = default;

void CharacterController::SetRadius(float radius) {
    if (!ValidSize(radius, "SetRadius"))
        return;
    mRadius = radius;
    // Radius and height define the capsule, so they report a shape change; the step offset, slope
    // limit and skin width are merely stored.
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    if (!ValidSize(height, "SetHeight"))
        return;
    mHeight = height;
    ShapeChanged();
}

void CharacterController::SetStepOffset(float offset) {
    if (ValidSize(offset, "SetStepOffset"))
        mStepOffset = offset;
}

void CharacterController::SetSlopeLimit(float degrees) {
    if (!ValidSize(degrees, "SetSlopeLimit"))
        return;
    // Too large a limit is clamped, not refused: 200 becomes 180.
    mSlopeLimit = std::fmin(degrees, 180.0f);
}

void CharacterController::SetSkinWidth(float width) {
    if (ValidSize(width, "SetSkinWidth"))
        mSkinWidth = width;
}

void CharacterController::GetWorldCapsule(Vector3& bottom, Vector3& top, float& radius) const {
    const Transform* t = GetTransform();
    float height = 0;
    detail::ControllerSize(*this, t->GetLossyScale(), radius, height);
    Vector3 mid = t->TransformPoint(GetCenter());
    // From the centre to each cap centre: height 2 and radius 0.5 give 0.5 up and down. A height
    // equal to the diameter gives zero, a sphere.
    Vector3 half = Vector3::Up() * (height * 0.5f - radius);
    bottom = mid - half;
    top = mid + half;
}

uint32_t CharacterController::Move(Vector3 motion) {
    if (!Finite(motion)) {
        Log::Error("CharacterController.Move: the motion is not finite; nothing moves", this);
        return CollisionNone;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("CharacterController.Move: the controller is not active and enabled", this);
        return CollisionNone;
    }
    detail::BulletWorld& world = PhysicsWorld::Get().Impl();
    // Teleports, parent motion and everything else moved since are taken as they are.
    world.Sync();
    detail::ControllerSweep sweep(world, *this);
    detail::ControllerSweep::Result result = sweep.Move(motion);
    // Checked again after the sweep, so that a NaN or infinity never reaches the transform.
    if (!Finite(result.displacement)) {
        Log::Error("CharacterController.Move: the move came out not finite; nothing moves", this);
        return CollisionNone;
    }
    Transform* t = GetTransform();
    t->SetPosition(t->GetPosition() + result.displacement);
    mLastFlags = result.flags;
    float dt = Time::DeltaTime();
    // A frame time of zero gives zero velocity and avoids the division. Otherwise 0.1 units in a
    // 0.02 s frame make 5 units per second, from the distance really covered, not the motion asked
    // for.
    mVelocity = dt > 0 ? result.displacement / dt : Vector3();
    return mLastFlags;
}

}  // namespace tw
