/*
 * Draws a UIDrawList with OpenGL, merging quads that share a texture and clip into batches to save
 * draw calls. Draw drops quads that cannot show, hands the rest one by one to Place, which picks a
 * batch for each, then writes the vertices batch by batch into one buffer and issues one draw call
 * per batch. Merging changes the drawing order only between quads whose boxes do not overlap. The
 * GL objects and the reused vectors live in Impl, and Create must succeed before anything can be
 * drawn.
 */
#include "engine/ui/UIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/detail/DriverScope.h"
#include "engine/render/detail/GpuResources.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIDrawList.h"

namespace tw {

namespace {

// Maps pixels to clip space: on an 800 pixel wide screen x = 0 becomes -1, 400 becomes 0 and 800
// becomes 1. Y needs no flip, as both spaces run upwards.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain colour quads use the same shader: with a white texture bound, the product is just the
// vertex colour.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUv) * vColor;
}
)";

// The field order and sizes must match the attribute pointers set up in Create.
struct Vertex {
    float x, y, u, v;
    uint8_t rgba[4];
};

// Clamps before scaling, so colours outside 0..1 saturate instead of wrapping round; 0.5 gives
// 128.
uint8_t Byte(float c) {
    return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// Returns 0 on failure, with the driver's log in error and the shader already deleted.
GLuint Compile(GLenum stage, const char* text, std::string& error) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        error = std::string("UI shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compares the bounding box of the corners, so a rotated quad may be kept although only its box
// reaches the clip; it is never dropped wrongly. An empty clip hides everything.
bool Overlaps(const UIQuad& q) {
    if (q.clip.width <= 0 || q.clip.height <= 0)
        return false;
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (const Vector2& c : q.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return x1 > q.clip.x && x0 < q.clip.x + q.clip.width && y1 > q.clip.y &&
           y0 < q.clip.y + q.clip.height;
}

// Screen bounds of a quad's corners, cut to its clip.
struct Box {
    float x0, y0, x1, y1;
};

// Cutting to the clip lets quads that would meet only outside their clips count as apart. Draw
// calls this after Overlaps has passed, so the cut box does not turn inside out.
Box BoundsOf(const UIQuad& q) {
    Box b{q.corners[0].x, q.corners[0].y, q.corners[0].x, q.corners[0].y};
    for (const Vector2& c : q.corners) {
        b.x0 = std::min(b.x0, c.x);
        b.x1 = std::max(b.x1, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.y1 = std::max(b.y1, c.y);
    }
    if (q.clipped) {
        b.x0 = std::max(b.x0, q.clip.x);
        b.y0 = std::max(b.y0, q.clip.y);
        b.x1 = std::min(b.x1, q.clip.x + q.clip.width);
        b.y1 = std::min(b.y1, q.clip.y + q.clip.height);
    }
    return b;
}

// Touching edges do not overlap: no pixel is covered by both.
bool Intersect(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

Box Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// How far back a quad looks for a batch it may join.
constexpr size_t kBatchLookBack = 32;

struct Batch {
    const Texture2D* texture = nullptr;
    bool clipped = false;
    Rect clip;
    size_t firstQuad = 0;
    size_t quads = 0;
    // Union of the members' boxes, used as a quick test before the members are checked one by one.
    Box bounds{};
    // Into the visible quads, in list order; kept between frames for its storage.
    std::vector<uint32_t> members;

    // The clip rect is compared only for clipped quads; on others it has no effect.
    bool Takes(const UIQuad& q) const {
        return texture == q.texture && clipped == q.clipped && (!q.clipped || clip == q.clip);
    }
};

}  // namespace

struct UIRenderer::Impl {
    GLuint program = 0;
    GLint screenLoc = -1;
    GLint texLoc = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    // Number of quads the index buffer currently covers.
    size_t indexQuads = 0;
    detail::GpuResources gpu;
    std::vector<Vertex> vertices;
    // Only the first batchCount are in use this frame.
    std::vector<Batch> batches;
    size_t batchCount = 0;
    // Points into the list passed to Draw, so the entries hold only during that call. boxes runs
    // parallel to it, and batch members index both.
    std::vector<const UIQuad*> visible;
    std::vector<Box> boxes;
    UIRenderStats stats;

    // Also runs when Create gives up after a failed link; GL ignores the names that are still 0.
    ~Impl() {
        detail::DriverScope driver;
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }
    void EnsureIndices(size_t quads);
    // Puts visible quad i into a batch: the earliest one of its texture and clip that it can
    // reach without passing a batch holding a quad it overlaps, else a new one. Painter's
    // order thus holds wherever quads overlap, and later batches stay free for what lies
    // above.
    void Place(uint32_t i);
};

// Walks from the newest batch to the oldest, overwriting target so that the earliest reachable
// match wins. Take batch 0 with texture A and batch 1 with texture B: a new A quad clear of batch
// 1 joins batch 0, but one overlapping a quad in batch 1 stops there and opens batch 2.
void UIRenderer::Impl::Place(uint32_t i) {
    const UIQuad& q = *visible[i];
    const Box& box = boxes[i];
    Batch* target = nullptr;
    size_t looked = 0;
    for (size_t b = batchCount; b-- > 0 && looked < kBatchLookBack; ++looked) {
        Batch& batch = batches[b];
        // Tested before the overlap: joining a batch that holds an overlapped quad is fine,
        // because members are drawn in list order and the new one comes last.
        if (batch.Takes(q))
            target = &batch;
        // The union may cover gaps between members, so a hit here only leads to the exact check
        // below.
        if (!Intersect(batch.bounds, box))
            continue;
        bool blocked = false;
        for (uint32_t m : batch.members) {
            if (Intersect(boxes[m], box)) {
                blocked = true;
                break;
            }
        }
        if (blocked)
            break;
    }
    if (target != nullptr) {
        target->members.push_back(i);
        target->bounds = Union(target->bounds, box);
        return;
    }
    // Slots from earlier frames are reused, which is why every field Place relies on is set again
    // and members is cleared.
    if (batchCount == batches.size())
        batches.emplace_back();
    Batch& batch = batches[batchCount++];
    batch.texture = q.texture;
    batch.clipped = q.clipped;
    batch.clip = q.clip;
    batch.bounds = box;
    batch.members.clear();
    batch.members.push_back(i);
}

// Needs the vertex array bound, because the element buffer binding is stored in it; both callers
// bind it first.
void UIRenderer::Impl::EnsureIndices(size_t quads) {
    if (quads <= indexQuads)
        return;
    // At least doubles, so a slowly growing interface does not rebuild the buffer each frame.
    size_t n = std::max(quads, indexQuads * 2);
    std::vector<uint32_t> idx(n * 6);
    for (size_t q = 0; q < n; ++q) {
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gets the indices 4,
        // 5, 6 and 4, 6, 7.
        uint32_t b = static_cast<uint32_t>(q * 4);
        uint32_t* o = &idx[q * 6];
        o[0] = b;
        o[1] = b + 1;
        o[2] = b + 2;
        o[3] = b;
        o[4] = b + 2;
        o[5] = b + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    indexQuads = n;
}

UIRenderer::UIRenderer(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
UIRenderer::~UIRenderer() = default;

std::unique_ptr<UIRenderer> UIRenderer::Create(std::string& error) {
    detail::DriverScope driver;
    auto impl = std::make_unique<Impl>();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error);
    // Skipped when the vertex shader failed, which keeps that first error.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragment, error) : 0;
    if (!vs || !fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    impl->program = glCreateProgram();
    glAttachShader(impl->program, vs);
    glAttachShader(impl->program, fs);
    glLinkProgram(impl->program);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(impl->program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "UI shader: the program does not link";
        return nullptr;
    }
    impl->screenLoc = glGetUniformLocation(impl->program, "uScreen");
    impl->texLoc = glGetUniformLocation(impl->program, "uTex");
    glGenVertexArrays(1, &impl->vao);
    glGenBuffers(1, &impl->vbo);
    glGenBuffers(1, &impl->ibo);
    glBindVertexArray(impl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so byte 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    impl->EnsureIndices(256);
    glBindVertexArray(0);
    impl->gpu.Init();
    return std::unique_ptr<UIRenderer>(new UIRenderer(std::move(impl)));
}

const UIRenderStats& UIRenderer::Stats() const {
    return mImpl->stats;
}

void UIRenderer::Draw(const UIDrawList& list, int width, int height) {
    detail::DriverScope driver;
    Impl& d = *mImpl;
    // Reset before the early returns, so a frame that draws nothing reports zeros.
    d.stats = UIRenderStats();
    // This and the garbage collection run even when the list is empty.
    Font::FlushAll();
    d.gpu.CollectGarbage();
    const auto& quads = list.Quads();
    if (quads.empty() || width < 1 || height < 1)
        return;

    d.vertices.clear();
    d.visible.clear();
    d.boxes.clear();
    d.batchCount = 0;
    for (const UIQuad& q : quads) {
        // A quad wholly outside its clip (a scrolled-away row) costs nothing.
        if (q.clipped && !Overlaps(q))
            continue;
        // Tests the rounded byte, so an alpha too faint for 8 bits is dropped as well.
        if (Byte(q.color.a) == 0)
            continue;
        d.visible.push_back(&q);
        d.boxes.push_back(BoundsOf(q));
        d.Place(static_cast<uint32_t>(d.visible.size() - 1));
    }
    // Each batch becomes one contiguous run of vertices. With batches of 3 and 2 quads, the second
    // has firstQuad 3 and its indices start at byte 3 * 6 * 4 = 72.
    for (size_t b = 0; b < d.batchCount; ++b) {
        Batch& batch = d.batches[b];
        batch.firstQuad = d.vertices.size() / 4;
        batch.quads = batch.members.size();
        for (uint32_t m : batch.members) {
            const UIQuad& q = *d.visible[m];
            uint8_t c[4] = {Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)};
            for (int k = 0; k < 4; ++k) {
                d.vertices.push_back({q.corners[k].x,
                                      q.corners[k].y,
                                      q.uvs[k].x,
                                      q.uvs[k].y,
                                      {c[0], c[1], c[2], c[3]}});
            }
        }
    }
    size_t drawn = d.vertices.size() / 4;
    if (drawn == 0)
        return;

    // Saved here and put back at the end, so the caller finds these switches as they were.
    GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    GLboolean blend = glIsEnabled(GL_BLEND);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean cull = glIsEnabled(GL_CULL_FACE);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour uses straight alpha. The alpha channel takes the source at full weight, so 0.5 drawn
    // over 0 stores 0.5 rather than 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(d.program);
    glUniform2f(d.screenLoc, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(d.texLoc, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(d.vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex)),
                 d.vertices.data(), GL_STREAM_DRAW);
    d.EnsureIndices(drawn);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);

    for (size_t n = 0; n < d.batchCount; ++n) {
        const Batch& b = d.batches[n];
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards to keep partly covered edge pixels: a clip from 10.4 to 30.6 becomes
            // 10 to 31. The size is held at 0 or more because glScissor rejects negative values.
            int x0 = static_cast<int>(std::floor(b.clip.x));
            int y0 = static_cast<int>(std::floor(b.clip.y));
            int x1 = static_cast<int>(std::ceil(b.clip.x + b.clip.width));
            int y1 = static_cast<int>(std::ceil(b.clip.y + b.clip.height));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            // The batch before, or the caller, may have left the scissor on.
            glDisable(GL_SCISSOR_TEST);
        }
        // A run without a texture takes the white one, never the one left bound before it.
        glBindTexture(GL_TEXTURE_2D, d.gpu.Upload(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.firstQuad * 6 * sizeof(uint32_t)));
        ++d.stats.drawCalls;
    }
    d.stats.quads = static_cast<int>(drawn);

    // Unbound so that later buffer bindings elsewhere cannot alter this vertex array.
    glBindVertexArray(0);
    glUseProgram(0);
    depth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    glDepthMask(depthMask);
}

}  // namespace tw
