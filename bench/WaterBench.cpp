// The sea: surface queries (goal: 5 million a second on one core) and the frame of the
// ocean at 1280 x 720 under the software renderer (goal: under 16.7 ms on 8 cores, and at
// most 1.15 times a minimal program drawing the same grid with the same shaders), also as
// the game's loop runs it: the whole frame with its swap, no waiting for the drawing.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/app/WindowHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/OceanGrid.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/detail/GlProgram.h"

namespace {

using namespace tw;

struct SeaWorld {
    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    std::unique_ptr<Application> app;
    WaterSurface* water = nullptr;

    SeaWorld() {
        Log::SetConsoleEnabled(false);
        app = std::make_unique<Application>(AppOptions{}, clock);
        RenderSettings::SetFogEnabled(true);
        Light* light = GameObject::Create("Sun")->AddComponent<Light>();
        auto* sky = GameObject::Create("Sky")->AddComponent<ProceduralSky>();
        sky->SetLight(light);
        sky->SetDayTime(10.0f);
        water = GameObject::Create("Ocean")->AddComponent<WaterSurface>();
        water->SetWaveHeight(0.7f);
        water->RefreshMaterial();
        GameObject* eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        eye->GetTransform()->SetPosition({0, 2.2f, 0});
        eye->AddComponent<Camera>()->SetClipPlanes(0.1f, 5000.0f);
        Step();
    }
    ~SeaWorld() {
        app.reset();
        RenderAssets::Clear();
        Log::SetConsoleEnabled(true);
    }
    void Step() {
        clock->Advance(1.0 / 60.0);
        app->Frame();
    }
};

void BM_WaterSurfacePoint(benchmark::State& state) {
    SeaWorld world;
    bool ripple = state.range(0) != 0;
    float x = 0.0f;
    for (auto _ : state) {
        Vector3 p = world.water->GetDisplacedPoint({x, 0.0f, 0.37f * x}, ripple);
        benchmark::DoNotOptimize(p);
        x += 0.013f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WaterSurfacePoint)->Arg(0)->Arg(1)->ArgName("ripple");

void BM_WaterSurfacePointWorld(benchmark::State& state) {
    SeaWorld world;
    world.water->GetTransform()->SetPosition({10.0f, -0.5f, 3.0f});
    float x = 0.0f;
    for (auto _ : state) {
        Vector3 p = WaterSurface::PointUnder(world.water, {x, 1.0f, 0.37f * x}, true);
        benchmark::DoNotOptimize(p);
        x += 0.013f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WaterSurfacePointWorld);

// Drawn on Mesa's software renderer through SDL's offscreen driver, with 8 threads.
// The CPU column is the whole process's, the drawing threads included: steadier than the
// wall time when the machine is busy.
void BM_OceanFrame1280x720(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "8", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SeaWorld world;
    WindowSettings s;
    s.hidden = true;
    std::string error;
    auto window = Window::Open(s, error);
    auto renderer = window ? Renderer::Create(error) : nullptr;
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderSettings::SetQualityLevel(static_cast<int>(state.range(0)));
    renderer->RenderFrame(1280, 720);
    renderer->Finish();
    for (auto _ : state) {
        world.Step();
        renderer->RenderFrame(1280, 720);
        renderer->Finish();
    }
    state.counters["sea_vertices"] = renderer->Stats().seaVertices;
    renderer.reset();
    window.reset();
}
BENCHMARK(BM_OceanFrame1280x720)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("quality")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same sea with the fewest calls: the engine's water shaders and grid, locations looked
// up once, the per-camera block filled by hand, one draw; sky:1 adds the sky behind it with
// the engine's sky shader, so that the picture is the same as the engine's.
void BM_OceanFrameMinimalGl1280x720(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "8", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SeaWorld world;
    WindowSettings s;
    s.hidden = true;
    std::string error;
    auto window = Window::Open(s, error);
    auto program =
        window ? detail::GlProgram::Build("Water.vert", "Water.frag", {}, {}, error) : nullptr;
    auto skyProgram =
        program ? detail::GlProgram::Build("Sky.vert", "Sky.frag", {}, {}, error) : nullptr;
    bool withSky = state.range(1) != 0;
    if (!skyProgram) {
        state.SkipWithError(error.c_str());
        return;
    }
    OceanGrid grid =
        OceanGrid::ForQuality(static_cast<int>(state.range(0)), world.water->GetOceanRadius());
    GLuint vao = 0, buffers[3] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(3, buffers);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.offsets.size() * sizeof(Vector2)),
                 grid.offsets.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.indices.size() * 4),
                 grid.indices.data(), GL_STATIC_DRAW);

    Camera* camera = Camera::Main();
    Matrix4x4 viewProj = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    Vector3 eye = camera->GetTransform()->GetPosition();
    const Light* sun = Light::Sun();
    Vector3 light = sun ? sun->Direction() : Vector3(0, -1, 0);
    // TwFrame (std140): view-projection, fog colour, eye and fog density, light direction,
    // light colour, ambient, zenith and horizon colours.
    float block[44] = {};
    std::copy(std::begin(viewProj.m), std::end(viewProj.m), block);
    const float rest[] = {0.6f,   0.7f,    0.8f,    1.0f,    eye.x, eye.y, eye.z,
                          0.002f, light.x, light.y, light.z, 0.0f,  1.0f,  0.95f,
                          0.9f,   0.0f,    0.3f,    0.35f,   0.4f,  0.0f,  0.25f,
                          0.45f,  0.8f,    0.0f,    0.7f,    0.8f,  0.9f,  0.0f};
    std::copy(std::begin(rest), std::end(rest), block + 16);
    glBindBuffer(GL_UNIFORM_BUFFER, buffers[2]);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(block), block, GL_STATIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, detail::kFrameBlockBinding, buffers[2]);

    const detail::KnownUniforms& u = program->Known();
    Matrix4x4 model = world.water->GetTransform()->LocalToWorldMatrix();
    Vector3 local = world.water->GetTransform()->InverseTransformPoint(eye);
    const Material* material = world.water->GetMaterial();
    GLint deep = program->Location("_DeepColor");
    GLint shallow = program->Location("_ShallowColor");
    Matrix4x4 invViewProj = viewProj.Inverse();
    GLuint emptyVao = 0;
    glGenVertexArrays(1, &emptyVao);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glViewport(0, 0, 1280, 720);
    double time = 0.0;
    for (auto _ : state) {
        time += 1.0 / 60.0;
        glClearColor(0.5f, 0.6f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program->Use();
        Color d = material->GetColor("_DeepColor");
        Color h = material->GetColor("_ShallowColor");
        glUniform4f(deep, d.r, d.g, d.b, d.a);
        glUniform4f(shallow, h.r, h.g, h.b, h.a);
        WaveKernel k = world.water->DrawnKernel(time);
        glUniform4fv(u.swell, kSwellWaveCount, &k.tw_Swell[0].x);
        glUniform4fv(u.ripple, kRippleWaveCount, &k.tw_Ripple[0].x);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m);
        glUniform2f(u.origin, local.x, local.z);
        glUniform3f(u.cameraLocal, local.x, local.y, local.z);
        glUniform2f(u.fade, 150.0f, 600.0f);
        glUniform2f(u.rippleFade, 25.0f, 90.0f);
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(grid.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        if (withSky) {
            const detail::KnownUniforms& k = skyProgram->Known();
            skyProgram->Use();
            glUniformMatrix4fv(k.invViewProj, 1, GL_FALSE, invViewProj.m);
            glUniform3f(k.sunDir, -light.x, -light.y, -light.z);
            glUniform1f(k.daylight, 1.0f);
            glUniform3f(k.sunColor, 1.0f, 0.95f, 0.9f);
            glDepthMask(GL_FALSE);
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDepthMask(GL_TRUE);
        }
        glFinish();
    }
    glDeleteVertexArrays(1, &vao);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteBuffers(3, buffers);
    skyProgram.reset();
    program.reset();
    window.reset();
}
BENCHMARK(BM_OceanFrameMinimalGl1280x720)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"quality", "sky"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The frame as the game runs it: the application's whole frame (its steps, the drawing and
// the swap), nothing waiting for the drawing but the bound on frames in flight. window:1
// draws in a window on the display (under Xvfb, which has no vertical blank to wait for).
void BM_OceanLoopFrame1280x720(benchmark::State& state) {
    bool inWindow = state.range(0) != 0;
    setenv("LP_NUM_THREADS", "8", 0);
    if (inWindow) {
        if (!std::getenv("DISPLAY")) {
            state.SkipWithError("no display: run under xvfb-run for the window figure");
            return;
        }
        unsetenv("SDL_VIDEODRIVER");
    } else {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    SeaWorld world;
    WindowHost host(*world.app);
    ShowSettings show;
    show.window.hidden = !inWindow;
    show.window.resizable = false;
    show.openSoundDevice = false;
    if (host.Start(show) == ShowMode::Headless) {
        state.SkipWithError("no OpenGL here");
        return;
    }
    for (int i = 0; i < 10; ++i)
        world.Step();
    for (auto _ : state)
        world.Step();
}
BENCHMARK(BM_OceanLoopFrame1280x720)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("window")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
