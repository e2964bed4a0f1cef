/*
 * Times taking a component from a pool and handing it back, with the pool filled beforehand so
 * that the loop can draw on parked instances. The pool is built on a small template, a prefab with
 * one child, and component copy hooks let the engine clone the bench's own component type.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "framework/core/GOPool.h"
#include "framework/core/GameObjectPrefab.h"

namespace {

class BenchPooled : public Skerrow::GameObjectPrefab {};

tw::Component* CloneBenchPooled(const tw::Component&, tw::GameObject& dst) {
    return dst.AddComponentWithoutHooks(std::make_unique<BenchPooled>());
}
void CopyNothing(const tw::Component&, tw::Component&, const tw::ObjectRemap&) {}

// Goal: an allocate/free round trip of a parked instance under 1 microsecond.
void BM_GOPoolAllocFreeRoundTrip(benchmark::State& state) {
    tw::LogCapture quiet;
    Skerrow::RegisterFrameworkSceneTypes();
    // The hooks are process-wide, so the ones in force before are kept here and put back after the
    // inner scope has destroyed the pool and the application.
    tw::ComponentCopyHooks previous =
        tw::InstallComponentCopyHooks({&CloneBenchPooled, &CopyNothing});
    {
        tw::Application app(tw::AppOptions{}, std::make_shared<tw::ManualTimeSource>());
        tw::GameObject* prefab = tw::GameObject::CreateTemplate("Crate");
        prefab->AddComponent<BenchPooled>();
        tw::GameObject::Create("Child", prefab->GetTransform());
        Skerrow::GOPool pool(prefab, nullptr);
        // Some parked neighbours, as in a pool that is in use.
        std::vector<BenchPooled*> warm;
        // All 64 are held at once before the first is freed; freeing each straight after its
        // TAlloc could pass the same instance round 64 times.
        for (int i = 0; i < 64; ++i)
            warm.push_back(pool.TAlloc<BenchPooled>());
        for (BenchPooled* p : warm)
            pool.TFree(p);
        for (auto _ : state) {
            BenchPooled* p = pool.TAlloc<BenchPooled>();
            benchmark::DoNotOptimize(p);
            pool.TFree(p);
        }
    }
    tw::InstallComponentCopyHooks(previous);
}
BENCHMARK(BM_GOPoolAllocFreeRoundTrip);

}  // namespace
