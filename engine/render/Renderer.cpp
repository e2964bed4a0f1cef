#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OceanGrid.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/detail/DriverScope.h"
#include "engine/render/detail/GlProgram.h"

namespace tw {

static_assert(sizeof(detail::glsl::vec4) == 4 * sizeof(float), "wave uniforms are sent as floats");

namespace {

// Where the sea's waves flatten out: beyond, the grid is too coarse to carry them.
constexpr float kSeaFadeStart = 150.0f;
constexpr float kSeaFadeEnd = 600.0f;
// The ripples shade the sea only near the eye; farther out they would only flicker.
constexpr float kRippleShadeStart = 25.0f;
constexpr float kRippleShadeEnd = 90.0f;

struct GpuMesh {
    std::weak_ptr<detail::Life> life;
    uint64_t version = 0;
    GLuint vao = 0;
    GLuint buffers[5] = {};  // positions, normals, uv0, uv1, indices
    GLsizei count = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
};

struct GpuTexture {
    std::weak_ptr<detail::Life> life;
    uint64_t applied = 0;
    GLuint id = 0;
};

struct GpuSea {
    int quality = -1;
    float radius = 0.0f;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    int vertices = 0;
};

struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

struct FrameLight {
    Vector3 cameraPos;
    Vector3 lightDir{0.0f, -1.0f, 0.0f};
    Vector3 lightColor;
    Vector3 ambient;
    Color fog;
    float fogDensity = 0.0f;
};

Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

bool Dead(const std::weak_ptr<detail::Life>& w) {
    auto life = w.lock();
    return !life || !life->alive;
}

void NormalMatrix(const Matrix4x4& model, float out[9]) {
    Matrix4x4 inv = model.Inverse();
    // Transpose of the inverse's upper 3 x 3, column-major.
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = inv.m[r * 4 + c];
    }
}

std::vector<std::string> KeywordsOf(const Material* m) {
    std::vector<std::string> k = RenderSettings::EnabledKeywords();
    if (m)
        k.insert(k.end(), m->Keywords().begin(), m->Keywords().end());
    return k;
}

}  // namespace

struct Renderer::Impl {
    detail::GlProgramCache programs;
    std::unordered_map<int, GpuMesh> meshes;
    std::unordered_map<int, GpuTexture> textures;
    GpuSea sea;
    Target target;
    GLuint emptyVao = 0;
    GLuint white = 0;
    std::unique_ptr<detail::GlProgram> probe;
    RenderStats stats;
    bool warnedNoCamera = false;

    ~Impl();
    void Free(GpuMesh& m);
    GpuMesh* Upload(const Mesh& mesh);
    GLuint Upload(const Texture2D* texture);
    void EnsureTarget(int w, int h);
    void EnsureSea(int quality, float radius);
    void ApplyFrameUniforms(const detail::GlProgram& p, const FrameLight& f) const;
    void ApplyMaterial(const detail::GlProgram& p, const Material& m);
    void DrawCamera(const Camera& camera, int targetW, int targetH);
    void DrawSky(const Matrix4x4& viewProj);
    void DrawRenderers(const Camera& camera, const Matrix4x4& viewProj, const FrameLight& f);
    void DrawSea(const WaterSurface& w, const Matrix4x4& viewProj, const FrameLight& f);
    void GarbageCollect();
};

Renderer::Impl::~Impl() {
    for (auto& [id, m] : meshes)
        Free(m);
    for (auto& [id, t] : textures)
        glDeleteTextures(1, &t.id);
    if (sea.vao) {
        glDeleteVertexArrays(1, &sea.vao);
        glDeleteBuffers(1, &sea.vbo);
        glDeleteBuffers(1, &sea.ebo);
    }
    if (target.fbo) {
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
    }
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteTextures(1, &white);
}

void Renderer::Impl::Free(GpuMesh& m) {
    if (m.vao)
        glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(5, m.buffers);
    m = GpuMesh();
}

GpuMesh* Renderer::Impl::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.GetInstanceID()];
    if (g.vao && g.version == mesh.Version())
        return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(5, g.buffers);
    }
    g.life = mesh.LifeBlock();
    g.version = mesh.Version();
    glBindVertexArray(g.vao);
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
    attribute(1, n.data(), n.size() * sizeof(Vector3), 3, !n.empty(), 0, 1, 0);
    attribute(2, uv0.data(), uv0.size() * sizeof(Vector2), 2, !uv0.empty(), 0, 0, 0);
    attribute(3, uv1.data(), uv1.size() * sizeof(Vector2), 2, !uv1.empty(), 0, 0, 0);
    const auto& idx = mesh.GetTriangles();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[4]);
    if (mesh.GetIndexFormat() == IndexFormat::UInt16) {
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
    glBindVertexArray(0);
    return &g;
}

GLuint Renderer::Impl::Upload(const Texture2D* texture) {
    if (!texture)
        return white;
    GpuTexture& g = textures[texture->GetInstanceID()];
    if (!g.id)
        glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.applied != texture->AppliedVersion()) {
        g.life = texture->LifeBlock();
        g.applied = texture->AppliedVersion();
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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                        texture->HasMipChain() ? texture->MipCount() - 1 : 0);
    }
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    texture->GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, texture->GetMipMapBias());
    return g.id;
}

void Renderer::Impl::EnsureTarget(int w, int h) {
    if (target.fbo && target.width == w && target.height == h)
        return;
    if (!target.fbo) {
        glGenFramebuffers(1, &target.fbo);
        glGenTextures(1, &target.color);
        glGenRenderbuffers(1, &target.depth);
    }
    target.width = w;
    target.height = h;
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
}

void Renderer::Impl::EnsureSea(int quality, float radius) {
    if (sea.vao && sea.quality == quality && sea.radius == radius)
        return;
    OceanGrid grid = OceanGrid::ForQuality(quality, radius);
    if (!sea.vao) {
        glGenVertexArrays(1, &sea.vao);
        glGenBuffers(1, &sea.vbo);
        glGenBuffers(1, &sea.ebo);
    }
    sea.quality = quality;
    sea.radius = radius;
    glBindVertexArray(sea.vao);
    glBindBuffer(GL_ARRAY_BUFFER, sea.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.offsets.size() * sizeof(Vector2)),
                 grid.offsets.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sea.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.indices.size() * 4),
                 grid.indices.data(), GL_STATIC_DRAW);
    sea.count = static_cast<GLsizei>(grid.indices.size());
    sea.vertices = static_cast<int>(grid.offsets.size());
    glBindVertexArray(0);
}

void Renderer::Impl::ApplyFrameUniforms(const detail::GlProgram& p, const FrameLight& f) const {
    p.Set("uCameraPos", f.cameraPos);
    p.Set("uFogColor", f.fog);
    p.Set("uFogDensity", f.fogDensity);
    p.Set("uLightDir", f.lightDir);
    p.Set("uLightColor", f.lightColor);
    p.Set("uAmbient", f.ambient);
    p.Set("uSkyZenith", Rgb(RenderEnvironment::SkyZenithColor()));
    p.Set("uSkyHorizon", Rgb(RenderEnvironment::SkyHorizonColor()));
}

void Renderer::Impl::ApplyMaterial(const detail::GlProgram& p, const Material& m) {
    for (const auto& [name, c] : m.Colors())
        p.Set(name, c);
    for (const auto& [name, v] : m.Floats())
        p.Set(name, v);
    for (const auto& [name, v] : m.Vectors())
        p.Set(name, v);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Upload(m.GetTexture("_MainTex")));
    p.SetInt("_MainTex", 0);
}

void Renderer::Impl::DrawSky(const Matrix4x4& viewProj) {
    detail::GlProgram* p = programs.Get("Sky", {});
    if (!p)
        return;
    p->Use();
    p->Set("uInvViewProj", viewProj.Inverse());
    p->Set("uSkyZenith", Rgb(RenderEnvironment::SkyZenithColor()));
    p->Set("uSkyHorizon", Rgb(RenderEnvironment::SkyHorizonColor()));
    p->Set("uSunDir", RenderEnvironment::SunDirection());
    p->Set("uDaylight", RenderEnvironment::Daylight());
    Vector3 sunColor{1.0f, 0.95f, 0.85f};
    if (const Light* sun = Light::Sun())
        sunColor = Rgb(sun->GetColor()) * sun->GetIntensity();
    p->Set("uSunColor", sunColor * RenderEnvironment::Daylight());
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    ++stats.drawCalls;
}

void Renderer::Impl::DrawRenderers(const Camera& camera, const Matrix4x4& viewProj,
                                   const FrameLight& f) {
    // Renderers that a level-of-detail group hides from this camera.
    std::unordered_map<const MeshRenderer*, bool> shown;
    for (const LODGroup* g : LODGroup::AllGroups()) {
        int selected = g->SelectLOD(camera);
        for (int i = 0; i < g->LodCount(); ++i) {
            for (const auto& r : g->GetLODs()[i].renderers) {
                if (!r)
                    continue;
                bool& s = shown.emplace(r.Get(), false).first->second;
                s = s || i == selected;
            }
        }
    }
    for (MeshRenderer* r : MeshRenderer::AllRenderers()) {
        if (!r->IsActiveAndEnabled())
            continue;
        if (auto it = shown.find(r); it != shown.end() && !it->second) {
            ++stats.renderersSkippedByLod;
            continue;
        }
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->GetSharedMesh() : nullptr;
        if (!mesh || mesh->GetTriangles().empty())
            continue;
        const Material* material = r->GetSharedMaterial();
        detail::GlProgram* p = programs.Get(material ? material->ShaderName() : Shaders::kStandard,
                                            KeywordsOf(material));
        if (!p)
            continue;
        p->Use();
        ApplyFrameUniforms(*p, f);
        p->Set("uViewProj", viewProj);
        Matrix4x4 model = r->GetTransform()->LocalToWorldMatrix();
        p->Set("uModel", model);
        float n9[9];
        NormalMatrix(model, n9);
        p->SetMatrix3("uNormalMatrix", n9);
        if (material) {
            ApplyMaterial(*p, *material);
        } else {
            p->Set("_Color", Color(0.8f, 0.8f, 0.8f, 1.0f));
            glBindTexture(GL_TEXTURE_2D, white);
        }
        GpuMesh* g = Upload(*mesh);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->count, g->indexType, nullptr);
        r->SetVisibleByRenderer(true);
        ++stats.renderersDrawn;
        ++stats.drawCalls;
    }
}

void Renderer::Impl::DrawSea(const WaterSurface& w, const Matrix4x4& viewProj,
                             const FrameLight& f) {
    const Material* material = w.GetMaterial();
    detail::GlProgram* p = programs.Get(Shaders::kWater, KeywordsOf(material));
    const Transform* t = w.GetTransform();
    if (!p || !t)
        return;
    EnsureSea(RenderSettings::QualityLevel(), w.GetOceanRadius());
    p->Use();
    ApplyFrameUniforms(*p, f);
    if (material)
        ApplyMaterial(*p, *material);
    WaveKernel k = w.DrawnKernel(Time::GameTimeAsDouble());
    p->SetVec4Array("tw_Swell", &k.tw_Swell[0].x, kSwellWaveCount);
    p->SetVec4Array("tw_Ripple", &k.tw_Ripple[0].x, kRippleWaveCount);
    Vector3 camLocal = t->InverseTransformPoint(f.cameraPos);
    p->Set("uModel", t->LocalToWorldMatrix());
    p->Set("uViewProj", viewProj);
    p->Set("uOrigin", Vector2(camLocal.x, camLocal.z));
    p->Set("uCameraLocal", camLocal);
    p->Set("uFade", Vector2(kSeaFadeStart, kSeaFadeEnd));
    p->Set("uRippleFade", Vector2(kRippleShadeStart, kRippleShadeEnd));
    glBindVertexArray(sea.vao);
    glDrawElements(GL_TRIANGLES, sea.count, GL_UNSIGNED_INT, nullptr);
    stats.seaVertices += sea.vertices;
    ++stats.drawCalls;
}

void Renderer::Impl::DrawCamera(const Camera& camera, int targetW, int targetH) {
    Rect r = camera.GetRect();
    int x = static_cast<int>(std::lround(r.x * targetW));
    int y = static_cast<int>(std::lround(r.y * targetH));
    int w = std::max(1, static_cast<int>(std::lround(r.width * targetW)));
    int h = std::max(1, static_cast<int>(std::lround(r.height * targetH)));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();

    FrameLight f;
    f.cameraPos = camera.GetTransform()->GetPosition();
    f.ambient = Rgb(RenderEnvironment::AmbientColor());
    if (const Light* sun = Light::Sun()) {
        f.lightDir = sun->Direction();
        f.lightColor = Rgb(sun->GetColor()) * sun->GetIntensity();
    }
    f.fog = RenderEnvironment::FogColor();
    f.fog.a = RenderSettings::FogEnabled() ? 1.0f : 0.0f;
    f.fogDensity = RenderSettings::FogDensity();

    switch (camera.GetClearFlags()) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(viewProj);
            break;
        case CameraClearFlags::SolidColor: {
            Color c = camera.GetBackgroundColor();
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    DrawRenderers(camera, viewProj, f);
    for (const WaterSurface* s : WaterSurface::AllSurfaces()) {
        if (s->IsActiveAndEnabled())
            DrawSea(*s, viewProj, f);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void Renderer::Impl::GarbageCollect() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (Dead(it->second.life)) {
            Free(it->second);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (Dead(it->second.life)) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    if (epoxy_gl_version() < 33) {
        error = Format("OpenGL 3.3 is needed; the context offers {0}.{1}", epoxy_gl_version() / 10,
                       epoxy_gl_version() % 10);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    {
        detail::DriverScope driver;
        glGenVertexArrays(1, &impl->emptyVao);
        glGenTextures(1, &impl->white);
        glBindTexture(GL_TEXTURE_2D, impl->white);
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        if (!impl->programs.Warm(error))
            return nullptr;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::RenderFrame(int width, int height) {
    // The software renderer compiles its own code for what is drawn, and keeps it.
    detail::DriverScope driver;
    Impl& d = *mImpl;
    width = std::max(width, 1);
    height = std::max(height, 1);
    Screen::SetSize(width, height);
    d.GarbageCollect();
    d.stats = RenderStats();
    Vector2 scale = RenderSettings::RenderScale();
    int tw = std::max(1, static_cast<int>(std::lround(width * scale.x)));
    int th = std::max(1, static_cast<int>(std::lround(height * scale.y)));
    bool scaled = tw != width || th != height;
    d.stats.targetWidth = tw;
    d.stats.targetHeight = th;
    if (scaled) {
        d.EnsureTarget(tw, th);
        glBindFramebuffer(GL_FRAMEBUFFER, d.target.fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, tw, th);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (MeshRenderer* r : MeshRenderer::AllRenderers())
        r->SetVisibleByRenderer(false);
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::AllCameras()) {
        if (c->IsActiveAndEnabled())
            cameras.push_back(c);
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->GetDepth() < b->GetDepth();
    });
    if (cameras.empty() && !d.warnedNoCamera) {
        Log::Warning("Renderer: no camera is drawing");
        d.warnedNoCamera = true;
    }
    for (Camera* c : cameras)
        d.DrawCamera(*c, tw, th);
    d.stats.cameras = static_cast<int>(cameras.size());

    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.target.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, tw, th, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

bool Renderer::ReadPixels(int width, int height, Image& out) const {
    detail::DriverScope driver;
    if (width < 1 || height < 1)
        return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    out.width = width;
    out.height = height;
    out.rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return true;
}

bool Renderer::SampleDrawnSea(const WaterSurface& surface, const std::vector<Vector2>& points,
                              double time, std::vector<Vector3>& out) {
    detail::DriverScope driver;
    Impl& d = *mImpl;
    out.clear();
    if (points.empty())
        return true;
    if (!d.probe) {
        std::string error;
        d.probe = detail::GlProgram::Build("Water.vert", "", {}, {"vWorldPos"}, error);
        if (!d.probe) {
            Log::Error(Format("Renderer: the sea probe does not build: {0}", error));
            return false;
        }
    }
    const detail::GlProgram& p = *d.probe;
    p.Use();
    WaveKernel k = surface.DrawnKernel(time);
    p.SetVec4Array("tw_Swell", &k.tw_Swell[0].x, kSwellWaveCount);
    p.SetVec4Array("tw_Ripple", &k.tw_Ripple[0].x, kRippleWaveCount);
    p.Set("uModel", Matrix4x4::Identity());
    p.Set("uViewProj", Matrix4x4::Identity());
    p.Set("uOrigin", Vector2(0.0f, 0.0f));
    p.Set("uCameraLocal", Vector3::Zero());
    p.Set("uFade", Vector2(1e30f, 2e30f));

    GLuint vao = 0, in = 0, captured = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &in);
    glGenBuffers(1, &captured);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, in);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(Vector2)),
                 points.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, captured);
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER,
                 static_cast<GLsizeiptr>(points.size() * 3 * sizeof(float)), nullptr,
                 GL_STATIC_READ);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, captured);
    glEnable(GL_RASTERIZER_DISCARD);
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size()));
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);
    std::vector<float> values(points.size() * 3);
    glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0,
                       static_cast<GLsizeiptr>(values.size() * sizeof(float)), values.data());
    bool ok = glGetError() == GL_NO_ERROR;
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &in);
    glDeleteBuffers(1, &captured);
    if (!ok)
        return false;
    for (size_t i = 0; i < points.size(); ++i) {
        out.push_back({values[i * 3], values[i * 3 + 1], values[i * 3 + 2]});
    }
    return true;
}

const RenderStats& Renderer::Stats() const {
    return mImpl->stats;
}

void Renderer::Finish() {
    detail::DriverScope driver;
    glFinish();
}

void Renderer::CollectGarbage() {
    mImpl->GarbageCollect();
}

}  // namespace tw
