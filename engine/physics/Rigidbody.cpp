/*
 * Keeps a rigid body's settings and passes them to its Bullet body while the component is enabled.
 * The state pointer tells whether the body is in the physics world: setters store their value
 * first and then report the change, and methods that need the Bullet body fetch it through Live.
 * Without a live body, getters fall back to stored values and forces are dropped. Vectors that are
 * not finite are logged and ignored, and a kinematic body takes no velocity, force or sleep
 * request.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletWorld.h"

namespace tw {

using detail::FromBt;
using detail::ToBt;

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool CheckVector(Vector3 v, const char* what) {
    if (Finite(v))
        return true;
    Log::Error(std::string("Rigidbody.") + what + ": the vector is not a number");
    return false;
}

}  // namespace

Rigidbody::Rigidbody() {
    // The solver moves the body, so the component itself needs no update calls.
    SetReceivesUpdates(false);
}

Rigidbody::~Rigidbody() {
    // Covers destruction while still registered. Current is used so that a destructor never
    // creates a physics world.
    if (mState && PhysicsWorld::Current())
        PhysicsWorld::Current()->Impl().RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().Impl().RemoveBody(*this);
}

// Gives the prepared Bullet state, or null when the body is not in the world, so callers must test
// it. The cast lets const getters prepare the body too.
detail::BodyState* Rigidbody::Live() const {
    if (!mState)
        return nullptr;
    return PhysicsWorld::Get().Impl().PrepareBody(const_cast<Rigidbody&>(*this));
}

void Rigidbody::PropertiesChanged() {
    // With no state there is nothing to tell; the new value simply stays in the member.
    if (mState)
        PhysicsWorld::Get().Impl().BodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass)) {
        Log::Error("Rigidbody.SetMass: the mass is not a number");
        return;
    }
    // Bullet treats a mass of zero as a static body, so zero and negative masses are raised to a
    // tiny positive one.
    mMass = std::fmax(mass, 1e-7f);
    PropertiesChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same value again returns early and does not report a change to the world.
    if (kinematic == mKinematic)
        return;
    mKinematic = kinematic;
    PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == mUseGravity)
        return;
    mUseGravity = use;
    PropertiesChanged();
}

void Rigidbody::SetDrag(float drag) {
    // Negative, infinite and NaN drag all become zero, without an error.
    mDrag = std::isfinite(drag) ? std::fmax(drag, 0.0f) : 0.0f;
    PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    mAngularDrag = std::isfinite(drag) ? std::fmax(drag, 0.0f) : 0.0f;
    PropertiesChanged();
}

void Rigidbody::SetContinuous(bool continuous) {
    if (continuous == mContinuous)
        return;
    mContinuous = continuous;
    PropertiesChanged();
}

Vector3 Rigidbody::GetVelocity() const {
    if (detail::BodyState* s = Live())
        return FromBt(s->body->getLinearVelocity());
    return mVelocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!CheckVector(velocity, "SetVelocity"))
        return;
    // Stored even when the body is not live or is kinematic, so the value is kept although Bullet
    // does not receive it.
    mVelocity = velocity;
    if (detail::BodyState* s = Live(); s && !mKinematic) {
        s->body->setLinearVelocity(ToBt(velocity));
        // A sleeping body is not moved by the solver, so it must be woken for the new velocity to
        // take effect.
        s->body->activate(true);
    }
}

Vector3 Rigidbody::GetAngularVelocity() const {
    if (detail::BodyState* s = Live())
        return FromBt(s->body->getAngularVelocity());
    return mAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!CheckVector(velocity, "SetAngularVelocity"))
        return;
    mAngularVelocity = velocity;
    if (detail::BodyState* s = Live(); s && !mKinematic) {
        s->body->setAngularVelocity(ToBt(velocity));
        s->body->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    detail::BodyState* s = Live();
    // Without a live body the spin is left out and the stored linear velocity is the answer.
    if (!s)
        return mVelocity;
    // Bullet expects the offset from the centre of mass and adds the spin's share. Spinning at 2
    // about y, a point 3 along x gains (0, 0, -6).
    return FromBt(
        s->body->getVelocityInLocalPoint(ToBt(worldPoint) - s->body->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!CheckVector(force, "AddForce"))
        return;
    detail::BodyState* s = Live();
    if (!s || mKinematic)
        return;
    btRigidBody& b = *s->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: an acceleration of 3 on
            // mass 4 becomes a force of 12, which gives 3 again. Forces act over the next step,
            // while impulses change the velocity at once.
            b.applyCentralForce(ToBt(force * mMass));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(ToBt(force * mMass));
            break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (!CheckVector(force, "AddForceAtPosition") || !CheckVector(worldPoint, "AddForceAtPosition"))
        return;
    detail::BodyState* s = Live();
    if (!s || mKinematic)
        return;
    btRigidBody& b = *s->body;
    // The lever arm from the centre of mass, in world axes. A force whose line misses the centre
    // also turns the body.
    btVector3 rel = ToBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(ToBt(force * mMass), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(ToBt(force * mMass), rel);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!CheckVector(torque, "AddTorque"))
        return;
    detail::BodyState* s = Live();
    if (!s || mKinematic)
        return;
    btRigidBody& b = *s->body;
    btVector3 t = ToBt(torque);
    // Acceleration and velocity change ignore the inertia: undo it first.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        btMatrix3x3 inv = b.getInvInertiaTensorWorld();
        // A body that cannot turn about some axis has a zero there and no inverse, so its torque
        // is used as given. Otherwise the inertia is multiplied in: with inertia 5, a wanted 2
        // becomes 10, and Bullet's division brings it back to 2.
        if (inv.determinant() != 0)
            t = inv.inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b.applyTorque(t);
    else
        b.applyTorqueImpulse(t);
    b.activate(true);
}

Vector3 Rigidbody::GetCenterOfMass() const {
    // The live state holds the centre in use, which may differ from the stored one when none was
    // set.
    if (detail::BodyState* s = Live())
        return s->com;
    return mCom;
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    if (!CheckVector(local, "SetCenterOfMass"))
        return;
    mCom = local;
    // The flag separates a centre deliberately set to the origin from one that was never set.
    mComSet = true;
    PropertiesChanged();
}

void Rigidbody::ResetCenterOfMass() {
    mComSet = false;
    mCom = Vector3();
    PropertiesChanged();
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
    const Transform* t = GetTransform();
    // The centre is turned and moved but not scaled by the transform.
    return t->GetPosition() + t->GetRotation() * GetCenterOfMass();
}

bool Rigidbody::IsSleeping() const {
    detail::BodyState* s = Live();
    // A body outside the world or a kinematic one is reported as awake.
    return s && !mKinematic && !s->body->isActive();
}

void Rigidbody::Sleep() {
    detail::BodyState* s = Live();
    if (!s || mKinematic)
        return;
    // Motion is cleared first, so the body does not carry on with its old velocity when it wakes.
    s->body->setLinearVelocity(btVector3(0, 0, 0));
    s->body->setAngularVelocity(btVector3(0, 0, 0));
    s->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (detail::BodyState* s = Live())
        s->body->activate(true);
}

Bounds Rigidbody::GetBounds() const {
    detail::BodyState* s = Live();
    // A body without colliders gives a box of zero size at its position.
    if (!s || s->children.empty())
        return Bounds(GetTransform()->GetPosition(), Vector3());
    // Starts from a real collider's box, because growing a default one would pull in a point that
    // belongs to none of them.
    Bounds box = s->children.front()->owner->GetBounds();
    for (const detail::ColliderState* c : s->children) {
        Bounds b = c->owner->GetBounds();
        box.Encapsulate(b.Min());
        box.Encapsulate(b.Max());
    }
    return box;
}

Vector3 Rigidbody::ClosestPointOnBounds(Vector3 position) const {
    Bounds b = GetBounds();
    Vector3 lo = b.Min(), hi = b.Max();
    // Clamps each axis on its own: with a range of 0 to 2, 5 becomes 2 and 1 stays 1. A point
    // inside the box is returned unchanged.
    return {std::fmin(std::fmax(position.x, lo.x), hi.x),
            std::fmin(std::fmax(position.y, lo.y), hi.y),
            std::fmin(std::fmax(position.z, lo.z), hi.z)};
}

}  // namespace tw
