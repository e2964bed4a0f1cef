/*
 * Measures whole interface frames, once with touch input arriving and once with nothing happening.
 * UiScene builds the widgets and runs a first frame in its constructor, so that layout and drawing
 * have been through once before timing. Its Frame moves the clock, runs the application and paints
 * into a draw list kept between frames. The benchmarks start the input frame themselves before
 * calling it, and report counters that show whether the expected work took place.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCount.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIPainter.h"

namespace {

using namespace tw;
using namespace tw::ui;

// A main screen's worth of widgets: a HUD bar, eight round buttons, a quick bar of six
// slots, and a masked scroll view over a grid of forty slots (icon and frame each).
struct UiScene {
    UiScene() {
        Log::SetConsoleEnabled(false);
        // Screen and input state are global and outlive a scene, so what an earlier benchmark left
        // there is dropped first.
        Screen::Reset();
        Input::Reset();
        app = std::make_unique<Application>(AppOptions{}, clock);
        RectTransform* root = RectTransform::Create("Canvas");
        root->GetGameObject()->AddComponent<Canvas>();
        RectTransform* hud = Box(root, "Hud", {20, 640}, {300, 40});
        Box(hud, "Health", {4, 4}, {200, 32});
        for (int i = 0; i < 8; ++i) {
            RectTransform* b = Box(root, "Menu" + std::to_string(i), {1180, 80.0f * i}, {80, 80});
            // The listener holds this, so the scene has to stay where it was built for as long as
            // the buttons can be clicked.
            b->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([this] { ++clicks; });
            Box(b, "Dot", {60, 60}, {16, 16});
        }
        for (int i = 0; i < 6; ++i)
            Box(Box(root, "Quick" + std::to_string(i), {400 + 80.0f * i, 10}, {72, 72}), "Icon",
                {4, 4}, {64, 64});
        RectTransform* view = Box(root, "List", {100, 150}, {420, 400});
        view->GetGameObject()->AddComponent<Mask>();
        RectTransform* content = RectTransform::Create("Content", view);
        // The content is stretched across the top edge of the view and pinned there by its pivot,
        // so it grows downwards when the fitter sets its height from the grid.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        auto* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({96, 96});
        grid->SetSpacing({8, 8});
        content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            FitMode::PreferredSize);
        view->GetGameObject()->AddComponent<ScrollRect>()->SetContent(content);
        for (int i = 0; i < 40; ++i) {
            RectTransform* slot = RectTransform::Create("Slot", content);
            slot->GetGameObject()->AddComponent<Image>();
            // An 80 wide icon set in by 8 leaves an even border in the 96 wide cell (8 + 80 + 8).
            Box(slot, "Icon", {8, 8}, {80, 80});
        }
        Frame();
    }
    ~UiScene() {
        app.reset();
        Log::SetConsoleEnabled(true);
    }
    // Both anchors and the pivot sit at (0, 0), so the position is the distance between the
    // matching corners of parent and box, and the size does not depend on the parent's.
    RectTransform* Box(RectTransform* parent, const std::string& name, Vector2 at, Vector2 size) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta(size);
        rt->GetGameObject()->AddComponent<Image>();
        return rt;
    }
    // One headless frame with the interface's draw list built.
    void Frame() {
        clock->Advance(1.0 / 60.0);
        app->Frame();
        UIPainter::Paint(list);
    }

    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    std::unique_ptr<Application> app;
    UIDrawList list;
    int clicks = 0;
};

// One pointer event a frame: a touch goes down on a menu button, then up (a click).
void BM_UiFrameWithOnePointerEvent(benchmark::State& state) {
    UiScene scene;
    bool down = false;
    for (auto _ : state) {
        // Opens the new input frame before the touch is set, so that the touch belongs to the
        // frame about to run.
        Input::BeginFrame();
        down = !down;
        // Down and up alternate, so a click takes two frames: 1000 iterations should count about
        // 500. Measured from the same corner as the boxes, (1220, 120) is the middle of Menu1,
        // which spans 1180 to 1260 and 80 to 160.
        Input::SetTouch(0, down ? PointerPhase::Down : PointerPhase::Up, {1220, 120});
        scene.Frame();
    }
    state.counters["clicks"] = scene.clicks;
    state.counters["quads"] = static_cast<double>(scene.list.Size());
}
BENCHMARK(BM_UiFrameWithOnePointerEvent)->Unit(benchmark::kMicrosecond);

// Nothing changes: the frame, its layout check and the draw list allocate nothing.
void BM_UiFrameAtRest(benchmark::State& state) {
    UiScene scene;
    // One more frame before counting, so that storage still growing after the first one is not
    // charged to the timed frames.
    scene.Frame();
    long long before = BenchAllocationCount();
    for (auto _ : state) {
        Input::BeginFrame();
        scene.Frame();
    }
    // kAvgIterations divides the difference by the number of iterations, so even one allocation in
    // a few frames shows as a fraction above zero.
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(BenchAllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
