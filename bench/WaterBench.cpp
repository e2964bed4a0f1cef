// The sea: surface queries (goal: 5 million a second on one core) and the frame of the
// ocean at 1280 x 720 under the software renderer (goal: under 16.7 ms on 8 cores).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/WaterSurface.h"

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
    ->UseRealTime();

}  // namespace
