#include <benchmark/benchmark.h>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "tests/game/building/CountingMalloc.h"
#include "tests/game/building/TrackTestSupport.h"

namespace {

using namespace Game::Tidewend;
using namespace Game::Tidewend::Testing;

// Two places of the player: amidships, and over the upper floors at a corner, so the
// tracks move, change in number and turn from one frame to the next.
constexpr Vector3Int kPlaces[] = {{0, 2, 0}, {-15, 7, -10}};

// One frame: the rebuild, then the editor's aim ray, which brings the moved boxes into the
// physics world.
void Frame(TrackShip& rShip, Building& rGhost, int nFrame) {
    rShip.PlayerAt(kPlaces[nFrame % 2]);
    rShip.Rebuild(rGhost);
    tw::RaycastHit hit;
    const int mask = 1 << tw::LayerMask::NameToLayer("BuildingTrack");
    benchmark::DoNotOptimize(tw::Physics::Raycast({0, 5, -9}, {0, -1, 0}, hit, 10.0f, mask));
}

// Goal: the per-frame track rebuild with a floor ghost by a 60-piece ship under 100
// microseconds, with no allocation once the pool is warm (allocs_per_rebuild 0).
void BM_TrackRebuildFloorGhostSixtyPieces(benchmark::State& state) {
    tw::LogCapture quiet;
    TrackShip ship;
    BuildSixtyPieceShip(ship);
    Building& ghost = ship.Make(Kind::Floor);
    for (int i = 0; i < 4; ++i)
        Frame(ship, ghost, i);
    if (ship.manager->BuildingTrackList.empty() || quiet.Count(tw::LogLevel::Error) > 0) {
        state.SkipWithError("the ship offers no tracks or was not built cleanly");
        return;
    }
    gAllocations = 0;
    gCounting = true;
    int frame = 0;
    for (auto _ : state)
        Frame(ship, ghost, frame++);
    gCounting = false;
    state.counters["tracks"] = static_cast<double>(ship.manager->BuildingTrackList.size());
    state.counters["allocs_per_rebuild"] =
        static_cast<double>(gAllocations.load()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrackRebuildFloorGhostSixtyPieces)->Unit(benchmark::kMicrosecond);

}  // namespace
