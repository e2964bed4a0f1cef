#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"

namespace tw::testing {

// A flat grid of quads at height y over [x0, x1] x [z0, z1].
inline NavInputGeometry Ground(float x0, float z0, float x1, float z1, float y = 0.0f,
                               int steps = 4) {
    NavInputGeometry g;
    for (int j = 0; j <= steps; ++j) {
        for (int i = 0; i <= steps; ++i)
            g.vertices.push_back({x0 + (x1 - x0) * i / steps, y, z0 + (z1 - z0) * j / steps});
    }
    for (int j = 0; j < steps; ++j) {
        for (int i = 0; i < steps; ++i) {
            const int a = j * (steps + 1) + i, b = a + 1, c = a + steps + 1, d = c + 1;
            g.indices.insert(g.indices.end(), {a, c, b, b, c, d});
        }
    }
    return g;
}

// The twelve triangles of a box.
inline NavInputGeometry Block(Vector3 lo, Vector3 hi) {
    NavInputGeometry g;
    for (int k = 0; k < 8; ++k)
        g.vertices.push_back({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
    g.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return g;
}

// A fresh engine and an empty mesh per test. The world's triangles are `world`; builds
// wait in `jobs` until the test runs them, and tiles join the mesh in each frame's
// input step as in the game.
class NavTest : public ::testing::Test {
  protected:
    void SetUp() override {
        NavMesh::Clear();
        app = std::make_unique<Application>(AppOptions{}, clock);
        app->AddStepCallback(FrameStep::Input, [] { NavMesh::ProcessPending(); });
        NavMesh::SetGeometrySource(
            [this](const Bounds&, NavInputGeometry& out) { out.Append(world); });
        NavMesh::SetExecutor([this](NavMesh::Job job) { jobs.push_back(std::move(job)); });
    }
    void TearDown() override {
        app.reset();
        NavMesh::Clear();
        NavMesh::SetGeometrySource(nullptr);
        NavMesh::SetExecutor(nullptr);
    }
    void Step() {
        clock->Advance(1.0 / 60.0);
        app->Frame();
    }
    void RunJobs() {
        auto running = std::move(jobs);
        jobs.clear();
        for (auto& job : running)
            job();
    }
    NavMeshSurface* Surface(Vector3 position, Vector3 size) {
        GameObject* go = GameObject::Create("Tile");
        go->GetTransform()->SetPosition(position);
        auto* surface = go->AddComponent<NavMeshSurface>();
        surface->SetSize(size);
        return surface;
    }
    // Builds at once: the job, then the frame that adds the tile.
    std::shared_ptr<NavBuildOperation> Build(NavMeshSurface* surface) {
        auto op = surface->BuildAsync();
        RunJobs();
        Step();
        return op;
    }

    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    std::unique_ptr<Application> app;
    NavInputGeometry world;
    std::vector<NavMesh::Job> jobs;
    LogCapture log;
};

}  // namespace tw::testing
