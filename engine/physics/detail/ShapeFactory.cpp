/*
 * Turns a collider's settings and scale into a Bullet shape, stored in a ShapeHolder together with
 * its volume and the scale it was built for. BuildShape picks the kind: boxes, spheres and
 * capsules are made anew in out.own, while a mesh keeps its triangle tree in out.mesh and reuses
 * it until the mesh or its version changes. ResizeBox is the shortcut that alters an existing box
 * in place; when it returns false, the holder is unchanged and BuildShape is the way to get a
 * shape.
 */
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshColliderShape.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/TriangleMeshShape.h"
#include "engine/render/Mesh.h"

namespace tw::detail {

namespace {

constexpr float kPi = 3.14159265f;
// Floor for radii and half extents, so that a zero size or scale still gives a shape with some
// volume.
constexpr float kMinSize = 1e-4f;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float Component(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

bool BuildMesh(const MeshCollider& c, Vector3 scale, ShapeHolder& out, BulletWorld& world) {
    // A scaled wrapper points into the tree of out.mesh, so it has to go before that tree may be
    // released below.
    out.own.reset();
    const Mesh* mesh = c.GetSharedMesh();
    // The version catches a mesh edited in place, where the pointer alone would look unchanged.
    bool same = out.mesh && mesh == out.meshSource && mesh && mesh->Version() == out.meshVersion;
    if (!same) {
        out.mesh.reset();
        out.meshSource = mesh;
        out.meshVersion = mesh ? mesh->Version() : 0;
        // Fewer than three indices cannot form a triangle. As out.mesh is already empty, the next
        // call tries again.
        if (!mesh || mesh->GetTriangles().size() < 3 || mesh->GetVertices().empty())
            return false;
        out.mesh = c.GetPrebuiltShape();
        if (!out.mesh) {
            out.mesh = MeshColliderShape::Build(mesh->GetVertices(), mesh->GetTriangles());
            if (out.mesh)
                world.CountMeshTreeBuilt();
        }
        if (!out.mesh)
            return false;
    }
    // The tree is in unscaled mesh coordinates, so a new scale needs only a new wrapper. The sign
    // is kept here to mirror the mesh, whereas the volume below takes absolute values and is that
    // of the bounding box: bounds 2, 1, 3 at scale (-1, 2, 1) give 2 * 2 * 3 = 12.
    if (!(scale == Vector3::One()))
        out.own = std::make_unique<btScaledBvhTriangleMeshShape>(out.MeshShape(), ToBt(scale));
    Vector3 size = Vector3::Scale(mesh->GetBounds().Size(), Abs(scale));
    out.volume = size.x * size.y * size.z;
    return true;
}

}  // namespace

// The capsule stands along y and stays round, so the larger of x and z scales the radius. Radius
// 0.5 and height 2 at scale (2, 1, 1) give radius 1 and height 2, which is a sphere; the height
// never falls below the diameter.
void ControllerSize(const CharacterController& c, Vector3 scale, float& radius, float& height) {
    Vector3 s = Abs(scale);
    radius = std::fmax(c.GetRadius() * std::fmax(s.x, s.z), kMinSize);
    height = std::fmax(c.GetHeight() * s.y, 2 * radius);
}

namespace {

Vector3 BoxHalf(const Collider& c, Vector3 s) {
    Vector3 half = Vector3::Scale(static_cast<const BoxCollider&>(c).GetSize(), s) * 0.5f;
    return {std::fmax(half.x, kMinSize), std::fmax(half.y, kMinSize), std::fmax(half.z, kMinSize)};
}

// Bullet's box keeps its margin inside; a thin box needs a thinner margin.
float BoxMargin(Vector3 half) {
    return std::fmin(0.04f, std::fmin(half.x, std::fmin(half.y, half.z)));
}

}  // namespace

bool ResizeBox(const Collider& c, Vector3 scale, ShapeHolder& out) {
    if (c.GetShape() != ColliderShape::Box || !out.own ||
        out.own->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return false;
    auto* box = static_cast<btBoxShape*>(out.own.get());
    Vector3 half = BoxHalf(c, Abs(scale));
    float margin = BoxMargin(half);
    // The same extents and margin as a new box of this size.
    box->setMargin(margin);
    // Must follow setMargin, which itself rewrites these dimensions from the old size. Bullet
    // stores them without the margin: a half extent of 0.5 with margin 0.04 is kept as 0.46.
    box->setImplicitShapeDimensions(ToBt(half) - btVector3(margin, margin, margin));
    out.scale = scale;
    out.volume = 8 * half.x * half.y * half.z;
    out.built = true;
    return true;
}

bool BuildShape(const Collider& c, Vector3 scale, ShapeHolder& out, BulletWorld& world) {
    // Stays false if the mesh case below gives up.
    out.built = false;
    out.scale = scale;
    Vector3 s = Abs(scale);
    switch (c.GetShape()) {
        case ColliderShape::Box: {
            Vector3 half = BoxHalf(c, s);
            out.own = std::make_unique<btBoxShape>(ToBt(half));
            out.own->setMargin(BoxMargin(half));
            out.volume = 8 * half.x * half.y * half.z;
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3,
            // 2) becomes 1.5.
            float r = static_cast<const SphereCollider&>(c).GetRadius() *
                      std::fmax(s.x, std::fmax(s.y, s.z));
            r = std::fmax(r, kMinSize);
            out.own = std::make_unique<btSphereShape>(r);
            out.volume = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ColliderShape::Capsule: {
            // Tested before the cast to CapsuleCollider, because a character controller reports
            // the same shape kind but is sized by ControllerSize.
            if (const auto* controller = dynamic_cast<const CharacterController*>(&c)) {
                float r = 0, h = 0;
                ControllerSize(*controller, scale, r, h);
                out.own = std::make_unique<btCapsuleShape>(r, h - 2 * r);
                out.volume = kPi * r * r * (h - 2 * r) + 4.0f / 3.0f * kPi * r * r * r;
                break;
            }
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            int axis = cap.GetDirection();
            // The radius takes the larger scale of the two axes across the capsule, the height the
            // one along it. For axis 0, radius 0.5, height 2 and scale (3, 1, 2), r is 1, h is 6
            // and body is 4; Bullet wants that body length, without the round caps.
            float across = axis == 0 ? std::fmax(s.y, s.z)
                                     : (axis == 1 ? std::fmax(s.x, s.z) : std::fmax(s.x, s.y));
            float r = std::fmax(cap.GetRadius() * across, kMinSize);
            float h = std::fmax(cap.GetHeight() * Component(s, axis), 2 * r);
            float body = h - 2 * r;
            if (axis == 0)
                out.own = std::make_unique<btCapsuleShapeX>(r, body);
            else if (axis == 2)
                out.own = std::make_unique<btCapsuleShapeZ>(r, body);
            else
                out.own = std::make_unique<btCapsuleShape>(r, body);
            out.volume = kPi * r * r * body + 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ColliderShape::Mesh:
            if (!BuildMesh(static_cast<const MeshCollider&>(c), scale, out, world))
                return false;
            break;
    }
    out.built = true;
    return true;
}

}  // namespace tw::detail
