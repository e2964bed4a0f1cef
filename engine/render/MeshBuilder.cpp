/*
 * Builds flat-shaded solids as lists of convex polygons and turns them into meshes. The public
 * builders check their sizes first, then either hand corners straight to Faces (box and wedge) or
 * describe a bottom-to-top profile of rings that Lathe sweeps into polygons (cylinder, cone,
 * sphere and capsule). Faces::Polygon settles winding and normal for each face by comparing it
 * with the solid's centre, so callers may list corners in either rotational order. Faces::Make
 * comes last and moves the gathered arrays into a new mesh, which leaves the Faces object spent.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace tw {

namespace {
constexpr float kPi = 3.14159265358979f;

// NaN and infinity fail here as well as zero and negatives; a NaN would otherwise spread into
// every corner computed from it.
bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

// Callers chain these checks with ||, so only the first bad dimension is logged. The name is taken
// by reference because the caller still moves it into the mesh afterwards.
bool CheckSize(const std::string& name, const char* what, float v) {
    if (Positive(v))
        return true;
    Log::Error(Format("Mesh '{0}': the {1} must be positive, not {2}", name, what, v));
    return false;
}

// Flat faces of a convex solid: each face is wound away from the solid's centre.
struct Faces {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    // Must lie strictly inside the solid: Polygon decides which way is outwards from the sign of a
    // dot product against it.
    Vector3 centre;

    // A convex planar polygon, its first corner shared by a fan of triangles.
    void Polygon(std::vector<Vector3> p, std::vector<Vector2> uv) {
        Vector3 n;
        // The first three corners may coincide or lie on one line, so the fan is searched until
        // one triangle has a usable area.
        for (size_t i = 1; i + 1 < p.size() && n.SqrMagnitude() < 1e-12f; ++i)
            n = Vector3::Cross(p[i] - p[0], p[i + 1] - p[0]);
        Vector3 mid;
        for (const Vector3& q : p)
            mid = mid + q;
        mid = mid * (1.0f / static_cast<float>(p.size()));
        // A normal that points towards the centre means the corners run the wrong way round.
        // Reversing all but the first corner flips the winding and keeps the fan's shared corner;
        // the texture coordinates must be reversed with them to stay on their corners.
        if (Vector3::Dot(n, mid - centre) < 0.0f) {
            std::reverse(p.begin() + 1, p.end());
            std::reverse(uv.begin() + 1, uv.end());
            n = n * -1.0f;
        }
        n = n.Normalized();
        // Corners are appended anew for each polygon, never shared, so an edge between two faces
        // keeps two normals and looks sharp.
        auto first = static_cast<uint32_t>(positions.size());
        for (size_t i = 0; i < p.size(); ++i) {
            positions.push_back(p[i]);
            normals.push_back(n);
            uvs.push_back(uv[i]);
        }
        // With first = 8 and four corners this gives (8, 9, 10) and (8, 10, 11).
        for (uint32_t i = 1; i + 1 < p.size(); ++i)
            indices.insert(indices.end(), {first, first + i, first + i + 1});
    }

    Mesh* Make(std::string name) {
        Mesh* mesh = Mesh::Create(std::move(name));
        // The size is read before the positions are moved away. Beyond this count the vertex
        // indices no longer suit 16 bits.
        if (positions.size() > 65535)
            mesh->SetIndexFormat(IndexFormat::UInt32);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(0, std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        mesh->RecalculateBounds();
        return mesh;
    }
};

struct Ring {
    float radius;
    float y;
};

// Turns a profile (bottom to top) about the y axis; an end with a radius is closed by a
// flat disc.
Mesh* Lathe(std::string name, const std::vector<Ring>& profile, int segments) {
    // The profile must not be empty and segments must be at least 3; the builders below ensure
    // both.
    Faces f;
    float bottom = profile.front().y;
    float top = profile.back().y;
    float height = top - bottom;
    f.centre = {0.0f, (bottom + top) * 0.5f, 0.0f};
    auto at = [&](const Ring& r, int j) {
        // The modulo makes the last column reuse the exact positions of column 0, so the seam has
        // no crack from rounding. uvAt leaves j unwrapped, so its u still runs up to 1 there
        // instead of jumping back to 0.
        float a = 2.0f * kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
        return Vector3{r.radius * std::cos(a), r.y, r.radius * std::sin(a)};
    };
    auto uvAt = [&](const Ring& r, int j) {
        return Vector2{static_cast<float>(j) / static_cast<float>(segments),
                       height > 0.0f ? (r.y - bottom) / height : 0.0f};
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Ring& lo = profile[i];
        const Ring& hi = profile[i + 1];
        if (lo.y == hi.y && lo.radius == hi.radius)
            continue;  // a band of no height (a capsule that is a sphere)
        for (int j = 0; j < segments; ++j) {
            // A ring of no radius is a single point, so the band narrows to triangles; a quad
            // there would have two equal corners.
            if (lo.radius <= 0.0f) {
                f.Polygon({at(lo, j), at(hi, j), at(hi, j + 1)},
                          {uvAt(lo, j), uvAt(hi, j), uvAt(hi, j + 1)});
            } else if (hi.radius <= 0.0f) {
                f.Polygon({at(lo, j), at(lo, j + 1), at(hi, j)},
                          {uvAt(lo, j), uvAt(lo, j + 1), uvAt(hi, j)});
            } else {
                f.Polygon({at(lo, j), at(lo, j + 1), at(hi, j + 1), at(hi, j)},
                          {uvAt(lo, j), uvAt(lo, j + 1), uvAt(hi, j + 1), uvAt(hi, j)});
            }
        }
    }
    // Pointed ends are skipped, since the triangles of their band already meet there. A cone
    // therefore gets one disc and a cylinder two.
    for (const Ring* end : {&profile.front(), &profile.back()}) {
        if (end->radius <= 0.0f)
            continue;
        std::vector<Vector3> p;
        std::vector<Vector2> uv;
        for (int j = 0; j < segments; ++j) {
            Vector3 q = at(*end, j);
            p.push_back(q);
            // Maps the disc onto the circle inscribed in the texture: x = -radius gives u = 0, the
            // middle 0.5 and x = radius gives 1.
            uv.push_back({0.5f + q.x / (2.0f * end->radius), 0.5f + q.z / (2.0f * end->radius)});
        }
        f.Polygon(std::move(p), std::move(uv));
    }
    return f.Make(std::move(name));
}

}  // namespace

Mesh* MeshBuilder::Box(std::string name, Vector3 size) {
    if (!CheckSize(name, "width", size.x) || !CheckSize(name, "height", size.y) ||
        !CheckSize(name, "depth", size.z))
        return nullptr;
    Vector3 h = size * 0.5f;
    Faces f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n = axes[a] * sign;
            Vector3 u = axes[(a + 1) % 3];
            // With v = n x u, the cross product u x v is n again, so the corners below already run
            // outwards for both signs.
            Vector3 v = Vector3::Cross(n, u);
            auto corner = [&](float su, float sv) {
                Vector3 p = n + u * su + v * sv;
                // Corners are first built on a cube from -1 to 1, then scaled per axis: a width of
                // 4 has h.x = 2, so x becomes -2 or 2.
                return Vector3{p.x * h.x, p.y * h.y, p.z * h.z};
            };
            f.Polygon({corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)},
                      {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        }
    }
    return f.Make(std::move(name));
}

Mesh* MeshBuilder::Wedge(std::string name, Vector3 size) {
    if (!CheckSize(name, "width", size.x) || !CheckSize(name, "height", size.y) ||
        !CheckSize(name, "depth", size.z))
        return nullptr;
    Vector3 h = size * 0.5f;
    Vector3 frontL{-h.x, -h.y, -h.z}, frontR{h.x, -h.y, -h.z};
    Vector3 backL{-h.x, -h.y, h.z}, backR{h.x, -h.y, h.z};
    Vector3 topL{-h.x, h.y, h.z}, topR{h.x, h.y, h.z};
    // The slope passes through the origin, so a centre left there would give a dot product of
    // about zero for that face and no clear outside. The centroid of the triangular side avoids
    // this: half sizes of 1 put it at y = -1/3, z = 1/3.
    Faces f;
    // The middle of the solid, not of its box: every face is wound away from it.
    f.centre = {0.0f, -h.y / 3.0f, h.z / 3.0f};
    std::vector<Vector2> quad{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    f.Polygon({frontL, frontR, backR, backL}, quad);
    f.Polygon({backL, backR, topR, topL}, quad);
    f.Polygon({frontL, frontR, topR, topL}, quad);
    f.Polygon({frontL, backL, topL}, {{0, 0}, {1, 0}, {1, 1}});
    f.Polygon({frontR, backR, topR}, {{1, 0}, {0, 0}, {0, 1}});
    return f.Make(std::move(name));
}

Mesh* MeshBuilder::Cylinder(std::string name, float radius, float height, int segments) {
    if (!CheckSize(name, "radius", radius) || !CheckSize(name, "height", height))
        return nullptr;
    return Lathe(std::move(name), {{radius, -height * 0.5f}, {radius, height * 0.5f}},
                 std::max(segments, 3));
}

Mesh* MeshBuilder::Cone(std::string name, float radius, float height, int segments) {
    if (!CheckSize(name, "radius", radius) || !CheckSize(name, "height", height))
        return nullptr;
    return Lathe(std::move(name), {{radius, -height * 0.5f}, {0.0f, height * 0.5f}},
                 std::max(segments, 3));
}

Mesh* MeshBuilder::Sphere(std::string name, float radius, int segments, int rings) {
    if (!CheckSize(name, "radius", radius))
        return nullptr;
    rings = std::max(rings, 2);
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        // Runs from -90 to 90 degrees, pole to pole; with 4 rings, i = 1 is at -45 degrees. The
        // poles get an exact 0 below because the rounded cosine may not be zero, and Lathe tests
        // the radius to choose triangles and leave out the discs.
        float a = kPi * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        profile.push_back(
            {i == 0 || i == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
    }
    return Lathe(std::move(name), profile, std::max(segments, 3));
}

Mesh* MeshBuilder::Capsule(std::string name, float radius, float height, int segments,
                           int capRings) {
    if (!CheckSize(name, "radius", radius) || !CheckSize(name, "height", height))
        return nullptr;
    capRings = std::max(capRings, 1);
    // Half the length of the straight part. Radius 0.5 and height 2 give 0.5, so y runs from -1 to
    // 1. A height below twice the radius gives 0, and the shape becomes a sphere taller than
    // asked.
    float offset = std::max(height * 0.5f - radius, 0.0f);
    auto angle = [capRings](int i) {
        return 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capRings);
    };
    // The angle is measured from the cap's equator. The lower cap counts down to 0 and the upper
    // one counts up from it, which keeps the profile ordered by height; the band between the two
    // equator rings is the straight side.
    std::vector<Ring> profile{{0.0f, -offset - radius}};
    for (int i = capRings - 1; i >= 0; --i)
        profile.push_back({radius * std::cos(angle(i)), -offset - radius * std::sin(angle(i))});
    for (int i = 0; i < capRings; ++i)
        profile.push_back({radius * std::cos(angle(i)), offset + radius * std::sin(angle(i))});
    profile.push_back({0.0f, offset + radius});
    return Lathe(std::move(name), profile, std::max(segments, 3));
}

}  // namespace tw
