#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/WaterSurface.h"

namespace tw {
namespace {

double ResidentMegabytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0.0;
    long size = 0, resident = 0;
    int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2)
        return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Offscreen nothing waits for the screen: unless the window bounds the frames in flight,
// every presented frame stays queued and memory grows by about a megabyte a frame.
TEST(OffscreenFramesTest, SixHundredFramesStayWithinABoundedMemory) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto app = std::make_unique<Application>(AppOptions{});
    WindowSettings s;
    s.hidden = true;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(s, error);
    std::unique_ptr<Renderer> renderer = window ? Renderer::Create(error) : nullptr;
    if (!renderer)
        GTEST_SKIP() << "no offscreen OpenGL here: " << error;

    RenderSettings::SetFogEnabled(true);
    Light* light = GameObject::Create("Sun")->AddComponent<Light>();
    GameObject::Create("Sky")->AddComponent<ProceduralSky>()->SetLight(light);
    GameObject::Create("Ocean")->AddComponent<WaterSurface>()->SetWaveHeight(0.7f);
    GameObject* eye = GameObject::Create("Eye");
    eye->GetTransform()->SetPosition({0, 2.2f, 0});
    eye->AddComponent<Camera>()->SetClipPlanes(0.1f, 5000.0f);

    double afterWarmUp = 0.0;
    double peak = 0.0;
    for (int frame = 1; frame <= 600; ++frame) {
        renderer->RenderFrame(window->DrawableWidth(), window->DrawableHeight());
        window->Present();
        double now = ResidentMegabytes();
        if (frame == 50)
            afterWarmUp = now;
        peak = std::max(peak, now);
    }
    double grown = ResidentMegabytes() - afterWarmUp;
    // The address sanitizer holds up to 256 MB of freed memory back from reuse; unbounded
    // frames would still grow by far more.
    double allowed = kSanitized ? 40.0 + 256.0 : 40.0;
    EXPECT_LT(grown, allowed) << "resident memory grew from " << afterWarmUp << " MB";
    // The sanitizers' own bookkeeping is resident too.
    if (!kSanitized) {
        EXPECT_LT(peak, 250.0);
    }
    RecordProperty("PeakResidentMB", std::to_string(static_cast<int>(peak)));

    renderer.reset();
    window.reset();
    app.reset();
    RenderAssets::Clear();
}

}  // namespace
}  // namespace tw
