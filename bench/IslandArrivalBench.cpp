/*
 * Spawns islands one after another inside a hand-stepped application and times the main-thread
 * work of each frame until the island's spawn coroutine ends. Game time comes from a manual clock,
 * while real sleeps pace the loop so that background threads get the wall time they would have
 * between real frames. Each frame is sorted by which children the island has so far, and the
 * results leave through the benchmark's counters.
 */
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
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavRegistration.h"
#include "engine/render/RenderAssets.h"
#include "game/GameRegistration.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/world/IslandPrefab.h"

namespace {

using Game::Tidewend::IslandPrefab;
using Game::Tidewend::Bench::Grassland300;
using Game::Tidewend::Bench::ScatterTwoHundredTrees;
using Skerrow::WorldGenerator::IslandGeneratorSetting;

// Goal: while an island arrives (background generation, scattering, 25 tiles) in a 60
// frames/s loop, no main-thread frame over 4 ms outside the scattering frames, and under
// 2 ms of main thread per tile. One iteration is one island from its spawn to the last
// tile. worst_frame_ms leaves out the scattering frames (scatter_frame_ms), worst
// tile_frame_ms is the longest frame once tiles are being built.
void BM_IslandArrivalFrames(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    tw::LogCapture quiet;
    Game::Tidewend::RegisterGameTypes();
    tw::RegisterNavTypes();
    double worst = 0.0, worstScatter = 0.0, worstTile = 0.0, tileTotal = 0.0;
    int64_t tiles = 0, frames = 0, islands = 0;
    {
        auto clock = std::make_shared<tw::ManualTimeSource>();
        tw::Application app(tw::AppOptions{}, clock);
        // 25 navigation tiles of 60.
        IslandGeneratorSetting setting;
        // The islands keep a reference to this local setting, so each is destroyed within its
        // iteration, before the setting goes out of scope.
        Grassland300(setting);
        ScatterTwoHundredTrees(setting);
        tw::GameObject* tile = tw::GameObject::CreateTemplate("NavTile");
        tile->AddComponent<tw::NavMeshSurface>();
        for (auto _ : state) {
            auto* island = tw::GameObject::Create("Island")->AddComponent<IslandPrefab>();
            island->Setting = tw::Ref<IslandGeneratorSetting>(&setting);
            island->NavMeshPrefab = tw::Ref<tw::GameObject>(tile);
            tw::Coroutine routine = island->StartCoroutine(island->HandleOnSpawn());
            // Looked up afresh per island, since the previous one's transform goes with its
            // island.
            tw::Transform* nav = nullptr;
            auto next = Clock::now();
            // The cap ends a routine that never finishes: 20000 frames are about 333 s.
            for (int frame = 0; frame < 20000 && routine.IsRunning(); ++frame) {
                const auto begin = Clock::now();
                clock->Advance(1.0 / 60.0);
                tw::NavMesh::ProcessPending();
                // Zero while no NavMesh child is known, so tiles present in the frame that first
                // finds it still count as growth.
                const int before = nav != nullptr ? nav->ChildCount() : 0;
                app.Frame();
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
                ++frames;
                if (nav == nullptr) {
                    if (tw::Transform* found = island->GetTransform()->Find("NavMesh"))
                        nav = found;
                }
                const tw::Transform* spawn = island->GetTransform()->Find("Spawn");
                // Tiles are tested first because Spawn can still hold its children by then; the
                // other order would book tile frames as scattering.
                if (nav != nullptr && nav->ChildCount() > 0) {
                    worstTile = std::max(worstTile, ms);
                    // The whole frame's time is added, and a frame that adds several tiles counts
                    // once.
                    if (nav->ChildCount() > before) {
                        tileTotal += ms;
                        ++tiles;
                    }
                } else if (spawn != nullptr && spawn->ChildCount() > 0) {
                    worstScatter = std::max(worstScatter, ms);
                } else {
                    worst = std::max(worst, ms);
                }
                // Deadlines add up from the start, so a late frame shortens the next wait: after
                // 20 ms of work there is no sleep, and about 13.3 ms remain for the next frame.
                next += kFrame;
                std::this_thread::sleep_until(next);
            }
            ++islands;
            tw::Object::DestroyImmediate(island->GetGameObject());
        }
    }
    tw::RenderAssets::Clear();
    state.counters["worst_frame_ms"] = worst;
    state.counters["scatter_frame_ms"] = worstScatter;
    state.counters["tile_frame_ms"] = worstTile;
    state.counters["tile_start_ms_avg"] = tiles > 0 ? tileTotal / static_cast<double>(tiles) : 0.0;
    state.counters["tiles_per_island"] =
        islands > 0 ? static_cast<double>(tiles) / static_cast<double>(islands) : 0.0;
    state.counters["frames_per_island"] =
        islands > 0 ? static_cast<double>(frames) / static_cast<double>(islands) : 0.0;
}
// Wall time per iteration includes the sleeps, so the counters carry the result.
BENCHMARK(BM_IslandArrivalFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
