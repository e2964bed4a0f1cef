/*
 * Ties a scene object's collision shape to the physics world and answers geometric questions about
 * it. Enabling adds the collider to the world and disabling removes it; in between, changes are
 * reported only while the collider has state there. Bounds and closest points are worked out from
 * the current transform and the shape's own measures, so they need no synchronisation. Both share
 * the capsule helper, which also covers character controllers.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/render/Mesh.h"

namespace tw {

namespace {

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A sphere scales by its largest axis, so it stays a sphere under uneven scale: scale (1, -3, 2)
// gives 3.
float MaxAbs(Vector3 v) {
    return std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
}

// The world box of a local box (centre, half size) under the transform.
Bounds WorldBox(const Transform& t, Vector3 center, Vector3 half) {
    Vector3 c = t.TransformPoint(center);
    Vector3 h = Vector3::Scale(half, Abs(t.GetLossyScale()));
    Quaternion q = t.GetRotation();
    // Each scaled half axis is turned into world space, and the absolute parts are summed to get
    // the half size of the enclosing box. A cube of half size 1 turned 45 degrees about y reaches
    // 0.707 + 0.707 = 1.414 along x and z, and 1 along y. Bounds takes the full size, hence the
    // doubling.
    Vector3 ax = Abs(q * Vector3(h.x, 0, 0)), ay = Abs(q * Vector3(0, h.y, 0)),
            az = Abs(q * Vector3(0, 0, h.z));
    return Bounds(c, (ax + ay + az) * 2.0f);
}

Vector3 ClampToBounds(const Bounds& b, Vector3 p) {
    Vector3 lo = b.Min(), hi = b.Max();
    return {std::fmin(std::fmax(p.x, lo.x), hi.x), std::fmin(std::fmax(p.y, lo.y), hi.y),
            std::fmin(std::fmax(p.z, lo.z), hi.z)};
}

// The two cap centres and the radius of a capsule collider in world space.
void CapsuleColliderEnds(const CapsuleCollider& c, const Transform& t, Vector3& a, Vector3& b,
                         float& radius) {
    Vector3 s = Abs(t.GetLossyScale());
    int axis = c.GetDirection();
    // The length scales with the capsule's own axis, the radius with the larger of the other two.
    // Radius 0.5 and height 2 along y under scale (2, 3, 1) give radius 1 and a half distance of 2
    // * 3 * 0.5 - 1 = 2.
    float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
    float across =
        axis == 0 ? std::fmax(s.y, s.z) : (axis == 1 ? std::fmax(s.x, s.z) : std::fmax(s.x, s.y));
    radius = c.GetRadius() * across;
    // The clamp turns a capsule shorter than its diameter into a sphere, both ends on the centre.
    float half = std::fmax(c.GetHeight() * along * 0.5f - radius, 0.0f);
    Vector3 dir = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
    Vector3 mid = t.TransformPoint(c.GetCenter());
    Vector3 w = t.GetRotation() * dir;
    a = mid - w * half;
    b = mid + w * half;
}

}  // namespace

namespace detail {

// A controller's capsule stands upright whatever its turn.
void CapsuleEnds(const Collider& c, const Transform& t, Vector3& a, Vector3& b, float& radius) {
    // Controllers report the Capsule shape too but are not CapsuleColliders, so they must be
    // singled out before the static_cast below.
    if (const auto* controller = dynamic_cast<const CharacterController*>(&c)) {
        float height = 0;
        ControllerSize(*controller, t.GetLossyScale(), radius, height);
        Vector3 mid = t.TransformPoint(c.GetCenter());
        Vector3 half = Vector3::Up() * (height * 0.5f - radius);
        a = mid - half;
        b = mid + half;
        return;
    }
    CapsuleColliderEnds(static_cast<const CapsuleCollider&>(c), t, a, b, radius);
}

}  // namespace detail

Collider::Collider() {
    SetReceivesUpdates(false);
}

// Removes the collider for good, without the parking flag that OnDisable passes, and only if a
// physics world still exists.
Collider::~Collider() {
    if (mState && PhysicsWorld::Current())
        PhysicsWorld::Current()->Impl().RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == mIsTrigger)
        return;
    mIsTrigger = trigger;
    // The flag tells a trigger switch (true) from a shape change (false).
    if (mState)
        PhysicsWorld::Get().Impl().ColliderChanged(*this, true);
}

void Collider::SetCenter(Vector3 center) {
    mCenter = center;
    ShapeChanged();
}

// Without state there is nothing in the world to update, so setters also work on a collider that
// was never enabled.
void Collider::ShapeChanged() {
    if (mState)
        PhysicsWorld::Get().Impl().ColliderChanged(*this, false);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Impl().AddCollider(*this);
}

void Collider::OnDisable() {
    // A pooled collider comes back often: it waits parked where it can.
    PhysicsWorld::Get().Impl().RemoveCollider(*this, true);
}

// A controller never has a body, even below a Rigidbody. An inactive collider looks up the
// hierarchy; an active one reads the body the physics world recorded.
Rigidbody* Collider::GetAttachedRigidbody() const {
    if (dynamic_cast<const CharacterController*>(this))
        return nullptr;
    if (!IsActiveAndEnabled())
        return GetComponentInParent<Rigidbody>();
    // Must come before the read, so that the recorded body is current.
    PhysicsWorld::Get().Impl().EnsureAttached();
    return mState ? mState->attached : nullptr;
}

Bounds Collider::GetBounds() const {
    const Transform& t = *GetTransform();
    switch (GetShape()) {
        case ColliderShape::Box:
            return WorldBox(t, mCenter, static_cast<const BoxCollider*>(this)->GetSize() * 0.5f);
        case ColliderShape::Sphere: {
            float r =
                static_cast<const SphereCollider*>(this)->GetRadius() * MaxAbs(t.GetLossyScale());
            return Bounds(t.TransformPoint(mCenter), Vector3::One() * (2 * r));
        }
        case ColliderShape::Capsule: {
            Vector3 a, b;
            float r = 0;
            detail::CapsuleEnds(*this, t, a, b, r);
            // Starts with the cube around one cap and grows it by two opposite corners of the cube
            // around the other, which encloses the whole capsule.
            Bounds box(a, Vector3::One() * (2 * r));
            box.Encapsulate(b + Vector3::One() * r);
            box.Encapsulate(b - Vector3::One() * r);
            return box;
        }
        case ColliderShape::Mesh: {
            const Mesh* mesh = static_cast<const MeshCollider*>(this)->GetSharedMesh();
            // Without a mesh the box has no size and sits at the object's position.
            if (!mesh)
                return Bounds(t.GetPosition(), Vector3());
            // Uses the mesh's own centre; mCenter plays no part for meshes.
            return WorldBox(t, mesh->GetBounds().center, mesh->GetBounds().extents);
        }
    }
    return Bounds(t.GetPosition(), Vector3());
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    const Transform& t = *GetTransform();
    switch (GetShape()) {
        case ColliderShape::Box: {
            // In the box's own unscaled frame a clamp is exact, even under scale.
            Vector3 local = t.InverseTransformPoint(position);
            Vector3 half = static_cast<const BoxCollider*>(this)->GetSize() * 0.5f;
            // The box is built in local space, where its sides line up with the axes, so the
            // centre and size go in unscaled.
            Bounds box(mCenter, half * 2.0f);
            return t.TransformPoint(ClampToBounds(box, local));
        }
        case ColliderShape::Sphere: {
            Vector3 c = t.TransformPoint(mCenter);
            float r =
                static_cast<const SphereCollider*>(this)->GetRadius() * MaxAbs(t.GetLossyScale());
            Vector3 d = position - c;
            float m = d.Magnitude();
            // Inside, the point is returned as it is, which also catches a zero distance before
            // the division. Outside, it is pulled back to the surface: radius 2 at distance 5
            // scales the offset by 0.4.
            return m <= r ? position : c + d * (r / m);
        }
        case ColliderShape::Capsule: {
            Vector3 a, b;
            float r = 0;
            detail::CapsuleEnds(*this, t, a, b, r);
            Vector3 ab = b - a;
            float len2 = ab.SqrMagnitude();
            // Finds how far along the segment the point projects, held between the ends. For a =
            // (0, 0, 0), b = (0, 2, 0) and the point (3, 5, 0), 10 / 4 = 2.5 becomes 1, the cap
            // centre b. Coinciding ends give 0, and the capsule is treated as a sphere.
            float k = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(position - a, ab) / len2) : 0.0f;
            Vector3 c = a + ab * k;
            Vector3 d = position - c;
            float m = d.Magnitude();
            return m <= r ? position : c + d * (r / m);
        }
        case ColliderShape::Mesh:
            return ClampToBounds(GetBounds(), position);
    }
    return position;
}

}  // namespace tw
