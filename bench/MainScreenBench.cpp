#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "app/GameStartup.h"
#include "engine/app/Application.h"
#include "engine/core/AppOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneData.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/WidgetLocator.h"
#include "game/ui/UIMain.h"

namespace {

// The game's start-up with only the authored main screen in a scene, stepped headless at
// 60 frames a second; its data folder is removed after.
struct MainScreenScene {
    MainScreenScene() {
        tw::Log::SetConsoleEnabled(false);
        data = std::filesystem::temp_directory_path() /
               ("tw_bench_main_screen_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        oldRoot = tw::Resources::Root();
        tw::Resources::SetRoot(TW_ASSETS_DIR "/resources");
        tw::AppOptions options;
        options.headless = true;
        options.fixedDt = 1.0 / 60.0;
        options.seed = 1;
        options.dataDir = data.string();
        app = std::make_unique<tw::Application>(options);
        Game::Tidewend::StartUp(*app);
        tw::SceneManager::RegisterScene("MainScreenBench", [](tw::Scene&) {
            if (tw::GameObject* screen = tw::SceneData::LoadTemplate("UI/UIMain"))
                if (tw::GameObject* copy = tw::Instantiate(screen))
                    copy->SetName("UIMain");
        });
        tw::SceneManager::LoadScene("MainScreenBench");
        for (int i = 0; i < 120; ++i)
            Frame();
        std::string error;
        // An empty quick slot: a press there changes nothing.
        tw::ui::WidgetLocator::Centre("UIMain/QuickBar/Slot5", empty, error);
    }
    ~MainScreenScene() {
        app.reset();
        tw::Resources::Clear();
        tw::Resources::SetRoot(oldRoot);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        tw::Log::SetConsoleEnabled(true);
    }
    // One frame with the interface's draw list built.
    void Frame() {
        tw::Input::BeginFrame();
        app->Frame();
        tw::ui::UIPainter::Paint(list);
    }

    std::filesystem::path data;
    std::string oldRoot;
    std::unique_ptr<tw::Application> app;
    tw::UIDrawList list;
    tw::Vector2 empty;
};

// One pointer event a frame on the main screen: a touch down on an empty quick slot, then
// up.
void BM_MainScreenFrameWithOnePointerEvent(benchmark::State& state) {
    MainScreenScene scene;
    bool down = false;
    for (auto _ : state) {
        tw::Input::BeginFrame();
        down = !down;
        tw::Input::SetTouch(0, down ? tw::PointerPhase::Down : tw::PointerPhase::Up, scene.empty);
        scene.app->Frame();
        tw::ui::UIPainter::Paint(scene.list);
    }
    state.counters["quads"] = static_cast<double>(scene.list.Size());
}
BENCHMARK(BM_MainScreenFrameWithOnePointerEvent)->Unit(benchmark::kMicrosecond);

// Nothing changes: the screen's HUD refresh and its draw list allocate nothing. The frame
// loop's own allocations (its step callbacks) are counted with the screen switched off.
void BM_MainScreenFrameAtRest(benchmark::State& state) {
    MainScreenScene scene;
    tw::GameObject* screen = tw::GameObject::Find("UIMain");
    constexpr int kLoopFrames = 200;
    screen->SetActive(false);
    long long before = BenchAllocationCount();
    for (int i = 0; i < kLoopFrames; ++i)
        scene.Frame();
    const double loop = static_cast<double>(BenchAllocationCount() - before) / kLoopFrames;
    screen->SetActive(true);
    for (int i = 0; i < 10; ++i)
        scene.Frame();
    before = BenchAllocationCount();
    for (auto _ : state)
        scene.Frame();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["loop allocs/frame"] = loop;
}
BENCHMARK(BM_MainScreenFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
