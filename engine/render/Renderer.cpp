/*
 * Draws frames with OpenGL. RenderFrame picks the target, sorts the active cameras by depth and
 * lets DrawCamera draw each one: it fills the shared uniform block, clears, collects the visible
 * renderers into a sorted list, then draws opaque items, sea, sky and translucent items in that
 * order. Programs, GPU meshes and per-material states are cached between frames and dropped by
 * GarbageCollect once their owners are dead. The OpenGL context must be current for these calls
 * and when the renderer is destroyed. The same object can also read back the drawn picture and run
 * the sea's vertex shader on chosen points.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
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
#include "engine/render/Visibility.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/detail/DrawOrder.h"
#include "engine/render/detail/DriverScope.h"
#include "engine/render/detail/Frustum.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuResources.h"

namespace tw {

// DrawSea and SampleDrawnSea pass the address of the first x and a count of vectors, so the wave
// arrays must be plain runs of floats with no padding between elements.
static_assert(sizeof(detail::glsl::vec4) == 4 * sizeof(float), "wave uniforms are sent as floats");

namespace {

// Where the sea's waves flatten out: beyond, the grid is too coarse to carry them.
constexpr float kSeaFadeStart = 150.0f;
constexpr float kSeaFadeEnd = 600.0f;
// The ripples shade the sea only near the eye; farther out they would only flicker.
constexpr float kRippleShadeStart = 25.0f;
constexpr float kRippleShadeEnd = 90.0f;

// A material's program, found again only when the material or the global keywords change.
struct MaterialState {
    // Lets GarbageCollect see that the material is gone without keeping it alive. Entries for
    // draws without a material never get one.
    std::weak_ptr<detail::Life> life;
    uint64_t version = 0;
    uint32_t globalBits = 0;
    int shader = 0;
    detail::GlProgram* program = nullptr;
    // Null when the shader has no instanced variant; DrawItems then draws the run one by one.
    detail::GlProgram* instanced = nullptr;
};

// One renderer to draw in this camera.
struct DrawItem {
    detail::GlProgram* program = nullptr;
    detail::GlProgram* instanced = nullptr;
    const Material* material = nullptr;
    detail::GpuMesh* mesh = nullptr;
    Matrix4x4 model;
    // Decides two things later: whether the item may join an instanced draw, and whether
    // NormalMatrix can skip the inverse.
    bool uniformScale = true;
    detail::DrawOrderKey key;
};

// Draws [begin, end) of the sorted list share program, material and mesh; `instances` of
// them (0: none) go as one draw from matrix `firstInstance` of the instance buffer.
struct DrawRun {
    size_t begin = 0;
    size_t end = 0;
    size_t instances = 0;
    size_t firstInstance = 0;
};

// The per-camera uniform block, laid out as TwFrame in Common.glsl (std140).
struct FrameBlock {
    float viewProj[16];
    Color fogColor;
    Vector3 cameraPos;
    float fogDensity;
    Vector3 lightDir;
    float time;
    Vector3 lightColor;
    // In std140 a vec3 starts on a 16-byte boundary, so a float must fill the fourth slot.
    // fogDensity and time use that slot; the pads do so where there is nothing to send. The sum is
    // 64 for the matrix, 16 for the fog colour and 6 x 16 for the vectors: 176. A new member must
    // keep this pattern here and in the shader's block.
    float pad0;
    Vector3 ambient;
    float pad1;
    Vector3 skyZenith;
    float pad2;
    Vector3 skyHorizon;
    float pad3;
};
static_assert(sizeof(FrameBlock) == 176, "TwFrame is 176 bytes in std140");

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
    // Straight down; used as it stands when the scene has no sun light.
    Vector3 lightDir{0.0f, -1.0f, 0.0f};
    Vector3 lightColor;
    Vector3 ambient;
    Color fog;
    float fogDensity = 0.0f;
};

Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// Whether the upper 3 x 3 is a rotation times one scale: then it turns normals as the
// inverse transpose does, up to length, and the shader normalises.
bool UniformScale(const Matrix4x4& m) {
    // Matrices are column-major with four floats a column, so column 1 starts at m[4]; the fourth
    // float of the column is left out.
    auto col = [&](int c) { return Vector3(m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]); };
    Vector3 a = col(0), b = col(1), c = col(2);
    float aa = Vector3::Dot(a, a), bb = Vector3::Dot(b, b), cc = Vector3::Dot(c, c);
    // The tolerance grows with the squared scale, so large and small objects are judged alike. At
    // scale 2 the squared lengths are 4 and may differ by 0.00004; a scale of (1, 1, 1.01) gives
    // 1.0201 against 1 and fails. Mirrored matrices of equal scale pass, and so does an all-zero
    // one, since 0 <= 0.
    float tol = 1e-5f * std::max({aa, bb, cc});
    return std::fabs(aa - bb) <= tol && std::fabs(aa - cc) <= tol &&
           std::fabs(Vector3::Dot(a, b)) <= tol && std::fabs(Vector3::Dot(a, c)) <= tol &&
           std::fabs(Vector3::Dot(b, c)) <= tol;
}

void NormalMatrix(const Matrix4x4& model, bool uniformScale, float out[9]) {
    if (uniformScale) {
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r)
                out[c * 3 + r] = model.m[c * 4 + r];
        }
        return;
    }
    // Needed for uneven scale, where the model matrix would tilt normals off their surface. For a
    // scale of (2, 1, 1) the result holds 0.5, 1, 1 on its diagonal: a normal's x shrinks where
    // the surface is stretched.
    Matrix4x4 inv = model.Inverse();
    // Transpose of the inverse's upper 3 x 3, column-major.
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = inv.m[r * 4 + c];
    }
}

// Draws of one mesh with one material and program that go as one instanced draw.
constexpr size_t kMinInstances = 2;

}  // namespace

struct Renderer::Impl {
    detail::GlProgramCache programs;
    detail::GpuResources gpu;
    // Keyed by the material's instance id. Resolve hands out pointers to the entries; they survive
    // later insertions, and only GarbageCollect erases entries.
    std::unordered_map<int, MaterialState> materials;
    std::map<int, MaterialState> noMaterial;  // by forced shader
    GpuSea sea;
    Target target;
    GLuint emptyVao = 0;
    GLuint frameUbo = 0;
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;  // bytes
    uint32_t globalBits = 0;      // this frame's global keywords
    // Built by the first SampleDrawnSea and kept; it is apart from the programs used for drawing.
    std::unique_ptr<detail::GlProgram> probe;
    RenderStats stats;
    bool warnedNoCamera = false;
    // Kept between frames so that their memory is reused.
    std::vector<DrawItem> items;
    std::vector<DrawRun> runs;
    std::vector<float> instanceData;
    // Holds only renderers that belong to some level-of-detail group; a renderer that is absent
    // here is not limited by one.
    std::unordered_map<const MeshRenderer*, bool> lodShown;

    ~Impl();
    void EnsureTarget(int w, int h);
    void EnsureSea(int quality, float radius);
    const MaterialState* Resolve(const Material* m, int forcedShader);
    void SetFrameBlock(const Matrix4x4& viewProj, const FrameLight& f);
    void ApplyMaterial(detail::GlProgram& p, const Material* m);
    void DrawCamera(const Camera& camera, int targetW, int targetH);
    void DrawSky(const Matrix4x4& viewProj);
    void CollectItems(const Camera& camera, const Matrix4x4& viewProj);
    // Draws items [begin, end); translucent ones blend and leave the depth as it is.
    void DrawItems(size_t begin, size_t end, bool translucent);
    void DrawSea(const WaterSurface& w, const FrameLight& f);
    void GarbageCollect();
};

// Runs before the members' own destructors, so the context must stay current until those have
// finished too. The last three names need no test, as OpenGL ignores a zero name in a delete call.
Renderer::Impl::~Impl() {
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
    glDeleteBuffers(1, &frameUbo);
    glDeleteBuffers(1, &instanceVbo);
}

// Makes the off-screen target fit the given size. The names are made once; a change of size only
// gives the same texture and renderbuffer new storage. The early return binds nothing, so the
// caller binds the framebuffer itself.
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
    // The default minifying filter expects mipmaps, and this texture has level 0 only.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
}

// One grid is held at a time, for one pair of quality and radius. A change of either refills the
// same buffers, so surfaces drawn in turn share the grid as long as their radii are equal.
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
    // The vertex array records the element buffer bound while it is itself bound, so this has to
    // come after glBindVertexArray. Unbinding the array at the end keeps later element buffer
    // binds from replacing it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sea.ebo);
    // Four bytes an index, matching GL_UNSIGNED_INT in DrawSea.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.indices.size() * 4),
                 grid.indices.data(), GL_STATIC_DRAW);
    sea.count = static_cast<GLsizei>(grid.indices.size());
    sea.vertices = static_cast<int>(grid.offsets.size());
    glBindVertexArray(0);
}

// Finds the programs for a material, or for none. A forcedShader of 0 or more overrides the
// material's own shader; -1 means the material's, or the standard one if there is no material. The
// keyword bits are the global ones joined with the material's, so a keyword set in either place is
// on.
const MaterialState* Renderer::Impl::Resolve(const Material* m, int forcedShader) {
    MaterialState* st = m ? &materials[m->GetInstanceID()] : &noMaterial[forcedShader];
    uint64_t version = m ? m->Version() : 0;
    // A state whose program is null never counts as cached, so a program that could not be had is
    // asked for again on the next call. Callers must test for null themselves.
    if (st->program && st->version == version && st->globalBits == globalBits)
        return st;
    int shader = forcedShader >= 0 ? forcedShader
                 : m               ? detail::GlProgramCache::ShaderIndex(m->ShaderName())
                                   : detail::GlProgramCache::ShaderIndex(Shaders::kStandard);
    uint32_t bits = globalBits | (m ? detail::GlProgramCache::KeywordBits(m->Keywords()) : 0u);
    st->shader = shader;
    st->program = programs.Get(shader, bits);
    st->instanced = detail::GlProgramCache::HasInstancing(shader)
                        ? programs.Get(shader, bits | detail::kInstancedBit)
                        : nullptr;
    st->version = version;
    st->globalBits = globalBits;
    if (m)
        st->life = m->LifeBlock();
    return st;
}

// Sends what all programs share for one camera. It must run before that camera's first draw, as
// the programs read camera, light and fog from the bound block.
void Renderer::Impl::SetFrameBlock(const Matrix4x4& viewProj, const FrameLight& f) {
    FrameBlock b{};
    std::copy(std::begin(viewProj.m), std::end(viewProj.m), b.viewProj);
    b.fogColor = f.fog;
    b.cameraPos = f.cameraPos;
    b.fogDensity = f.fogDensity;
    b.lightDir = f.lightDir;
    b.time = static_cast<float>(Time::GameTimeAsDouble());
    b.lightColor = f.lightColor;
    b.ambient = f.ambient;
    b.skyZenith = Rgb(RenderEnvironment::SkyZenithColor());
    b.skyHorizon = Rgb(RenderEnvironment::SkyHorizonColor());
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
    // Gives the buffer a new store for each camera, so draws already issued for the previous
    // camera still read their own values.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(b), &b, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, detail::kFrameBlockBinding, frameUbo);
}

// Expects the program to be in use already, since glUniform calls act on the current one. Uniform
// values stay with a program, so they are sent again only when it last served another material or
// another version of the same one. Id 0 stands for no material.
void Renderer::Impl::ApplyMaterial(detail::GlProgram& p, const Material* m) {
    int id = m ? m->GetInstanceID() : 0;
    uint64_t version = m ? m->Version() : 0;
    if (p.appliedMaterial != id || p.appliedVersion != version) {
        p.appliedMaterial = id;
        p.appliedVersion = version;
        if (m) {
            for (const auto& [name, c] : m->Colors())
                p.Set(name, c);
            for (const auto& [name, v] : m->Floats())
                p.Set(name, v);
            for (const auto& [name, v] : m->Vectors())
                p.Set(name, v);
        } else if (p.Known().color >= 0) {
            // A light grey for meshes without a material.
            glUniform4f(p.Known().color, 0.8f, 0.8f, 0.8f, 1.0f);
        }
        if (p.Known().mainTex >= 0)
            glUniform1i(p.Known().mainTex, 0);
    }
    // Outside the test above: the texture binding belongs to the context, not to the program, so
    // another program's draw may have changed it in between.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m ? gpu.Upload(m->GetTexture("_MainTex")) : gpu.White());
}

void Renderer::Impl::DrawSky(const Matrix4x4& viewProj) {
    detail::GlProgram* p = programs.Get(detail::GlProgramCache::ShaderIndex("Sky"), 0);
    if (!p)
        return;
    const detail::KnownUniforms& k = p->Known();
    p->Use();
    glUniformMatrix4fv(k.invViewProj, 1, GL_FALSE, viewProj.Inverse().m);
    Vector3 sunDir = RenderEnvironment::SunDirection();
    glUniform3f(k.sunDir, sunDir.x, sunDir.y, sunDir.z);
    glUniform1f(k.daylight, RenderEnvironment::Daylight());
    // Used when no light is the sun. Either colour is then scaled by daylight: at 0.5 this one
    // becomes (0.5, 0.475, 0.425), and at 0 the sky gets a black sun.
    Vector3 sunColor{1.0f, 0.95f, 0.85f};
    if (const Light* sun = Light::Sun())
        sunColor = Rgb(sun->GetColor()) * sun->GetIntensity();
    sunColor = sunColor * RenderEnvironment::Daylight();
    glUniform3f(k.sunColor, sunColor.x, sunColor.y, sunColor.z);
    // At the far plane behind what is drawn: only where nothing else is, it is shaded.
    glDepthMask(GL_FALSE);
    // The three vertices take no attributes, but a core profile still refuses to draw without a
    // vertex array bound.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Must be on again before the next camera, because glClear leaves the depth buffer alone while
    // depth writes are off.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

// Builds the sorted draw list for one camera: level-of-detail choice first, then the tests that
// need no GPU data, then upload, culling and program. The items hold raw pointers to GPU meshes
// and programs, which is why RenderFrame collects garbage before the cameras and not between
// collecting and drawing.
void Renderer::Impl::CollectItems(const Camera& camera, const Matrix4x4& viewProj) {
    items.clear();
    // Renderers that a level-of-detail group hides from this camera.
    lodShown.clear();
    for (const LODGroup* g : LODGroup::AllGroups()) {
        int selected = g->SelectLOD(camera);
        for (int i = 0; i < g->LodCount(); ++i) {
            for (const auto& r : g->GetLODs()[i].renderers) {
                if (!r)
                    continue;
                bool& s = lodShown.emplace(r.Get(), false).first->second;
                // A renderer listed in several levels is shown if one of them is selected. With
                // levels {A, B} and {B, C} and level 1 selected, A is hidden while B and C are
                // shown. If the selected index matches no level, the group shows none of its own
                // renderers.
                s = s || i == selected;
            }
        }
    }
    detail::Frustum frustum(viewProj);
    const Vector3 eye = camera.GetTransform()->GetPosition();
    for (MeshRenderer* r : MeshRenderer::AllRenderers()) {
        if (!r->IsActiveAndEnabled())
            continue;
        if (!lodShown.empty()) {
            if (auto it = lodShown.find(r); it != lodShown.end() && !it->second) {
                ++stats.renderersSkippedByLod;
                continue;
            }
        }
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->GetSharedMesh() : nullptr;
        if (!mesh || mesh->GetTriangles().empty())
            continue;
        DrawItem item;
        item.model = r->GetTransform()->LocalToWorldMatrix();
        // Comes before culling because the local bounds are kept with the uploaded mesh. A mesh
        // outside the view is therefore uploaded too.
        item.mesh = gpu.Upload(*mesh);
        const Bounds box = detail::TransformBounds(item.model, item.mesh->bounds);
        if (!frustum.Intersects(box)) {
            ++stats.renderersCulled;
            continue;
        }
        item.material = r->GetSharedMaterial();
        const MaterialState* st = Resolve(item.material, -1);
        if (!st->program)
            continue;
        item.program = st->program;
        item.instanced = st->instanced;
        item.uniformScale = UniformScale(item.model);
        item.key.transparent = item.material && item.material->IsTransparent();
        // The squared distance to the centre of the world box; it orders items as the true
        // distance would, without a square root.
        item.key.distance = (box.center - eye).SqrMagnitude();
        item.key.program = item.program->Serial();
        item.key.material = item.material ? item.material->GetInstanceID() : 0;
        item.key.mesh = item.mesh->id;
        items.push_back(item);
        // Reached only by renderers that will be drawn for this camera. RenderFrame brackets all
        // cameras with BeginMarking and Commit, so being seen by one camera is enough to be
        // marked.
        r->SetVisibleByRenderer(true);
        ++stats.renderersDrawn;
        stats.renderersTranslucent += item.key.transparent ? 1 : 0;
    }
    // DrawCamera splits this list by binary search, so the ordering must keep all opaque items
    // ahead of the transparent ones.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return detail::DrawsBefore(a.key, b.key);
    });
}

void Renderer::Impl::DrawItems(size_t begin, size_t end, bool translucent) {
    if (begin >= end)
        return;
    // Runs of one program, material and mesh; in a run of several opaque ones, those of
    // even scale go as one instanced draw, their model matrices uploaded at once for all
    // runs. Translucent draws keep their back-to-front order, one by one.
    runs.clear();
    instanceData.clear();
    for (size_t i = begin; i < end;) {
        size_t j = i + 1;
        while (j < end && items[j].material == items[i].material &&
               items[j].mesh == items[i].mesh && items[j].program == items[i].program)
            ++j;
        // firstInstance is taken before this run adds its matrices, at 16 floats each. Say five
        // items share mesh A, four of them evenly scaled, and three even ones share mesh B: the
        // runs are [0, 5) with 4 instances from matrix 0, and [5, 8) with 3 from matrix 4.
        DrawRun run{i, j, 0, instanceData.size() / 16};
        if (items[i].instanced && !translucent) {
            for (size_t k = i; k < j; ++k)
                run.instances += items[k].uniformScale ? 1 : 0;
        }
        if (run.instances < kMinInstances) {
            // A lone evenly scaled item gains nothing from instancing. With the count at 0 the
            // loop further down draws the whole run singly, and no matrix is stored for it.
            run.instances = 0;
        } else {
            for (size_t k = i; k < j; ++k) {
                if (items[k].uniformScale)
                    instanceData.insert(instanceData.end(), std::begin(items[k].model.m),
                                        std::end(items[k].model.m));
            }
        }
        runs.push_back(run);
        i = j;
    }
    if (!instanceData.empty()) {
        size_t bytes = instanceData.size() * sizeof(float);
        // The capacity only grows, so the store keeps one size once the largest scene has been
        // met; only the bytes in use are filled.
        instanceCapacity = std::max(bytes, instanceCapacity);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // A fresh store each time, so that the frames in flight keep theirs.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData.data());
    }

    if (translucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    // Start as null on each call because the sky, the sea or an earlier call may have left another
    // program current. The first use therefore always binds.
    const detail::GlProgram* used = nullptr;
    const Material* applied = nullptr;
    auto use = [&](detail::GlProgram* p, const Material* m) {
        if (p == used && m == applied)
            return;
        if (p != used)
            p->Use();
        used = p;
        applied = m;
        ApplyMaterial(*p, m);
    };
    for (const DrawRun& run : runs) {
        const DrawItem& first = items[run.begin];
        if (run.instances > 0) {
            use(first.instanced, first.material);
            glBindVertexArray(first.mesh->instancedVao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // A 4 x 4 matrix fills four attribute slots, here 4 to 7, one column each. OpenGL 3.3
            // has no base instance for a draw, so the run's start goes into the pointer offsets:
            // firstInstance 4 and column 1 give (64 + 4) x 4 = 272 bytes. The instance buffer must
            // be bound here, as each pointer call records the buffer of that moment.
            for (GLuint c = 0; c < 4; ++c) {
                size_t offset = (run.firstInstance * 16 + c * 4) * sizeof(float);
                glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                      reinterpret_cast<const void*>(offset));
            }
            glDrawElementsInstanced(GL_TRIANGLES, first.mesh->count, first.mesh->indexType, nullptr,
                                    static_cast<GLsizei>(run.instances));
            ++stats.drawCalls;
            ++stats.instancedDraws;
        }
        // Draws what the instanced call left out: the unevenly scaled items of the run, or all of
        // them when it had no instanced draw.
        for (size_t k = run.begin; k < run.end; ++k) {
            const DrawItem& it = items[k];
            if (run.instances > 0 && it.uniformScale)
                continue;
            use(it.program, it.material);
            const detail::KnownUniforms& u = it.program->Known();
            glUniformMatrix4fv(u.model, 1, GL_FALSE, it.model.m);
            float n9[9];
            // A uniform per item, which is why unevenly scaled items cannot share an instanced
            // draw: that path sends only model matrices.
            NormalMatrix(it.model, it.uniformScale, n9);
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, n9);
            glBindVertexArray(it.mesh->vao);
            glDrawElements(GL_TRIANGLES, it.mesh->count, it.mesh->indexType, nullptr);
            ++stats.drawCalls;
        }
    }
    if (translucent) {
        // Back to the state that opaque draws and the next depth clear rely on.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

// Draws one water surface with the water shader, whatever shader its material names. It uses the
// frame block already sent for this camera.
void Renderer::Impl::DrawSea(const WaterSurface& w, const FrameLight& f) {
    const Material* material = w.GetMaterial();
    const MaterialState* st =
        Resolve(material, detail::GlProgramCache::ShaderIndex(Shaders::kWater));
    detail::GlProgram* p = st->program;
    const Transform* t = w.GetTransform();
    if (!p || !t)
        return;
    EnsureSea(RenderSettings::QualityLevel(), w.GetOceanRadius());
    p->Use();
    // Without a material the step is skipped, so the grey and the white texture meant for plain
    // meshes do not end up on the sea.
    if (material)
        ApplyMaterial(*p, material);
    const detail::KnownUniforms& u = p->Known();
    // Taken at the same game time as the frame block, but in double precision.
    WaveKernel k = w.DrawnKernel(Time::GameTimeAsDouble());
    glUniform4fv(u.swell, kSwellWaveCount, &k.tw_Swell[0].x);
    glUniform4fv(u.ripple, kRippleWaveCount, &k.tw_Ripple[0].x);
    // The grid holds flat offsets, and the eye's local x and z are sent as their origin. One
    // buffer thus serves wherever the camera goes, and the detail stays around the eye.
    Vector3 camLocal = t->InverseTransformPoint(f.cameraPos);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, t->LocalToWorldMatrix().m);
    glUniform2f(u.origin, camLocal.x, camLocal.z);
    glUniform3f(u.cameraLocal, camLocal.x, camLocal.y, camLocal.z);
    glUniform2f(u.fade, kSeaFadeStart, kSeaFadeEnd);
    glUniform2f(u.rippleFade, kRippleShadeStart, kRippleShadeEnd);
    glBindVertexArray(sea.vao);
    glDrawElements(GL_TRIANGLES, sea.count, GL_UNSIGNED_INT, nullptr);
    stats.seaVertices += sea.vertices;
    ++stats.drawCalls;
}

// Draws one camera into its part of the bound target. The rectangle is in fractions of the target
// and is rounded to whole pixels: x 0.5 and width 0.5 of 1280 give pixels 640 to 1279. Width and
// height are at least 1, even for an empty rectangle.
void Renderer::Impl::DrawCamera(const Camera& camera, int targetW, int targetH) {
    Rect r = camera.GetRect();
    int x = static_cast<int>(std::lround(r.x * targetW));
    int y = static_cast<int>(std::lround(r.y * targetH));
    int w = std::max(1, static_cast<int>(std::lround(r.width * targetW)));
    int h = std::max(1, static_cast<int>(std::lround(r.height * targetH)));
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so the scissor is what keeps this camera's clear out of the
    // other cameras' areas.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Applied right to left: world to camera, then camera to clip space. The frame block, the
    // culling and the sky all use this one matrix.
    Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();

    FrameLight f;
    f.cameraPos = camera.GetTransform()->GetPosition();
    f.ambient = Rgb(RenderEnvironment::AmbientColor());
    if (const Light* sun = Light::Sun()) {
        f.lightDir = sun->Direction();
        f.lightColor = Rgb(sun->GetColor()) * sun->GetIntensity();
    }
    f.fog = RenderEnvironment::FogColor();
    // The alpha of the fog colour carries the on/off switch to the shaders, replacing whatever
    // alpha was set.
    f.fog.a = RenderSettings::FogEnabled() ? 1.0f : 0.0f;
    f.fogDensity = RenderSettings::FogDensity();

    SetFrameBlock(viewProj, f);
    switch (camera.GetClearFlags()) {
        case CameraClearFlags::Skybox:
            // The colour is left alone, because the sky drawn later covers the pixels that have
            // nothing in front.
            glClear(GL_DEPTH_BUFFER_BIT);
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
            // Keeps the depth as well, so what earlier cameras drew can still hide this camera's
            // objects.
            break;
    }
    // Opaque first, the sea and the sky behind them, then translucent draws from back to
    // front over all of it.
    CollectItems(camera, viewProj);
    // The index of the first transparent item. With five opaque and two transparent items it is 5;
    // with none transparent it equals the list's size, and the second DrawItems returns at once.
    const size_t translucent = static_cast<size_t>(
        std::partition_point(items.begin(), items.end(),
                             [](const DrawItem& it) { return !it.key.transparent; }) -
        items.begin());
    DrawItems(0, translucent, false);
    for (const WaterSurface* s : WaterSurface::AllSurfaces()) {
        if (s->IsActiveAndEnabled())
            DrawSea(*s, f);
    }
    if (camera.GetClearFlags() == CameraClearFlags::Skybox)
        DrawSky(viewProj);
    DrawItems(translucent, items.size(), true);
    // Left on, the scissor would also cut the final blit to the window and the next frame's full
    // clear.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Drops cached states whose material has died, along with the GPU resources. The states for draws
// without a material stay, since they depend on no object.
void Renderer::Impl::GarbageCollect() {
    gpu.CollectGarbage();
    for (auto it = materials.begin(); it != materials.end();)
        it = detail::GpuResources::Dead(it->second.life) ? materials.erase(it) : std::next(it);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}

// Defined here, after Impl, because the unique pointer needs the complete type to destroy it.
Renderer::~Renderer() = default;

// Needs a current context. On failure it returns null with the reason in error; whatever was
// already made is deleted with impl.
std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    // epoxy packs the version as major x 10 + minor, so 3.2 comes as 32 and is split again for the
    // message.
    if (epoxy_gl_version() < 33) {
        error = Format("OpenGL 3.3 is needed; the context offers {0}.{1}", epoxy_gl_version() / 10,
                       epoxy_gl_version() % 10);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    {
        detail::DriverScope driver;
        glGenVertexArrays(1, &impl->emptyVao);
        glGenBuffers(1, &impl->instanceVbo);
        glGenBuffers(1, &impl->frameUbo);
        // Bound from the start, so that a program used before the first frame reads zeros.
        FrameBlock zero{};
        glBindBuffer(GL_UNIFORM_BUFFER, impl->frameUbo);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(zero), &zero, GL_STREAM_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, detail::kFrameBlockBinding, impl->frameUbo);
        impl->gpu.Init();
        if (!impl->programs.Warm(error))
            return nullptr;
    }
    // Set once here and not again for each frame. Other code that draws in this context must put
    // depth test, culling and front face back.
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal, not less: the sky lies at the far plane, where the cleared depth has the very
    // same value.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // Meshes wind clockwise seen from the side their normals leave (left-handed space);
    // the lit shader turns the normals of back faces, so GL's front must match.
    glFrontFace(GL_CW);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

// Draws one whole frame to the window's framebuffer. Statistics and global keyword bits are
// renewed before the first camera, as Resolve compares the cached states with those bits.
void Renderer::RenderFrame(int width, int height) {
    // The software renderer compiles its own code for what is drawn, and keeps it.
    detail::DriverScope driver;
    Impl& d = *mImpl;
    width = std::max(width, 1);
    height = std::max(height, 1);
    Screen::SetSize(width, height);
    d.GarbageCollect();
    d.stats = RenderStats();
    d.globalBits = detail::GlProgramCache::KeywordBits(RenderSettings::EnabledKeywords());
    Vector2 scale = RenderSettings::RenderScale();
    // Rounded to whole pixels, at least 1: a 1920 x 1080 window at scale 0.5 is drawn at 960 x
    // 540. A scale that rounds to the window's own size draws straight into the window.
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
    // Clears the whole target, so parts that no camera covers come out black, as does a frame
    // without cameras.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Visibility::BeginMarking();
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::AllCameras()) {
        if (c->IsActiveAndEnabled())
            cameras.push_back(c);
    }
    // A camera of greater depth draws later, over the others. The stable sort keeps cameras of
    // equal depth in their listed order from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->GetDepth() < b->GetDepth();
    });
    // Said once in the renderer's life, not once a frame.
    if (cameras.empty() && !d.warnedNoCamera) {
        Log::Warning("Renderer: no camera is drawing");
        d.warnedNoCamera = true;
    }
    for (Camera* c : cameras)
        d.DrawCamera(*c, tw, th);
    d.stats.cameras = static_cast<int>(cameras.size());
    Visibility::Commit();

    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.target.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Stretches the picture to the window's size. Only colour is copied; OpenGL allows linear
        // filtering for colour but not for depth.
        glBlitFramebuffer(0, 0, tw, th, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Copies the window's framebuffer into an image with its top row first. On failure the image is
// left as it was.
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
    // OpenGL delivers the bottom row first, so rows are copied in reverse: with height 3, image
    // row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y) {
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return true;
}

// Runs the sea's own vertex shader on the given points and captures the positions it computes, so
// the result shows the waves as drawn. The results come in the order of the points. An empty list
// succeeds with an empty result, and a failure returns false with out empty.
bool Renderer::SampleDrawnSea(const WaterSurface& surface, const std::vector<Vector2>& points,
                              double time, std::vector<Vector3>& out) {
    detail::DriverScope driver;
    Impl& d = *mImpl;
    out.clear();
    if (points.empty())
        return true;
    if (!d.probe) {
        std::string error;
        // The shader's vWorldPos output is named for capture when the program is built. A failed
        // build leaves the pointer null, so the next call tries again.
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
    // With identity matrices and a zero origin, the points count directly as positions on the
    // water plane, free of surface placement and camera.
    p.Set("uModel", Matrix4x4::Identity());
    p.Set("uViewProj", Matrix4x4::Identity());
    p.Set("uOrigin", Vector2(0.0f, 0.0f));
    p.Set("uCameraLocal", Vector3::Zero());
    // Starts the fade farther out than any real point lies, so the waves come back at full height
    // at every distance.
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
    // Only the vertex stage matters here; without rasterizing, nothing reaches the framebuffer.
    // Drawing as points makes each vertex one captured position of three floats.
    glEnable(GL_RASTERIZER_DISCARD);
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size()));
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);
    std::vector<float> values(points.size() * 3);
    // Waits for the GPU to finish the capture, so a call is costly in the middle of a frame.
    glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0,
                       static_cast<GLsizeiptr>(values.size() * sizeof(float)), values.data());
    bool ok = glGetError() == GL_NO_ERROR;
    // The temporary objects are deleted before the error check returns, so a failure leaves none
    // behind.
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &in);
    glDeleteBuffers(1, &captured);
    if (!ok)
        return false;
    for (size_t i = 0; i < points.size(); ++i) {
        // Point 2, for example, takes values 6, 7 and 8.
        out.push_back({values[i * 3], values[i * 3 + 1], values[i * 3 + 2]});
    }
    return true;
}

// Refers to the live counters, which the next RenderFrame resets; copy them to compare frames.
const RenderStats& Renderer::Stats() const {
    return mImpl->stats;
}

// Blocks until the GPU has carried out all commands issued so far.
void Renderer::Finish() {
    detail::DriverScope driver;
    glFinish();
}

// RenderFrame does the same at its start; this lets a caller free GPU memory without drawing a
// frame.
void Renderer::CollectGarbage() {
    mImpl->GarbageCollect();
}

}  // namespace tw
