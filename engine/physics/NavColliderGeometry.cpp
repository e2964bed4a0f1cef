/*
 * Turns static colliders into world-space triangles for navigation builds. Collect walks the
 * physics world's colliders, drops the ones that do not count or lie outside the box, and hands
 * each of the rest to a helper for its shape. The helpers append to the same output, so their
 * indices are offset by the vertices already there. A box or capsule that touches the region is
 * added whole, while a mesh is filtered again triangle by triangle.
 */
#include "engine/physics/NavColliderGeometry.h"

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/render/Mesh.h"

namespace tw {

namespace {

// Around the axis, and per half sphere from the pole to the equator.
constexpr int kSegments = 8;
// Three rings put the steps from pole to equator at 30, 60 and 90 degrees.
constexpr int kRings = 3;

// Boxes that only share a face, edge or corner count as overlapping, because the comparisons
// include equality.
bool Overlaps(const Bounds& a, const Bounds& b) {
    Vector3 alo = a.Min(), ahi = a.Max(), blo = b.Min(), bhi = b.Max();
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z &&
           blo.z <= ahi.z;
}

void AddBox(const BoxCollider& box, NavInputGeometry& out) {
    const Transform& t = *box.GetTransform();
    Vector3 half = box.GetSize() * 0.5f;
    const int base = static_cast<int>(out.vertices.size());
    // The low three bits of k pick the sign on x, y and z: k = 5 is binary 101, giving +x, -y, +z.
    // The face table below relies on this numbering.
    for (int k = 0; k < 8; ++k) {
        Vector3 corner{k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                       k & 4 ? half.z : -half.z};
        // The corner is offset in local space and then transformed, so the object's rotation and
        // scale apply to it.
        out.vertices.push_back(t.TransformPoint(box.GetCenter() + corner));
    }
    static const int kFaces[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    for (int i : kFaces)
        out.indices.push_back(base + i);
}

// A capsule from cap centre a to cap centre b (a sphere when they meet) as rings of
// vertices between two poles.
void AddCapsule(Vector3 a, Vector3 b, float radius, NavInputGeometry& out) {
    // The result has 50 vertices (two poles and six rings of eight) and 96 triangles. The vertices
    // lie on the true surface, so the flat faces between them cut slightly inside it.
    Vector3 axis = b - a;
    float length = axis.Magnitude();
    // A sphere has no axis to normalise, so any direction will do.
    Vector3 up = length > 1e-6f ? axis * (1.0f / length) : Vector3::Up();
    // The helper vector must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero. An upright capsule has up.y = 1 and so uses Right.
    Vector3 side = std::fabs(up.y) < 0.9f ? Vector3::Cross(up, Vector3::Up()).Normalized()
                                          : Vector3::Cross(up, Vector3::Right()).Normalized();
    Vector3 third = Vector3::Cross(up, side);
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back(b + up * radius);
    // Rings from the top pole down to the bottom one; the two equators sit on a and b.
    for (int ring = 1; ring <= 2 * kRings; ++ring) {
        bool top = ring <= kRings;
        // Counts steps from the nearer pole: rings 1 to 6 give 1, 2, 3, 3, 2, 1.
        int fromPole = top ? ring : 2 * kRings + 1 - ring;
        float polar = fromPole * (Mathf::PI * 0.5f / kRings);
        // With radius 2, ring 1 (30 degrees) lies about 1.73 above b and is 1 wide in radius; ring
        // 5 (60 degrees) lies 1 below a with radius 1.73.
        float h = std::cos(polar) * radius * (top ? 1.0f : -1.0f);
        float r = std::sin(polar) * radius;
        Vector3 centre = (top ? b : a) + up * h;
        for (int s = 0; s < kSegments; ++s) {
            float angle = s * (2 * Mathf::PI / kSegments);
            out.vertices.push_back(centre + (side * std::cos(angle) + third * std::sin(angle)) * r);
        }
    }
    out.vertices.push_back(a - up * radius);
    const int last = static_cast<int>(out.vertices.size()) - 1;
    auto ringAt = [&](int ring, int s) {
        // Ring 0 does not exist, as the top pole sits at base. The modulo joins segment 8 back to
        // segment 0, closing the ring.
        return base + 1 + (ring - 1) * kSegments + s % kSegments;
    };
    for (int s = 0; s < kSegments; ++s) {
        out.indices.insert(out.indices.end(), {base, ringAt(1, s), ringAt(1, s + 1)});
        // The band between rings 3 and 4 is the straight side of the capsule; for a sphere those
        // rings coincide and the band has no area.
        for (int ring = 1; ring < 2 * kRings; ++ring) {
            int p = ringAt(ring, s), q = ringAt(ring, s + 1);
            int r = ringAt(ring + 1, s), u = ringAt(ring + 1, s + 1);
            out.indices.insert(out.indices.end(), {p, r, q, q, r, u});
        }
        out.indices.insert(out.indices.end(),
                           {last, ringAt(2 * kRings, s + 1), ringAt(2 * kRings, s)});
    }
}

// The mesh's triangles whose own box meets `box`.
void AddMesh(const MeshCollider& collider, const Bounds& box, NavInputGeometry& out) {
    const Mesh* mesh = collider.GetSharedMesh();
    if (!mesh)
        return;
    const Transform& t = *collider.GetTransform();
    const auto& local = mesh->GetVertices();
    const auto& tris = mesh->GetTriangles();
    std::vector<Vector3> world;
    world.reserve(local.size());
    for (Vector3 v : local)
        world.push_back(t.TransformPoint(v));
    // Index of each used vertex in `out`, or -1 while unused.
    std::vector<int> placed(world.size(), -1);
    // Copies a vertex to the output the first time a kept triangle uses it, so shared corners
    // appear once and vertices of dropped triangles never do.
    auto place = [&](uint32_t i) {
        if (placed[i] < 0) {
            placed[i] = static_cast<int>(out.vertices.size());
            out.vertices.push_back(world[i]);
        }
        return placed[i];
    };
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
        if (a >= world.size() || b >= world.size() || c >= world.size())
            continue;
        // This tests the triangle's bounding box, not the triangle itself, so a slanted triangle
        // near the region may be kept without touching it.
        Bounds tri(world[a], Vector3());
        tri.Encapsulate(world[b]);
        tri.Encapsulate(world[c]);
        if (!Overlaps(tri, box))
            continue;
        out.indices.insert(out.indices.end(), {place(a), place(b), place(c)});
    }
}

}  // namespace

void NavColliderGeometry::Collect(const Bounds& box, NavInputGeometry& out) {
    // Current is used so that a navigation build does not create a physics world just to find it
    // empty.
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world)
        return;
    for (const detail::ColliderState* state : world->Impl().Colliders()) {
        const Collider* c = state->owner;
        if (c->IsTrigger() || state->isController || c->GetAttachedRigidbody() ||
            !Overlaps(c->GetBounds(), box))
            continue;
        switch (c->GetShape()) {
            case ColliderShape::Box:
                AddBox(static_cast<const BoxCollider&>(*c), out);
                break;
            case ColliderShape::Sphere:
            case ColliderShape::Capsule: {
                Vector3 a, b;
                float radius = 0;
                if (c->GetShape() == ColliderShape::Sphere) {
                    const Transform& t = *c->GetTransform();
                    Vector3 s = t.GetLossyScale();
                    a = b = t.TransformPoint(c->GetCenter());
                    // The largest absolute scale sets the radius, as a sphere stays round: radius
                    // 0.5 with scale (1, -3, 2) becomes 1.5.
                    radius = static_cast<const SphereCollider*>(c)->GetRadius() *
                             std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
                } else {
                    detail::CapsuleEnds(*c, *c->GetTransform(), a, b, radius);
                }
                AddCapsule(a, b, radius, out);
                break;
            }
            case ColliderShape::Mesh:
                AddMesh(static_cast<const MeshCollider&>(*c), box, out);
                break;
        }
    }
}

void NavColliderGeometry::Install() {
    NavMesh::SetGeometrySource(&NavColliderGeometry::Collect);
}

}  // namespace tw
