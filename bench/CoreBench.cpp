// Costs of the scene core that every frame pays: lookups, poses, activation (what a
// pool does per allocation), copies of a template and routine resumption.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"

namespace {

// Has no state or overrides, so the timings show the engine's own work rather than a component's.
class Marker : public tw::Behaviour {};
// Shares no base with Behaviour, so a component pointer cannot reach it by a static conversion.
struct IMarked {
    virtual ~IMarked() = default;
};
class Marked : public tw::Behaviour, public IMarked {};

// The caller must hold the result for the whole benchmark, since the objects it creates belong to
// this application's lifetime.
std::unique_ptr<tw::Application> MakeApp() {
    tw::Log::SetConsoleEnabled(false);
    return std::make_unique<tw::Application>(tw::AppOptions{},
                                             std::make_shared<tw::ManualTimeSource>());
}

void BM_GetComponentByInterface(benchmark::State& state) {
    auto app = MakeApp();
    tw::GameObject* go = tw::GameObject::Create("Go");
    // Four components that do not match go on first, so a search in order of attachment passes
    // them before it finds the fifth.
    for (int i = 0; i < 4; ++i)
        go->AddComponent<Marker>();
    go->AddComponent<Marked>();
    for (auto _ : state)
        benchmark::DoNotOptimize(go->GetComponent<IMarked>());
}
BENCHMARK(BM_GetComponentByInterface);

void BM_WorldPositionFiveDeep(benchmark::State& state) {
    auto app = MakeApp();
    tw::Transform* t = tw::GameObject::Create("0")->GetTransform();
    // Ends with t on the deepest of five objects. Each child sits 1 along its parent's x axis and
    // adds 10 degrees, so the four offsets are turned by 0, 10, 20 and 30 degrees and no level can
    // be left out of the sum.
    for (int i = 1; i < 5; ++i) {
        t = tw::GameObject::Create("n", t)->GetTransform();
        t->SetLocalPosition({1, 0, 0});
        t->SetLocalRotation(tw::Quaternion::AngleAxis(10, tw::Vector3::Up()));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(t->GetPosition());
}
BENCHMARK(BM_WorldPositionFiveDeep);

// What a pool does with a parked object: take it out keeping its pose and activate it,
// then park it again and deactivate it.
void BM_ParkAndUnpark(benchmark::State& state) {
    auto app = MakeApp();
    tw::GameObject* parking = tw::GameObject::Create("Parking");
    for (int i = 0; i < 64; ++i) {
        tw::GameObject* parked = tw::GameObject::Create("Crate", parking->GetTransform());
        parked->AddComponent<Marker>();
        parked->SetActive(false);
    }
    tw::Transform* p = parking->GetTransform();
    for (auto _ : state) {
        // Parking itself stays active, so the child's own flag decides its state and both
        // SetActive calls make a real change. Each pass ends with all 64 objects parked again.
        tw::GameObject* go = p->GetChild(0)->GetGameObject();
        go->GetTransform()->SetParent(nullptr, true);
        go->SetActive(true);
        go->GetTransform()->SetParent(p, true);
        go->SetActive(false);
    }
}
BENCHMARK(BM_ParkAndUnpark);

// Ignores its source and adds a Marker, which is right only because the template carries no other
// component type.
tw::Component* Clone(const tw::Component&, tw::GameObject& dst) {
    return dst.AddComponentWithoutHooks(std::make_unique<Marker>());
}
// Marker has no fields, so there is nothing to copy.
void Copy(const tw::Component&, tw::Component&, const tw::ObjectRemap&) {}

void BM_InstantiateTemplateOfFourObjects(benchmark::State& state) {
    auto app = MakeApp();
    // The hooks are shared by the whole program, so the earlier ones are kept and put back at the
    // end for code that runs later.
    auto previous = tw::InstallComponentCopyHooks({&Clone, &Copy});
    tw::GameObject* tmpl = tw::GameObject::CreateTemplate("Crate");
    tmpl->AddComponent<Marker>();
    for (int i = 0; i < 3; ++i) {
        tw::GameObject::Create("Part", tmpl->GetTransform())->AddComponent<Marker>();
    }
    for (auto _ : state) {
        tw::GameObject* copy = tw::Instantiate(tmpl);
        tw::Object::DestroyImmediate(copy);
        // The frame is needed on each pass, or destroyed copies would pile up, but its cost is not
        // part of instantiating.
        state.PauseTiming();
        app->Frame();  // releases the destroyed copies
        state.ResumeTiming();
    }
    tw::InstallComponentCopyHooks(previous);
}
BENCHMARK(BM_InstantiateTemplateOfFourObjects);

// Never finishes, so the number of waiting routines stays the same however many frames are run.
tw::Routine Forever() {
    for (;;)
        co_await tw::WaitForNextFrame{};
}

void BM_FrameWithRoutines(benchmark::State& state) {
    auto app = MakeApp();
    auto* host = tw::GameObject::Create("Host")->AddComponent<Marker>();
    for (int64_t i = 0; i < state.range(0); ++i)
        host->StartCoroutine(Forever());
    for (auto _ : state)
        app->Frame();
    // With 1000 routines, each frame counts as 1000 items, so the reported rate is resumptions per
    // second rather than frames.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000);

}  // namespace
