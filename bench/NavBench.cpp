// Navigation: one 60 x 60 m tile built on one thread from the triangles of a 64 x 64
// height-field island (goal: under 30 ms), and a path across a 3 x 3 square of such tiles,
// corner to corner around two long walls (goal: under 50 microseconds).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using namespace tw;

constexpr float kTile = 60.0f;

// Rolling hills with steeper flanks, `cells` quads a side over a square of side `side`.
NavInputGeometry Island(int cells, float side) {
    NavInputGeometry g;
    const float step = side / static_cast<float>(cells);
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float x = -0.5f * side + i * step, z = -0.5f * side + j * step;
            const float y =
                2.5f * std::sin(x * 0.11f) * std::cos(z * 0.07f) + 1.2f * std::sin((x + z) * 0.23f);
            g.vertices.push_back({x, y, z});
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
            g.indices.insert(g.indices.end(), {a, c, b, b, c, d});
        }
    }
    return g;
}

struct NavWorld {
    std::unique_ptr<Application> app;
    NavInputGeometry geometry;
    std::vector<NavMeshSurface*> surfaces;

    NavWorld(int cells, float side, int rows) : geometry(Island(cells, side)) {
        Log::SetConsoleEnabled(false);
        app = std::make_unique<Application>(AppOptions{}, std::make_shared<ManualTimeSource>());
        NavMesh::Clear();
        NavMesh::SetGeometrySource(
            [this](const Bounds&, NavInputGeometry& out) { out.Append(geometry); });
        // Builds run inside BuildAsync, on this thread.
        NavMesh::SetExecutor([](NavMesh::Job job) { job(); });
        const float half = kTile * rows * 0.5f - kTile * 0.5f;
        for (int x = 0; x < rows; ++x) {
            for (int z = 0; z < rows; ++z) {
                GameObject* go = GameObject::Create("Tile");
                go->GetTransform()->SetPosition({kTile * x - half, 0, kTile * z - half});
                auto* surface = go->AddComponent<NavMeshSurface>();
                surface->SetSize({kTile, 40.0f, kTile});
                surfaces.push_back(surface);
            }
        }
    }
    ~NavWorld() {
        app.reset();
        NavMesh::Clear();
        NavMesh::SetGeometrySource(nullptr);
        NavMesh::SetExecutor(nullptr);
        Log::SetConsoleEnabled(true);
    }
    void BuildAll() {
        for (NavMeshSurface* s : surfaces)
            s->BuildAsync();
        NavMesh::ProcessPending();
    }
};

void BM_NavTileFromIslandMesh(benchmark::State& state) {
    NavWorld world(64, kTile, 1);
    for (auto _ : state) {
        auto op = world.surfaces[0]->BuildAsync();
        NavMesh::ProcessPending();
        if (!op->AddedTile())
            state.SkipWithError("no tile");
    }
}
BENCHMARK(BM_NavTileFromIslandMesh)->Unit(benchmark::kMillisecond);

// The twelve triangles of a box.
NavInputGeometry Block(Vector3 lo, Vector3 hi) {
    NavInputGeometry g;
    for (int k = 0; k < 8; ++k)
        g.vertices.push_back({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
    g.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return g;
}

void BM_NavPathAcrossTiles(benchmark::State& state) {
    NavWorld world(192, 3 * kTile, 3);
    // Walls from opposite sides make the path wind through all three columns of tiles.
    world.geometry.Append(Block({-31, -10, -90}, {-29, 10, 60}));
    world.geometry.Append(Block({29, -10, -60}, {31, 10, 90}));
    world.BuildAll();
    const Vector3 from{-80, 0, -80}, to{80, 0, 80};
    NavMeshPath path;
    if (!NavMesh::CalculatePath(from, to, NavMesh::kAllAreas, path) ||
        path.Status() != NavMeshPathStatus::PathComplete)
        state.SkipWithError("no complete path");
    for (auto _ : state) {
        NavMesh::CalculatePath(from, to, NavMesh::kAllAreas, path);
        benchmark::DoNotOptimize(path.Corners().data());
    }
    state.counters["corners"] = static_cast<double>(path.Corners().size());
}
BENCHMARK(BM_NavPathAcrossTiles)->Unit(benchmark::kMicrosecond);

}  // namespace
