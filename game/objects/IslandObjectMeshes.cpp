/*
 * Computes the trunk, leaf and stone meshes from arithmetic alone. Each shape checks its sizes,
 * works out its points by ring or step, and feeds quads and triangles to a FlatSoup, which
 * computes the normals and hands over the finished mesh. Corner order matters throughout, because
 * it decides which way a face points. The stone's irregularity is a hash of its seed, so the order
 * of calls does not affect it.
 */
#include "game/objects/IslandObjectMeshes.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Game::Tidewend {

namespace {

using tw::Vector2;
using tw::Vector3;

constexpr float kTwoPi = 6.28318530718f;

// Rejects zero, negatives, NaN and infinity; the isfinite test is needed for positive infinity,
// which would pass the comparison.
bool Positive(const std::string& rName, float fValue) {
    if (std::isfinite(fValue) && fValue > 0.0f)
        return true;
    tw::Log::Error(
        tw::Format("Island object mesh '{0}': sizes must be positive, not {1}", rName, fValue));
    return false;
}

// Separate vertices per triangle, so every face keeps its own normal.
class FlatSoup {
  public:
    void Triangle(Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 cross = Vector3::Cross(b - a, c - a);
        // A pointed end folds a quad to a line; it would have no normal.
        if (cross.SqrMagnitude() < 1e-12f)
            return;
        const Vector3 n = cross.Normalized();
        // Taken before the vertices are pushed, so it is the index of this triangle's first one;
        // the third triangle kept starts at 6.
        const auto first = static_cast<uint32_t>(mPositions.size());
        for (const Vector3& p : {a, b, c}) {
            mPositions.push_back(p);
            mNormals.push_back(n);
            mUVs.emplace_back(p.x, p.z);
        }
        mIndices.insert(mIndices.end(), {first, first + 1, first + 2});
    }
    // Split along the diagonal from a to c, both halves wound the same way. When b equals c, as at
    // a leaf's tip, the first half is dropped and the triangle c, d, a remains.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        Triangle(a, b, c);
        Triangle(c, d, a);
    }
    // Moves the arrays out, so one soup makes one mesh.
    tw::Mesh* Make(const std::string& rName) {
        tw::Mesh* mesh = tw::Mesh::Create(rName);
        mesh->SetVertices(std::move(mPositions));
        mesh->SetNormals(std::move(mNormals));
        mesh->SetUVs(0, std::move(mUVs));
        mesh->SetTriangles(std::move(mIndices));
        mesh->RecalculateBounds();
        return mesh;
    }

  private:
    std::vector<Vector3> mPositions;
    std::vector<Vector3> mNormals;
    std::vector<Vector2> mUVs;
    std::vector<uint32_t> mIndices;
};

// A small integer hash, so a rock's lumps depend on its seed alone.
float Lump(uint32_t seed, uint32_t nIndex) {
    // Unsigned arithmetic wraps, so overflow here is well defined. The low 16 bits are then mapped
    // to 0 to 1, both ends included.
    uint32_t h = seed * 0x9E3779B1u + nIndex * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

}  // namespace

tw::Mesh* IslandObjectMeshes::Trunk(const std::string& rName, float bottomRadius, float topRadius,
                                    float height, float lean, int segments) {
    if (!Positive(rName, bottomRadius) || !Positive(rName, topRadius) || !Positive(rName, height))
        return nullptr;
    segments = segments < 3 ? 3 : segments;
    constexpr int kRings = 4;
    // Halfway up, t is 0.5: radii 0.24 and 0.13 give 0.185, and a lean of 0.7 shifts the ring by
    // 0.175. The modulo makes the last column reuse the first one's angle, which closes the seam
    // exactly.
    const auto ring = [&](int nRing, int nSegment) {
        const float t = static_cast<float>(nRing) / kRings;
        const float radius = bottomRadius + (topRadius - bottomRadius) * t;
        const float angle = kTwoPi * static_cast<float>(nSegment % segments) / segments;
        return Vector3(radius * std::cos(angle) + lean * t * t, height * t,
                       radius * std::sin(angle));
    };
    FlatSoup soup;
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < segments; ++s)
            soup.Quad(ring(r, s), ring(r + 1, s), ring(r + 1, s + 1), ring(r, s + 1));
    }
    const Vector3 top(lean, height, 0.0f);
    // Closes the top, with s + 1 before s so that the normal points up. The bottom stays open.
    for (int s = 0; s < segments; ++s)
        soup.Triangle(top, ring(kRings, s + 1), ring(kRings, s));
    return soup.Make(rName);
}

tw::Mesh* IslandObjectMeshes::Blade(const std::string& rName, float length, float width,
                                    float droop) {
    if (!Positive(rName, length) || !Positive(rName, width))
        return nullptr;
    constexpr int kSteps = 4;
    // Half widths along the leaf: none at the root and the tip.
    constexpr float kProfile[kSteps + 1] = {0.15f, 1.0f, 0.8f, 0.45f, 0.0f};
    // Length 2.3 with droop 1.1 puts step 2 at x = 1.15, y = -0.275.
    const auto spine = [&](int nStep) {
        const float t = static_cast<float>(nStep) / kSteps;
        return Vector3(length * t, -droop * t * t, 0.0f);
    };
    FlatSoup soup;
    for (int i = 0; i < kSteps; ++i) {
        const Vector3 a = spine(i);
        const Vector3 b = spine(i + 1);
        const Vector3 sa(0.0f, 0.0f, 0.5f * width * kProfile[i]);
        const Vector3 sb(0.0f, 0.0f, 0.5f * width * kProfile[i + 1]);
        // The upper side, then the same quad wound the other way for the underside.
        soup.Quad(a + sa, b + sb, b - sb, a - sa);
        soup.Quad(a - sa, b - sb, b + sb, a + sa);
    }
    return soup.Make(rName);
}

tw::Mesh* IslandObjectMeshes::Rock(const std::string& rName, float radius, float height,
                                   uint32_t seed) {
    if (!Positive(rName, radius) || !Positive(rName, height))
        return nullptr;
    constexpr int kAround = 9;
    constexpr int kRings = 4;
    // Ring 0 is the flat base, ring kRings the top point.
    std::vector<Vector3> points;
    for (int r = 0; r < kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        // Rings 0 to 3 give about 0.59, 0.95, 0.95 and 0.59, so the stone is widest between its
        // base and its shoulder.
        const float bulge = std::sin((t * 0.8f + 0.2f) * 3.14159265f);
        for (int s = 0; s < kAround; ++s) {
            const auto index = static_cast<uint32_t>(r * kAround + s);
            // The jitter is at most 0.3 of a step, 12 of 40 degrees, so neighbouring points keep
            // their order around the ring.
            const float angle =
                kTwoPi * (static_cast<float>(s) + 0.3f * Lump(seed, index)) / kAround;
            // Varies the radius between 0.75 and 1.1 times. The offset of 101 keeps these hash
            // indices apart from those of the angles, 0 to 35.
            const float k = radius * bulge * (0.75f + 0.35f * Lump(seed, index + 101u));
            points.emplace_back(k * std::cos(angle), r == 0 ? 0.0f : height * t,
                                k * std::sin(angle));
        }
    }
    const Vector3 top(radius * 0.2f * (Lump(seed, 500u) - 0.5f), height,
                      radius * 0.2f * (Lump(seed, 501u) - 0.5f));
    const auto at = [&](int r, int s) { return points[r * kAround + s % kAround]; };
    FlatSoup soup;
    for (int r = 0; r + 1 < kRings; ++r) {
        for (int s = 0; s < kAround; ++s)
            soup.Quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
    }
    for (int s = 0; s < kAround; ++s) {
        soup.Triangle(top, at(kRings - 1, s + 1), at(kRings - 1, s));
        // The base fan is wound the other way round from the top, so it faces down.
        soup.Triangle(Vector3(), at(0, s), at(0, s + 1));
    }
    return soup.Make(rName);
}

}  // namespace Game::Tidewend
