// Goal: the hook's frame work (its step and its trigger's search) while it reels 20 caught
// objects back among 300 floating colliders, under 50 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/serialize/ComponentCopy.h"
#include "framework/core/GameObjectExtension.h"
#include "game/GameRegistration.h"
#include "game/objects/FloatingPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/tools/HoldItemHook.h"
#include "game/tools/HoldItemHookTrigger.h"
#include "game/tools/ToolTemplates.h"

namespace {

using namespace Game::Tidewend;

// Builds the scene, brings the hook into its reeling state and checks that state, then times the
// hook's step and the trigger's search by calling them directly. The application's frame is not
// timed, so the cost of updating the 300 other objects stays out.
void BM_HookReelingAmongFloatingObjects(benchmark::State& state) {
    tw::Log::SetConsoleEnabled(false);
    RegisterGameTypes();
    // The copy hooks are shared by the whole process, so the previous ones are kept and put back
    // for the benchmarks that follow.
    const tw::ComponentCopyHooks previous = tw::InstalledComponentCopyHooks();
    tw::InstallFieldCopyHooks();
    {
        auto clock = std::make_shared<tw::ManualTimeSource>();
        tw::Application app(tw::AppOptions{}, clock);
        auto map = std::make_unique<PrefabMap>();
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        // A fixed seed scatters the objects the same way each time, keeping runs comparable.
        tw::Random::InitState(7);

        // 300 floating objects over 100 x 100 m around the hook, none within its reach.
        for (int i = 0; i < 300;) {
            const tw::Vector3 at{tw::Random::Range(-50.0f, 50.0f), 0.0f,
                                 tw::Random::Range(-50.0f, 50.0f)};
            if (at.Magnitude() < 4.0f)
                continue;
            // Counted only once a point is accepted: a rejected one is drawn again, so the loop
            // ends with exactly 300 objects.
            ++i;
            tw::GameObject* go = tw::GameObject::Create("Floating");
            go->GetTransform()->SetPosition(at);
            go->AddComponent<tw::BoxCollider>()->SetSize({1.5f, 0.3f, 1.0f});
            go->AddComponent<FloatingPrefab>();
            Skerrow::GameObjectExtension::SetLayerFromName(go, "Floating");
        }
        HoldItemHook* hook = map->TAlloc<HoldItemHook>(ToolTemplates::kHook);
        // Failures set an error and fall through instead of returning, since the clean-up at the
        // end has to run on every path.
        if (hook == nullptr) {
            state.SkipWithError("no hook template");
        } else {
            hook->OnSpawn();
            // Landed at once where it was thrown, then reeling towards a hand 40 m away so
            // slowly that it never gets there.
            hook->DropStartSpeed = tw::Vector3::Zero();
            hook->StartDrop({0.0f, 0.0f, 1.0f});
            hook->Step(0.02f);
            hook->GetTransform()->SetPosition({0.0f, 0.0f, -40.0f});
            // Arrival would end the reeling, and later iterations would then time a different
            // state.
            hook->RecvSpeed = 1e-4f;
            for (int i = 0; i < 20; ++i) {
                tw::GameObject* go = tw::GameObject::Create("Caught");
                go->AddComponent<tw::BoxCollider>()->SetSize({1.0f, 0.3f, 1.0f});
                auto* floating = go->AddComponent<FloatingPrefab>();
                Skerrow::GameObjectExtension::SetLayerFromName(go, "Floating");
                // Handed over directly, so the catch does not depend on the trigger finding these
                // objects.
                hook->OnHookFloating(floating);
            }
            // The trigger makes its buffer on its first frame.
            clock->Advance(0.02);
            app.Frame();
            auto* trigger = hook->GetGameObject()->GetComponentInChildren<HoldItemHookTrigger>();
            // Exactly 20 is required: an object lost, or an extra one caught during the frame
            // above, would change the work being timed.
            if (hook->HookFloatings.size() != 20 || !hook->IsRecving() || trigger == nullptr) {
                state.SkipWithError("the hook is not reeling 20 caught objects");
            } else {
                for (auto _ : state) {
                    hook->Step(0.02f);
                    trigger->Find();
                    benchmark::DoNotOptimize(hook->WorldPosition());
                }
            }
        }
        // The local pointer owns the map, so the global reference is cleared before the block ends
        // and destroys it. The built templates are dropped here too, while the application still
        // exists.
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
    }
    // Restored after the block, when the map and the application are already destroyed.
    tw::InstallComponentCopyHooks(previous);
    tw::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_HookReelingAmongFloatingObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
