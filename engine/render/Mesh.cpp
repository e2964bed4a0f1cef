/*
 * Holds triangle geometry and checks it as it is set, logging and refusing data that does not fit.
 * Normals, texture coordinates and indices are checked against the current vertices, so vertices
 * must be set first, and a 32-bit index format must be chosen before triangles that need it.
 * Normals and bounds are computed only on request, so call the Recalculate methods after changing
 * the geometry.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"

namespace tw {

namespace {
constexpr uint32_t kMaxIndex16 = 65535;
}

Mesh* Mesh::Create(std::string name) {
    auto* mesh = RenderAssets::Adopt(std::unique_ptr<Mesh>(new Mesh()));
    mesh->SetName(std::move(name));
    return mesh;
}

bool Mesh::CheckPerVertex(size_t count, const char* what) const {
    // An empty array passes because it is how a caller removes normals or texture coordinates.
    if (count == 0 || count == mVertices.size())
        return true;
    Log::Error(Format("Mesh '{0}': {1} {2} for {3} vertices; ignored", GetName(), count, what,
                      mVertices.size()),
               this);
    return false;
}

// When the new count equals the old one, normals and texture coordinates are kept, so moving
// vertices about does not lose them; the normals then still describe the old shape until they are
// set or recalculated.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    mVertices = std::move(vertices);
    // Per-vertex data of another length no longer belongs to these vertices.
    if (mNormals.size() != mVertices.size())
        mNormals.clear();
    if (mUV0.size() != mVertices.size())
        mUV0.clear();
    if (mUV1.size() != mVertices.size())
        mUV1.clear();
    ++mVersion;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!CheckPerVertex(normals.size(), "normals"))
        return;
    mNormals = std::move(normals);
    ++mVersion;
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel != 0 && channel != 1) {
        Log::Error(Format("Mesh '{0}': there is no texture-coordinate set {1}", GetName(), channel),
                   this);
        return;
    }
    if (!CheckPerVertex(uvs.size(), "texture coordinates"))
        return;
    (channel == 0 ? mUV0 : mUV1) = std::move(uvs);
    ++mVersion;
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    return channel == 1 ? mUV1 : mUV0;
}

void Mesh::SetIndexFormat(IndexFormat format) {
    // Checking the largest index is enough, since the others then fit too. An empty list is tested
    // first because max_element would return an end iterator that must not be dereferenced.
    if (format == IndexFormat::UInt16 && !mIndices.empty() &&
        *std::max_element(mIndices.begin(), mIndices.end()) > kMaxIndex16) {
        Log::Error(Format("Mesh '{0}': its indices do not fit in 16 bits", GetName()), this);
        return;
    }
    mIndexFormat = format;
    ++mVersion;
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error(
            Format("Mesh '{0}': {1} indices are not whole triangles", GetName(), indices.size()),
            this);
        return false;
    }
    uint32_t top = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
    // Indices count from 0, so with 4 vertices 3 is the highest accepted and 4 is refused. An
    // empty list skips this test and clears the triangles.
    if (!indices.empty() && top >= mVertices.size()) {
        Log::Error(Format("Mesh '{0}': index {1} is out of range for {2} vertices", GetName(), top,
                          mVertices.size()),
                   this);
        return false;
    }
    // 65535 still fits and 65536 does not. New meshes start in the 16-bit format.
    if (mIndexFormat == IndexFormat::UInt16 && top > kMaxIndex16) {
        Log::Error(Format("Mesh '{0}': index {1} needs the 32-bit index format", GetName(), top),
                   this);
        return false;
    }
    mIndices = std::move(indices);
    ++mVersion;
    return true;
}

// Uses only its arguments and no mesh state. Indices are not range-checked here, so the caller
// must pass ones below the vertex count.
std::vector<Vector3> Mesh::ComputeNormals(const std::vector<Vector3>& vertices,
                                          const std::vector<uint32_t>& indices) {
    std::vector<Vector3> normals(vertices.size(), Vector3::Zero());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The cross product is left unnormalised because its length is twice the triangle's area,
        // which provides the weighting. Legs of 1 and 1 at a right angle add a vector of length 1,
        // legs of 2 and 2 one of length 4.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // Scaling to unit length has to wait until all triangles have been summed, or the area weights
    // would be lost.
    for (auto& n : normals)
        n = n.Normalized();
    return normals;
}

void Mesh::RecalculateNormals() {
    mNormals = ComputeNormals(mVertices, mIndices);
    ++mVersion;
}

void Mesh::RecalculateBounds() {
    if (mVertices.empty()) {
        mBounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = mVertices[0], hi = mVertices[0];
    for (const auto& v : mVertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    mBounds.SetMinMax(lo, hi);
}

// The index format and the name survive, so a mesh switched to 32 bits can be refilled without
// setting it again.
void Mesh::Clear() {
    mVertices.clear();
    mNormals.clear();
    mUV0.clear();
    mUV1.clear();
    mIndices.clear();
    mBounds = Bounds();
    ++mVersion;
}

}  // namespace tw
