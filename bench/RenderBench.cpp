// The draw path: 1,000 boxes of 5 meshes and 3 materials on the software renderer, beside
// the same draws made with plain OpenGL calls in the same run (goal: at most 1.15 times its
// main-thread time), and with half of them behind the eye (goal: under 0.6 times the time
// with all of them in view). Main-thread time is the benchmark's CPU time: the renderer's
// own threads are not counted.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"

namespace {

using namespace tw;

constexpr int kBoxes = 1000;
// BM_Boxes1000Engine and BM_Boxes1000RawGl pick the material with a literal 3, so a change to
// kMaterials has to reach those two expressions as well as kColors.
constexpr int kMeshes = 5;
constexpr int kMaterials = 3;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Positions and normals run in parallel, one normal per position. A box has 24 vertices rather
// than 8, since a corner needs a different normal on each of the three faces it belongs to.
struct BoxData {
    std::vector<Vector3> v, n;
    std::vector<uint16_t> idx;
};

BoxData BoxOf(Vector3 half) {
    BoxData b;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.0f, -1.0f}) {
            Vector3 normal = axes[a] * sign;
            Vector3 u = axes[(a + 1) % 3];
            Vector3 w = axes[(a + 2) % 3];
            auto base = static_cast<uint16_t>(b.v.size());
            // Corners go round the face as (-,-), (+,-), (+,+), (-,+) along u and w. They are
            // placed on a cube of half size 1 and then scaled per axis: with half (0.2, 0.2, 0.4),
            // the first corner of the +x face is (1, -1, -1), stored as (0.2, -0.2, -0.4).
            for (int c = 0; c < 4; ++c) {
                float su = (c == 1 || c == 2) ? 1.0f : -1.0f;
                float sw = (c >= 2) ? 1.0f : -1.0f;
                Vector3 p = normal + u * su + w * sw;
                b.v.push_back({p.x * half.x, p.y * half.y, p.z * half.z});
                b.n.push_back(normal);
            }
            // Two triangles share the diagonal from corner 0 to corner 2. The last face starts at
            // base 20, so the highest index is 23 and each box has 36 indices.
            for (int k : {0, 1, 2, 2, 3, 0})
                b.idx.push_back(static_cast<uint16_t>(base + k));
        }
    }
    return b;
}

// Gives each mesh its own proportions: mesh 0 is (0.2, 0.2, 0.4) and mesh 4 is (0.4, 0.32, 0.24).
Vector3 HalfOf(int mesh) {
    return {0.2f + 0.05f * mesh, 0.2f + 0.03f * mesh, 0.2f + 0.04f * (kMeshes - mesh)};
}

const Color kColors[kMaterials] = {
    {0.8f, 0.2f, 0.15f, 1.0f}, {0.2f, 0.7f, 0.3f, 1.0f}, {0.3f, 0.4f, 0.9f, 1.0f}};

// Box i: in a 40 x 25 wall 30 m ahead of the eye, or (behind) mirrored behind it.
Vector3 PlaceOf(int i, bool behind) {
    // Box 85 is column 5, row 2: x = -15, y = -5. The wall spans x from -20 to 19 and y from -6 to
    // 6, inside the roughly 30.8 m sideways and 17.3 m upwards that a 60 degree view covers at 30
    // m. With behind set, the 500 odd boxes go to z = -30.
    float x = -20.0f + static_cast<float>(i % 40);
    float y = -6.0f + 0.5f * static_cast<float>(i / 40);
    float z = (behind && i % 2 == 1) ? -30.0f : 30.0f;
    return {x, y, z};
}

// The window and renderer that both benchmarks set up alike. Construction does not throw on
// failure: the pointers stay null and error goes into the skip message, so a user must test the
// pointer it needs.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;
    Gl() {
        setenv("LP_NUM_THREADS", "8", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings s;
        s.width = kWidth;
        s.height = kHeight;
        s.hidden = true;
        window = Window::Open(s, error);
        // The renderer is created only once there is a window, so a null renderer covers both
        // failures.
        if (window)
            renderer = Renderer::Create(error);
    }
    ~Gl() {
        // The renderer goes first, while the window it was created for is still open.
        renderer.reset();
        window.reset();
    }
};

void BM_Boxes1000Engine(benchmark::State& state) {
    bool behind = state.range(0) != 0;
    Log::SetConsoleEnabled(false);
    auto clock = std::make_shared<ManualTimeSource>();
    auto app = std::make_unique<Application>(AppOptions{}, clock);
    {
        // This scope destroys the window and renderer before the application is reset below.
        Gl gl;
        if (!gl.renderer) {
            // There is no early return here: the teardown and the console log's switch back on
            // must run after a skip too.
            state.SkipWithError(gl.error.c_str());
        } else {
            GameObject* eye = GameObject::Create("Eye");
            Camera* camera = eye->AddComponent<Camera>();
            camera->SetClearFlags(CameraClearFlags::SolidColor);
            camera->SetClipPlanes(0.1f, 200.0f);
            GameObject::Create("Sun")->AddComponent<Light>()->GetTransform()->SetRotation(
                Quaternion::Euler(50.0f, -30.0f, 0.0f));
            std::vector<Mesh*> meshes;
            for (int m = 0; m < kMeshes; ++m) {
                BoxData b = BoxOf(HalfOf(m));
                Mesh* mesh = Mesh::Create("Box");
                mesh->SetVertices(b.v);
                mesh->SetNormals(b.n);
                mesh->SetTriangles(std::vector<uint32_t>(b.idx.begin(), b.idx.end()));
                mesh->RecalculateBounds();
                meshes.push_back(mesh);
            }
            std::vector<Material*> materials;
            for (const Color& c : kColors) {
                materials.push_back(Material::Create(Shaders::kStandard));
                materials.back()->SetMainColor(c);
            }
            for (int i = 0; i < kBoxes; ++i) {
                GameObject* go = GameObject::Create("Box");
                go->GetTransform()->SetPosition(PlaceOf(i, behind));
                go->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % kMeshes]);
                // The mesh changes with every box and the material after every seventh, so
                // neighbours never share a mesh and the pairing repeats only after 105 boxes. The
                // plain OpenGL version uses the same two formulas; change them together or the
                // comparison no longer draws the same thing.
                go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[(i / 7) % 3]);
            }
            // One application frame and one render run untimed, so what the first pass has to set
            // up stays out of the measurement. The loop then repeats only the rendering of an
            // unchanged scene.
            clock->Advance(1.0 / 60.0);
            app->Frame();
            gl.renderer->RenderFrame(kWidth, kHeight);
            gl.renderer->Finish();
            for (auto _ : state) {
                gl.renderer->RenderFrame(kWidth, kHeight);
                gl.renderer->Finish();
            }
            // Figures of the last frame. In the half_behind case, drawn shows how many of the
            // 1,000 boxes were left after culling.
            state.counters["drawn"] = gl.renderer->Stats().renderersDrawn;
            state.counters["draw_calls"] = gl.renderer->Stats().drawCalls;
        }
    }
    app.reset();
    RenderAssets::Clear();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_Boxes1000Engine)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("half_behind")
    ->Unit(benchmark::kMillisecond);

const char* kRawVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";
// uLightDir points from the light towards the scene, hence the minus sign. For a top face, normal
// (0, 1, 0), and the light (0.4, -0.8, 0.3) set below, d is 0.8 and the colour is scaled by 0.3 +
// 0.7 * 0.8 = 0.86.
const char* kRawFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
    float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
    fragColor = vec4(uColor.rgb * (0.3 + 0.7 * d), 1.0);
}
)";

GLuint Stage(GLenum type, const char* text) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

// The same boxes with the fewest calls a hand-written program would make: one program,
// locations looked up once, matrices made once, a model matrix, normal matrix, colour and
// draw per box.
void BM_Boxes1000RawGl(benchmark::State& state) {
    Gl gl;
    if (!gl.window) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    GLuint program = glCreateProgram();
    GLuint vs = Stage(GL_VERTEX_SHADER, kRawVertex);
    GLuint fs = Stage(GL_FRAGMENT_SHADER, kRawFragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint model = glGetUniformLocation(program, "uModel");
    GLint viewProj = glGetUniformLocation(program, "uViewProj");
    GLint normal = glGetUniformLocation(program, "uNormalMatrix");
    GLint color = glGetUniformLocation(program, "uColor");
    GLint light = glGetUniformLocation(program, "uLightDir");
    // Three buffers per mesh: positions at m * 3, normals at m * 3 + 1, indices at m * 3 + 2.
    std::vector<GLuint> vaos(kMeshes), buffers(kMeshes * 3);
    glGenVertexArrays(kMeshes, vaos.data());
    glGenBuffers(kMeshes * 3, buffers.data());
    for (int m = 0; m < kMeshes; ++m) {
        BoxData b = BoxOf(HalfOf(m));
        glBindVertexArray(vaos[m]);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[m * 3]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.v.size() * sizeof(Vector3)),
                     b.v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Stride 0 means tightly packed, so this relies on Vector3 being exactly three floats.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[m * 3 + 1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.n.size() * sizeof(Vector3)),
                     b.n.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        // The vertex array records this binding and the attribute pointers above, which is why the
        // draw loop only has to bind the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[m * 3 + 2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.idx.size() * 2),
                     b.idx.data(), GL_STATIC_DRAW);
    }
    // The eye at the origin looking along +z with a 60 degree view, as the engine's camera.
    Matrix4x4 vp;
    // Here f is about 1.732. Column-major: m[11] = 1 puts the view depth z into w, and m[15] = 0
    // keeps w to z alone. Depth then runs from -1 at z = 0.1 to 1 at z = 200.
    const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f), n = 0.1f, far = 200.0f;
    vp.m[0] = f * kHeight / kWidth;
    vp.m[5] = f;
    vp.m[10] = (far + n) / (far - n);
    vp.m[11] = 1.0f;
    vp.m[14] = -2.0f * far * n / (far - n);
    vp.m[15] = 0.0f;
    std::vector<Matrix4x4> models;
    for (int i = 0; i < kBoxes; ++i)
        models.push_back(Matrix4x4::TRS(PlaceOf(i, false), Quaternion::Identity(), Vector3::One()));
    // The boxes are neither rotated nor scaled, their size being in the vertices, so the identity
    // is the right normal matrix. It is still sent per box to keep the cost of that call in the
    // comparison.
    const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glEnable(GL_DEPTH_TEST);
    for (auto _ : state) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, vp.m);
        glUniform3f(light, 0.4f, -0.8f, 0.3f);
        for (int i = 0; i < kBoxes; ++i) {
            const Color& c = kColors[(i / 7) % 3];
            glUniformMatrix4fv(model, 1, GL_FALSE, models[i].m);
            glUniformMatrix3fv(normal, 1, GL_FALSE, identity3);
            glUniform4f(color, c.r, c.g, c.b, c.a);
            glBindVertexArray(vaos[i % kMeshes]);
            glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
        }
        // Waits for the drawing to complete inside the iteration, the counterpart of Finish in the
        // engine's loop.
        glFinish();
    }
    // Freed by hand while gl, and with it the context, is still alive.
    glDeleteVertexArrays(kMeshes, vaos.data());
    glDeleteBuffers(kMeshes * 3, buffers.data());
    glDeleteShader(vs);
    glDeleteShader(fs);
    glDeleteProgram(program);
}
// Takes no argument, because the boxes are placed with behind false: compare it with the engine's
// half_behind 0 case.
BENCHMARK(BM_Boxes1000RawGl)->Unit(benchmark::kMillisecond);

}  // namespace
