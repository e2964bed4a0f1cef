// The world matrix of the leaf of a 5-deep chain: read when kept, beside the same matrix
// rebuilt from the local poses as every read did before it was kept, and after the root
// moves (the marking of the chain and one rebuild).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"

namespace {

using namespace tw;

// Counts the root too, so four children hang below it.
constexpr int kDepth = 5;

// Owns an application with a single line of transforms in it. Each benchmark makes its own,
// outside the timed loop, so a root moved in one does not affect another.
struct Chain {
    std::unique_ptr<Application> app;
    Transform* root = nullptr;
    Transform* leaf = nullptr;
    Chain() {
        Log::SetConsoleEnabled(false);
        app = std::make_unique<Application>(AppOptions{}, std::make_shared<ManualTimeSource>());
        // Root and leaf begin as the same transform. The loop moves leaf down one child at a time,
        // so it ends at the deepest one.
        root = leaf = GameObject::Create("0")->GetTransform();
        for (int i = 1; i < kDepth; ++i) {
            leaf = GameObject::Create("n", leaf)->GetTransform();
            // Position, rotation and scale all differ from the identity, so no step of the product
            // is trivial. The turns add up to 40 degrees at the leaf and the y scales multiply to
            // 1.5^4, about 5.06.
            leaf->SetLocalPosition({1, 0, 0});
            leaf->SetLocalRotation(Quaternion::AngleAxis(10, Vector3::Up()));
            leaf->SetLocalScale({1, 1.5f, 1});
        }
    }
    ~Chain() {
        // The application goes while the console is still off, so its shutdown stays silent.
        app.reset();
        Log::SetConsoleEnabled(true);
    }
};

// Walks up to the root by recursion and multiplies on the way back, the parent's matrix on the
// left. For the leaf that is five local matrices and four products, and nothing is remembered
// between calls.
Matrix4x4 Rebuilt(const Transform& t) {
    Matrix4x4 local = Matrix4x4::TRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
    return t.GetParent() ? Rebuilt(*t.GetParent()) * local : local;
}

void BM_WorldMatrixFiveDeepKept(benchmark::State& state) {
    Chain c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.leaf->LocalToWorldMatrix());
}
BENCHMARK(BM_WorldMatrixFiveDeepKept);

void BM_WorldMatrixFiveDeepRebuilt(benchmark::State& state) {
    Chain c;
    for (auto _ : state)
        benchmark::DoNotOptimize(Rebuilt(*c.leaf));
}
BENCHMARK(BM_WorldMatrixFiveDeepRebuilt);

void BM_WorldMatrixFiveDeepAfterRootMove(benchmark::State& state) {
    Chain c;
    float x = 0;
    for (auto _ : state) {
        // The root gets a new position before each read, so the leaf's kept matrix is out of date
        // and the read has to make it again.
        c.root->SetLocalPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(c.leaf->LocalToWorldMatrix());
    }
}
BENCHMARK(BM_WorldMatrixFiveDeepAfterRootMove);

void BM_WorldToLocalMatrixFiveDeepKept(benchmark::State& state) {
    Chain c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.leaf->WorldToLocalMatrix());
}
BENCHMARK(BM_WorldToLocalMatrixFiveDeepKept);

void BM_WorldToLocalMatrixFiveDeepRebuilt(benchmark::State& state) {
    Chain c;
    // Pays for the whole chain and a general matrix inverse on each pass, as a comparison for the
    // kept inverse above.
    for (auto _ : state)
        benchmark::DoNotOptimize(Rebuilt(*c.leaf).Inverse());
}
BENCHMARK(BM_WorldToLocalMatrixFiveDeepRebuilt);

}  // namespace
