#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "GrasslandIsland.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "game/islandgen/Island.h"
#include "game/islandgen/IslandGenRegistration.h"
#include "game/islandgen/IslandGeneratorSetting.h"

namespace {

using Game::Tidewend::Bench::Grassland300;
using Game::Tidewend::Bench::ScatterTwoHundredTrees;
using Skerrow::WorldGenerator::Island;
using Skerrow::WorldGenerator::IslandGeneratorSetting;

// Goal: a whole island of size 300 (height map, collider and ground, no scattering) under
// 30 ms on one thread.
void BM_IslandGenerateSize300(benchmark::State& state) {
    tw::LogCapture quiet;
    Game::Tidewend::RegisterIslandGenTypes();
    {
        tw::Application app(tw::AppOptions{}, std::make_shared<tw::ManualTimeSource>());
        IslandGeneratorSetting setting;
        Grassland300(setting);
        tw::GameObject* ground = tw::GameObject::CreateTemplate("IslandGround");
        ground->AddComponent<tw::MeshFilter>();
        ground->AddComponent<tw::MeshRenderer>();
        uint32_t seed = 1;
        for (auto _ : state) {
            // A fresh island each time, as every island placed in the world is.
            state.PauseTiming();
            auto* island = tw::GameObject::Create("Island")->AddComponent<Island>();
            island->LODPrefab = tw::Ref<tw::GameObject>(ground);
            state.ResumeTiming();
            island->DoGenerator(&setting, seed++, false);
            benchmark::DoNotOptimize(island->Size());
            state.PauseTiming();
            tw::Object::DestroyImmediate(island->GetGameObject());
            state.ResumeTiming();
        }
    }
    tw::RenderAssets::Clear();
}
BENCHMARK(BM_IslandGenerateSize300)->Unit(benchmark::kMillisecond);

// Goal: while a size-300 island generates in the background, no frame of a 60 frames/s
// loop spends over 4 ms on the main thread. One iteration is one island, from the call
// (made inside a frame) to the operation's end; worst_frame_ms is the longest frame other
// than the scattering one, which is reported apart (scatter_frame_ms, 200 objects);
// main_thread_trees counts the collider trees the frames built themselves (0: the worker
// built them all).
void BM_IslandBackgroundFrameLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    tw::LogCapture quiet;
    Game::Tidewend::RegisterIslandGenTypes();
    double worst = 0.0, worstScatter = 0.0, worstAttach = 0.0;
    int64_t frames = 0, islands = 0;
    const int64_t trees = tw::PhysicsWorld::Get().MeshTreesBuilt();
    {
        auto clock = std::make_shared<tw::ManualTimeSource>();
        tw::Application app(tw::AppOptions{}, clock);
        IslandGeneratorSetting setting;
        Grassland300(setting);
        tw::GameObject* ground = tw::GameObject::CreateTemplate("IslandGround");
        ground->AddComponent<tw::MeshFilter>();
        ground->AddComponent<tw::MeshRenderer>();
        ScatterTwoHundredTrees(setting);
        uint32_t seed = 1;
        for (auto _ : state) {
            auto* island = tw::GameObject::Create("Island")->AddComponent<Island>();
            island->LODPrefab = tw::Ref<tw::GameObject>(ground);
            std::shared_ptr<Skerrow::WorldGenerator::IslandGenerateOperation> op;
            bool attached = false;
            auto next = Clock::now();
            for (int frame = 0; frame < 6000 && (op == nullptr || !op->IsDone()); ++frame) {
                const auto begin = Clock::now();
                if (op == nullptr)
                    op = island->DoGeneratorAsync(&setting, seed++, true);
                clock->Advance(1.0 / 60.0);
                app.Frame();
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
                ++frames;
                const bool scattered = island->Context() != nullptr && attached;
                if (op->IsDone() && scattered)
                    worstScatter = std::max(worstScatter, ms);
                else
                    worst = std::max(worst, ms);
                if (!attached && island->GetTransform()->ChildCount() > 0) {
                    attached = true;
                    worstAttach = std::max(worstAttach, ms);
                }
                next += kFrame;
                std::this_thread::sleep_until(next);
            }
            ++islands;
            tw::Object::DestroyImmediate(island->GetGameObject());
        }
    }
    tw::RenderAssets::Clear();
    state.counters["worst_frame_ms"] = worst;
    state.counters["attach_frame_ms"] = worstAttach;
    state.counters["scatter_frame_ms"] = worstScatter;
    state.counters["main_thread_trees"] =
        static_cast<double>(tw::PhysicsWorld::Get().MeshTreesBuilt() - trees);
    state.counters["frames_per_island"] =
        islands > 0 ? static_cast<double>(frames) / static_cast<double>(islands) : 0.0;
}
BENCHMARK(BM_IslandBackgroundFrameLoop)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
