#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Bounds.h"
#include "engine/core/Object.h"

namespace tw {
class Mesh;
class Texture2D;
}  // namespace tw

namespace tw::detail {

struct GpuMesh {
    std::weak_ptr<Life> life;
    uint64_t version = 0;
    int id = 0;
    GLuint vao = 0;
    GLuint instancedVao = 0;  // the same buffers, and model matrices per instance
    GLuint buffers[5] = {};   // positions, normals, uv0, uv1, indices
    GLsizei count = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    Bounds bounds;  // of the uploaded vertices
};

struct GpuTexture {
    std::weak_ptr<Life> life;
    uint64_t applied = 0;
    GLuint id = 0;
    // The sampling parameters last sent (-1: none yet).
    GLint minFilter = -1;
    GLint magFilter = -1;
    float bias = 0.0f;
};

// What meshes and textures have on the graphics side, uploaded again when they change and
// freed once they no longer exist. Needs the context current for its whole life.
class GpuResources {
  public:
    GpuResources() = default;
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Makes the 1 x 1 white texture drawn where a material has none.
    void Init();
    GpuMesh* Upload(const Mesh& mesh);
    // Binds the texture (the white one for null) to the active unit and returns it.
    GLuint Upload(const Texture2D* texture);
    GLuint White() const { return mWhite; }
    void CollectGarbage();
    static bool Dead(const std::weak_ptr<Life>& w) {
        auto life = w.lock();
        return !life || !life->alive;
    }

  private:
    void Free(GpuMesh& m);
    std::unordered_map<int, GpuMesh> mMeshes;
    std::unordered_map<int, GpuTexture> mTextures;
    GLuint mWhite = 0;
};

}  // namespace tw::detail
