// Goals: 10,000 slanted 50 m rays on a 128 x 128 cell triangle mesh under 10 ms; one step
// of 500 boxes falling onto each other under 5 ms; sphere overlaps among 1,000 colliders
// at 200,000 or more per second; one frame of 50 character controllers walking over the
// 128 x 128 mesh under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace {

using namespace tw;

// Common surroundings for the physics benchmarks: an application on a manual clock, with the
// console log off. Each benchmark declares it before creating objects, so that they are made while
// the application exists.
struct Quiet {
    std::unique_ptr<Application> app;
    Quiet() {
        Log::SetConsoleEnabled(false);
        app = std::make_unique<Application>(AppOptions{}, std::make_shared<ManualTimeSource>());
    }
    ~Quiet() {
        // Shut down before the console is turned back on, so messages from the shutdown stay
        // hidden too.
        app.reset();
        Log::SetConsoleEnabled(true);
    }
};

// Rolling ground of 128 x 128 one-metre cells.
Mesh* Terrain() {
    // 128 cells need 129 vertices a side: 16,641 vertices and 32,768 triangles, with heights
    // between -2 and 2.
    constexpr int n = 128;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            vertices.push_back({static_cast<float>(x), 2 * std::sin(x * 0.2f) * std::cos(z * 0.15f),
                                static_cast<float>(z)});
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            auto i = static_cast<uint32_t>(z * (n + 1) + x);
            auto row = static_cast<uint32_t>(n + 1);
            // Both triangles of a cell are wound so that the cross product of their edges points
            // up. For x = 1, z = 2 the corner i is 2 * 129 + 1 = 259, which gives 259, 388, 260
            // and 260, 388, 389.
            indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
    }
    Mesh* mesh = Mesh::Create("Terrain");
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

void BM_SlantedRaysOnTriangleMesh(benchmark::State& state) {
    Quiet quiet;
    GameObject::Create("Ground")->AddComponent<MeshCollider>()->SetSharedMesh(Terrain());
    std::vector<Vector3> origins;
    // A 100 x 100 grid of starting points 1.2 m apart, from 4 to 122.8 on both axes. Ray 4567
    // starts at x = 4 + 67 * 1.2 = 84.4 and z = 4 + 45 * 1.2 = 58.
    for (int i = 0; i < 10000; ++i)
        origins.push_back({4.0f + (i % 100) * 1.2f, 20.0f, 4.0f + (i / 100) * 1.2f});
    // The ground is 18 to 22 m below the start, which this slope covers in about 20 to 25 m, well
    // within the 50 m limit. On the way a ray drifts 7 to 9 m in x, so some from the far edge pass
    // beyond 128 and miss.
    const Vector3 dir = Vector3(0.4f, -1.0f, 0.3f).Normalized();
    int hits = 0;
    for (auto _ : state) {
        for (const Vector3& o : origins) {
            RaycastHit hit;
            hits += Physics::Raycast(o, dir, hit, 50.0f) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    // Hits add up over all iterations, hence the division by both rays and iterations. A share
    // slightly below one is normal because of the misses at the edge.
    state.counters["hit share"] = static_cast<double>(hits) / (10000.0 * state.iterations());
}
BENCHMARK(BM_SlantedRaysOnTriangleMesh)->Unit(benchmark::kMillisecond);

void BM_StepFiveHundredBoxes(benchmark::State& state) {
    Quiet quiet;
    BoxCollider* ground = GameObject::Create("Ground")->AddComponent<BoxCollider>();
    ground->SetSize({60, 1, 60});
    std::vector<Transform*> boxes;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->AddComponent<BoxCollider>();
        bodies.push_back(go->AddComponent<Rigidbody>());
        boxes.push_back(go->GetTransform());
    }
    // A pile of 10 x 10 columns, 5 high, slightly apart and turned, so that they tumble.
    auto drop = [&] {
        // Everything follows from the index, so each drop is the same. Box 237 is column 37 of
        // layer 2: it goes to (2.7, 3.3, -1.7) with Euler angles 0, 39 and 2.
        for (int i = 0; i < 500; ++i) {
            int col = i % 100, layer = i / 100;
            boxes[static_cast<size_t>(i)]->SetPositionAndRotation(
                {(col % 10) * 1.1f - 5, 1.0f + layer * 1.15f, (col / 10) * 1.1f - 5},
                Quaternion::Euler(0, static_cast<float>(i * 7 % 90), static_cast<float>(i % 5)));
            // Without clearing both velocities, the boxes would carry the motion of the last fall
            // into the new pile.
            bodies[static_cast<size_t>(i)]->SetVelocity({});
            bodies[static_cast<size_t>(i)]->SetAngularVelocity({});
        }
    };
    drop();
    PhysicsWorld& world = PhysicsWorld::Get();
    int steps = 0;
    for (auto _ : state) {
        // 50 steps of 0.02 s make the one second after which the pile is dropped again. Delivering
        // the contacts counts as part of the step.
        world.Simulate(0.02f);
        world.DeliverContacts();
        // Each second of play starts again, so the pile never settles to sleep.
        if (++steps % 50 == 0) {
            state.PauseTiming();
            drop();
            // The moved transforms are handed to the world while the clock is stopped, so that the
            // next timed step does not pay for it.
            world.SyncTransforms();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepFiveHundredBoxes)->Unit(benchmark::kMillisecond);

void BM_SphereOverlapsAmongAThousandColliders(benchmark::State& state) {
    Quiet quiet;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Thing");
        // Rows of 32, 2 m apart, with boxes and spheres taking turns. The last row is partly
        // filled: index 999 is column 7 of row 31.
        go->GetTransform()->SetPosition({(i % 32) * 2.0f, 0, (i / 32) * 2.0f});
        if (i % 2)
            go->AddComponent<BoxCollider>();
        else
            go->AddComponent<SphereCollider>();
    }
    Collider* buffer[20];
    int found = 0, i = 0;
    for (auto _ : state) {
        // The centre lies in the middle of four grid points, and 32 columns have 31 such gaps. For
        // i = 33 it is (5, 0, 3), about 1.41 m from each of the four, just inside the 1.5 m
        // radius.
        Vector3 c{(i % 31) * 2.0f + 1, 0, ((i / 31) % 31) * 2.0f + 1};
        found += Physics::OverlapSphere(c, 1.5f, buffer, 20);
        ++i;
    }
    benchmark::DoNotOptimize(found);
    // One query an iteration, so the items per second can be compared directly with the goal.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereOverlapsAmongAThousandColliders);

void BM_FiftyControllersWalkOverTriangleMesh(benchmark::State& state) {
    Quiet quiet;
    GameObject::Create("Ground")->AddComponent<MeshCollider>()->SetSharedMesh(Terrain());
    std::vector<CharacterController*> walkers;
    std::vector<Vector3> headings;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Walker");
        // Ten columns and five rows from (14, 14) to (113, 102), inside the turning limits, and at
        // height 4, above the highest ground.
        go->GetTransform()->SetPosition({14.0f + (i % 10) * 11.0f, 4.0f, 14.0f + (i / 10) * 22.0f});
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetRadius(0.4f);
        cc->SetHeight(1.8f);
        // Half the height, so the capsule's lower end is at the transform's position.
        cc->SetCenter({0, 0.9f, 0});
        walkers.push_back(cc);
        float angle = i * 2.4f;
        headings.push_back({std::cos(angle), 0, std::sin(angle)});
    }
    // 4 m/s at 60 frames a second, sinking at 5 m/s as the creatures do.
    const float step = 4.0f / 60.0f, sink = -5.0f / 60.0f;
    auto frame = [&] {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Vector3 p = walkers[i]->GetTransform()->GetPosition();
            // A reference, so a turn lasts into later frames. A heading flips only while it still
            // points outward; otherwise a walker beyond the limit would turn round every frame and
            // stay there.
            Vector3& h = headings[i];
            // Turn back at the edges of the ground.
            if ((p.x < 8 && h.x < 0) || (p.x > 120 && h.x > 0))
                h.x = -h.x;
            if ((p.z < 8 && h.z < 0) || (p.z > 120 && h.z > 0))
                h.z = -h.z;
            walkers[i]->Move(h * step + Vector3(0, sink, 0));
        }
    };
    // Two seconds untimed. Sinking at 5 m/s covers up to 10 m, enough to bring every walker from
    // height 4 down to the ground before measuring.
    for (int i = 0; i < 120; ++i)
        frame();
    int grounded = 0, frames = 0;
    double walked = 0;
    std::vector<Vector3> before(walkers.size());
    for (auto _ : state) {
        // The copying and the counting run inside the timed loop and are part of the reported
        // frame time.
        for (size_t i = 0; i < walkers.size(); ++i)
            before[i] = walkers[i]->GetTransform()->GetPosition();
        frame();
        for (size_t i = 0; i < walkers.size(); ++i) {
            grounded += walkers[i]->IsGrounded() ? 1 : 0;
            Vector3 d = walkers[i]->GetTransform()->GetPosition() - before[i];
            // Only the horizontal distance counts, to match the 4 m/s asked for; sinking and
            // climbing are left out.
            walked += std::hypot(d.x, d.z);
        }
        ++frames;
    }
    state.counters["grounded share"] = static_cast<double>(grounded) / (50.0 * frames);
    // Of the distance asked for.
    state.counters["walked share"] = walked / (50.0 * frames * step);
}
BENCHMARK(BM_FiftyControllersWalkOverTriangleMesh)->Unit(benchmark::kMillisecond);

}  // namespace
