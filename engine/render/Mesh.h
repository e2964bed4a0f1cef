#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

enum class IndexFormat { UInt16, UInt32 };

// Triangles built at run time: positions, normals, two texture-coordinate sets and a
// triangle list with 16- or 32-bit indices. Made with Create (the render asset store owns
// it); it is freed once nothing refers to it any more (RenderAssets::ReleaseUnused).
class Mesh final : public Object {
  public:
    static Mesh* Create(std::string name = "Mesh");

    int VertexCount() const { return static_cast<int>(mVertices.size()); }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& GetVertices() const { return mVertices; }
    // Empty, or one per vertex (else refused with an error).
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector3>& GetNormals() const { return mNormals; }
    // Channel 0 or 1; empty, or one per vertex.
    void SetUVs(int channel, std::vector<Vector2> uvs);
    const std::vector<Vector2>& GetUVs(int channel) const;

    IndexFormat GetIndexFormat() const { return mIndexFormat; }
    // Switching to 16 bits while an index does not fit is refused with an error.
    void SetIndexFormat(IndexFormat format);
    // Three indices per triangle, each below the vertex count, each fitting the index
    // format; otherwise nothing changes and an error is logged.
    bool SetTriangles(std::vector<uint32_t> indices);
    const std::vector<uint32_t>& GetTriangles() const { return mIndices; }
    int TriangleCount() const { return static_cast<int>(mIndices.size() / 3); }

    // Per-vertex normals from the triangles (each triangle weighted by its area, the
    // normal of (a, b, c) being the cross product of b - a and c - a).
    void RecalculateNormals();
    // The normals RecalculateNormals gives, from plain arrays (usable off the main thread).
    static std::vector<Vector3> ComputeNormals(const std::vector<Vector3>& vertices,
                                               const std::vector<uint32_t>& indices);
    // The box around the vertices (zero size when there are none).
    void RecalculateBounds();
    const Bounds& GetBounds() const { return mBounds; }
    void Clear();

    // Grows on every change, so that uploaded copies know when they are stale.
    uint64_t Version() const { return mVersion; }

  private:
    Mesh() = default;
    bool CheckPerVertex(size_t count, const char* what) const;

    std::vector<Vector3> mVertices;
    std::vector<Vector3> mNormals;
    std::vector<Vector2> mUV0;
    std::vector<Vector2> mUV1;
    std::vector<uint32_t> mIndices;
    IndexFormat mIndexFormat = IndexFormat::UInt16;
    Bounds mBounds;
    uint64_t mVersion = 1;
};

}  // namespace tw
