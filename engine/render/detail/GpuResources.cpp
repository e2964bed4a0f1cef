/*
 * Mirrors meshes and textures into OpenGL objects, keyed by instance id. Each Upload compares the
 * version stored with the copy to that of the source and sends the data again only when they
 * differ, so it can be called for every draw. The copies hold a weak reference to the life block
 * of their source, and CollectGarbage uses it to delete those whose source is gone. Init has to
 * run before White or a null texture gives a usable name.
 */
#include "engine/render/detail/GpuResources.h"

#include <algorithm>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace tw::detail {

// Deleting the name 0 is ignored by OpenGL, so entries that never got an object do no harm here.
GpuResources::~GpuResources() {
    for (auto& [id, m] : mMeshes)
        Free(m);
    for (auto& [id, t] : mTextures)
        glDeleteTextures(1, &t.id);
    if (mWhite)
        glDeleteTextures(1, &mWhite);
}

// Calling it again does nothing once the texture exists.
void GpuResources::Init() {
    if (mWhite)
        return;
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps, and this texture has one level only; without
    // this it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuResources::Free(GpuMesh& m) {
    if (m.vao)
        glDeleteVertexArrays(1, &m.vao);
    if (m.instancedVao)
        glDeleteVertexArrays(1, &m.instancedVao);
    glDeleteBuffers(5, m.buffers);
    // Clears the names, so that a second Free of the same record deletes nothing.
    m = GpuMesh();
}

// The pointer stays valid when other meshes are added, but not after CollectGarbage has erased the
// entry. A call that uploads leaves no vertex array bound.
GpuMesh* GpuResources::Upload(const Mesh& mesh) {
    GpuMesh& g = mMeshes[mesh.GetInstanceID()];
    if (g.vao && g.version == mesh.Version())
        return &g;
    // The names are made once and kept; a changed mesh refills the same buffers.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenVertexArrays(1, &g.instancedVao);
        glGenBuffers(5, g.buffers);
    }
    g.life = mesh.LifeBlock();
    g.version = mesh.Version();
    g.id = mesh.GetInstanceID();
    glBindVertexArray(g.vao);
    // Fills one buffer and ties it to the slot of the same number. glVertexAttribPointer remembers
    // the buffer bound to GL_ARRAY_BUFFER at that moment, so the bind has to come first. A stream
    // the mesh lacks is switched off and gets a constant instead.
    auto attribute = [&](int slot, const void* data, size_t bytes, int size, bool present, float dx,
                         float dy, float dz) {
        if (present) {
            glBindBuffer(GL_ARRAY_BUFFER, g.buffers[slot]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, 0, nullptr);
        } else {
            glDisableVertexAttribArray(slot);
            glVertexAttrib4f(slot, dx, dy, dz, 1.0f);
        }
    };
    const auto& v = mesh.GetVertices();
    const auto& n = mesh.GetNormals();
    const auto& uv0 = mesh.GetUVs(0);
    const auto& uv1 = mesh.GetUVs(1);
    attribute(0, v.data(), v.size() * sizeof(Vector3), 3, !v.empty(), 0, 0, 0);
    // A mesh without normals is lit as if it faced straight up, (0, 1, 0).
    attribute(1, n.data(), n.size() * sizeof(Vector3), 3, !n.empty(), 0, 1, 0);
    attribute(2, uv0.data(), uv0.size() * sizeof(Vector2), 2, !uv0.empty(), 0, 0, 0);
    attribute(3, uv1.data(), uv1.size() * sizeof(Vector2), 2, !uv1.empty(), 0, 0, 0);
    const auto& idx = mesh.GetTriangles();
    // The index buffer binding is part of the bound vertex array, so it has to follow the bind of
    // g.vao and is repeated below for the instanced one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[4]);
    if (mesh.GetIndexFormat() == IndexFormat::UInt16) {
        // Narrows the 32-bit indices to 16 bits, so each has to be at most 65535. 300 indices then
        // take 600 bytes instead of 1200.
        std::vector<uint16_t> small(idx.begin(), idx.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2),
                     small.data(), GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                     GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_INT;
    }
    g.count = static_cast<GLsizei>(idx.size());
    // The instanced array repeats the per-vertex arrays; its matrices are set per draw.
    glBindVertexArray(g.instancedVao);
    auto point = [&](GLuint slot, int size, bool present) {
        if (present) {
            glBindBuffer(GL_ARRAY_BUFFER, g.buffers[slot]);
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, 0, nullptr);
        } else {
            glDisableVertexAttribArray(slot);
        }
    };
    point(0, 3, !v.empty());
    point(1, 3, !n.empty());
    point(2, 2, !uv0.empty());
    point(3, 2, !uv1.empty());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[4]);
    // Slots 4 to 7 are the four columns of the model matrix; a divisor of 1 moves them on once per
    // instance instead of once per vertex.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribDivisor(4 + c, 1);
    }
    // Unbinding keeps later index buffer binds from changing this vertex array.
    glBindVertexArray(0);
    g.bounds = Bounds();
    if (!v.empty()) {
        // Starts from the first vertex and not from zero, so that a mesh far from its origin does
        // not get a box reaching back to it: x values 3 and 5 give 3 to 5, not 0 to 5. An empty
        // mesh keeps the default box.
        Vector3 lo = v[0], hi = v[0];
        for (const Vector3& p : v) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        g.bounds.SetMinMax(lo, hi);
    }
    return &g;
}

GLuint GpuResources::Upload(const Texture2D* texture) {
    if (!texture)
        return mWhite;
    GpuTexture& g = mTextures[texture->GetInstanceID()];
    // The name stays the same when new pixels arrive.
    if (!g.id)
        glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.applied != texture->AppliedVersion()) {
        g.life = texture->LifeBlock();
        g.applied = texture->AppliedVersion();
        // Rows are read without padding between them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (texture->GetFormat() == TextureFormat::RFloat) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, texture->Width(), texture->Height(), 0, GL_RED,
                         GL_FLOAT, texture->FloatData().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, texture->ByteData().data());
        }
        if (texture->MipsRequested())
            glGenerateMipmap(GL_TEXTURE_2D);
        // Limits sampling to the levels that exist, as a texture counts as complete only when all
        // levels up to this one are there. Nine levels give 8, no chain gives 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                        texture->HasMipChain() ? texture->MipCount() - 1 : 0);
    }
    // A filter that reads mipmaps is chosen only when there is a chain; otherwise the texture
    // would be incomplete.
    bool mips = texture->HasMipChain();
    GLint minFilter = GL_NEAREST;
    switch (texture->GetFilterMode()) {
        case FilterMode::Point:
            minFilter = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            break;
        case FilterMode::Bilinear:
            minFilter = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
            break;
        case FilterMode::Trilinear:
            minFilter = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
            break;
    }
    GLint magFilter = texture->GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Texture objects keep their parameters: send them only when they change.
    if (g.minFilter != minFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        g.minFilter = minFilter;
    }
    if (g.magFilter != magFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        g.magFilter = magFilter;
    }
    // The stored bias starts at 0, which is also OpenGL's default, so nothing is sent until a
    // texture asks for another value.
    if (g.bias != texture->GetMipMapBias()) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, texture->GetMipMapBias());
        g.bias = texture->GetMipMapBias();
    }
    return g.id;
}

// Erasing returns the next entry, so the iterator moves on by itself only when an entry is kept.
// Pointers and names handed out earlier for a freed source are no longer valid afterwards.
void GpuResources::CollectGarbage() {
    for (auto it = mMeshes.begin(); it != mMeshes.end();) {
        if (Dead(it->second.life)) {
            Free(it->second);
            it = mMeshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (Dead(it->second.life)) {
            glDeleteTextures(1, &it->second.id);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tw::detail
