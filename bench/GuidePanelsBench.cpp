/*
 * Measures two interface costs on the shared slot list scene: whole frames while the guide stands
 * still, and one refresh of the shop panel. Both create their panel from a library template under
 * the scene's root and run it before timing, which keeps first-use work out of the figures.
 */
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "SlotListScene.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/data/DataShop.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/guide/GuideMask.h"
#include "game/ui/guide/UIGuide.h"
#include "game/ui/panels/UIShop.h"

namespace {

using Game::Tidewend::GuideMask;
using Game::Tidewend::TemplateLibrary;
using Game::Tidewend::UIGuide;
using Game::Tidewend::UIShop;
using Game::Tidewend::Bench::SlotListScene;

// Frames with the guide shown over a still control: the mask keeps its mesh and the
// frame allocates nothing of the guide's.
void BM_FrameWithTheGuideUpAndNothingMoving(benchmark::State& state) {
    SlotListScene scene;
    auto* target = tw::ui::RectTransform::Create("Target", scene.Root);
    target->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    target->SetSizeDelta({100, 60});
    target->SetAnchoredPosition({300, 100});
    target->GetGameObject()->AddComponent<tw::ui::Image>();
    tw::GameObject* go =
        tw::Instantiate(TemplateLibrary::Get(UIGuide::kTemplateName), scene.Root->GetTransform());
    auto* guide = go->GetComponent<UIGuide>();
    guide->Show(target, true, true, false);
    GuideMask* mask = guide->Mask.Get();
    // These untimed frames let the new guide settle; its first mesh builds fall before the two
    // baselines read below and so are not counted.
    for (int i = 0; i < 10; ++i)
        scene.Frame();
    const uint64_t builds = mask->MeshBuilds();
    const long long allocsBefore = BenchAllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    // A total over the run, not a rate: one rebuild in thousands of frames still shows as 1.
    state.counters["mesh builds"] = static_cast<double>(mask->MeshBuilds() - builds);
    state.counters["allocs/frame"] =
        static_cast<double>(BenchAllocationCount() - allocsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithTheGuideUpAndNothingMoving)->Unit(benchmark::kMicrosecond);

// Entering the shop mode: the panel lists a shop table of 20 rows from a warm pool.
void BM_ShopRefreshWithTwentyRows(benchmark::State& state) {
    SlotListScene scene;
    // The rows must be in the table before the first refresh lists it. Item ids cycle from
    // kFirstItem, so they repeat once i reaches kItemKinds.
    for (int i = 0; i < 20; ++i)
        scene.Setting->DataTable->ShopTable.push_back(
            Game::Tidewend::DataShop{SlotListScene::kFirstItem + i % SlotListScene::kItemKinds, 5});
    tw::GameObject* go =
        tw::Instantiate(TemplateLibrary::Get(UIShop::kTemplateName), scene.Root->GetTransform());
    auto* shop = go->GetComponent<UIShop>();
    // The untimed first refresh creates what the pool lacks, leaving the timed ones to reuse it.
    shop->Refresh();
    for (auto _ : state) {
        shop->Refresh();
        benchmark::DoNotOptimize(shop->ShopList.ContentList().data());
    }
    state.counters["rows"] = static_cast<double>(shop->ShopList.ContentList().size());
}
BENCHMARK(BM_ShopRefreshWithTwentyRows)->Unit(benchmark::kMicrosecond);

}  // namespace
