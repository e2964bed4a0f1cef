/*
 * Times three pieces of building work on a Shipyard: rebuilding a saved deck, laying a grid, and
 * running collecting nets. Each benchmark sets up its own yard outside the timed loop and calls
 * the manager, record or nets directly instead of running whole application frames. Two of them
 * also report a count, which shows whether the timed work really took place.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/Shipyard.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/GameRegistration.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/objects/FloatingPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"

namespace {

using namespace Game::Tidewend;
using Game::Tidewend::Bench::kFloorItem;
using Game::Tidewend::Bench::Shipyard;

// Goal: 100 saved floors (a 10 x 10 deck) rebuilt from a warm pool under 5 ms.
void BM_BuildingRebuildHundredFromAWarmPool(benchmark::State& state) {
    // Declared before the building record so that it is destroyed after it, as the record refers
    // to this yard's manager.
    Shipyard yard;
    MBuilding building;
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 10; ++z) {
            auto piece = std::make_shared<MBuildingState>();
            piece->BuildingItemId = kFloorItem;
            piece->Rotation = EBuildingRotation::Forward;
            // Floors are 3 units apart, so x and z each run from -15 to 12 in ten steps.
            piece->Position = tw::Vector3(3.0f * static_cast<float>(x - 5), 0.0f,
                                          3.0f * static_cast<float>(z - 5));
            building.BuildingStateList.push_back(piece);
        }
    building.BuildingManager = tw::Ref<GameBuildingManager>(yard.manager);
    yard.manager->InializeGridMap(100);
    building.DoRefreshBuildingObject();  // warms the pool
    size_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Teardown, reattaching the manager and a new grid are untimed. They must come before each
        // rebuild, so that every pass starts with no pieces standing and an empty grid.
        building.OnDestroyBuildingManager();
        building.BuildingManager = tw::Ref<GameBuildingManager>(yard.manager);
        yard.manager->InializeGridMap(100);
        state.ResumeTiming();
        building.DoRefreshBuildingObject();
        // Set back on each pass, so the counter reports the last rebuild alone: 100 when each
        // piece got its object, fewer when some did not.
        built = 0;
        for (const auto& piece : building.BuildingStateList)
            built += piece->BuildingObject ? 1 : 0;
    }
    building.OnDestroyBuildingManager();
    state.counters["pieces"] = static_cast<double>(built);
}
BENCHMARK(BM_BuildingRebuildHundredFromAWarmPool)->Unit(benchmark::kMillisecond);

// Goal: a fresh grid of 100 x 100 x 100 cells under 10 ms.
void BM_BuildingInializeGridMapHundred(benchmark::State& state) {
    Shipyard yard;
    for (auto _ : state) {
        // The manager is kept between passes, so from the second one on the call meets a manager
        // that already has a grid of this size.
        yard.manager->InializeGridMap(100);
        benchmark::DoNotOptimize(yard.manager->GridMap.data());
    }
}
BENCHMARK(BM_BuildingInializeGridMapHundred)->Unit(benchmark::kMillisecond);

// Goal: one frame of ten collecting nets among 300 floating colliders under 50 us: each
// net's catch query and the draw-in of the five objects it holds.
void BM_BuildingTenNetsAmongThreeHundredFloating(benchmark::State& state) {
    Shipyard yard;
    const int floatingLayer = tw::LayerMask::NameToLayer("Floating");
    std::vector<BuildingShoujiwang*> nets;
    for (int i = 0; i < 10; ++i) {
        tw::GameObject* go = tw::GameObject::Create("Net");
        auto* net = go->AddComponent<BuildingShoujiwang>();
        net->CenterOffset = {0.0f, 0.0f, 3.0f};
        net->Size = {3.0f, 2.0f, 3.0f};
        go->GetTransform()->SetPosition({12.0f * static_cast<float>(i), 0.0f, 0.0f});
        nets.push_back(net);
    }
    // The sea around the nets: 300 objects on a 2 m lattice, outside every catch box.
    std::vector<FloatingPrefab*> floating;
    for (int i = 0; i < 300; ++i) {
        tw::GameObject* go = tw::GameObject::Create("Floating");
        floating.push_back(go->AddComponent<FloatingPrefab>());
        go->AddComponent<tw::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        go->SetLayer(floatingLayer);
        // Sixty columns run from x = -4 to 114, past the nets at 0 to 108, and five rows run from
        // z = 7 to 15. The nets' boxes are centred at z = 3, so the 0.5-wide colliders, which
        // begin at z = 6.75, stay clear of them.
        go->GetTransform()->SetPosition({2.0f * static_cast<float>(i % 60) - 4.0f, 0.0f,
                                         7.0f + 2.0f * static_cast<float>(i / 60)});
    }
    // Each net holds five, still on their way in.
    for (size_t n = 0; n < nets.size(); ++n)
        for (size_t k = 0; k < 5; ++k)
            nets[n]->OnHookFloating(floating[n * 5 + k]);
    const float delta = 1.0f / 60.0f;
    for (auto _ : state) {
        for (BuildingShoujiwang* net : nets)
            net->DoFrame(delta);
    }
    // Fifty objects were handed over, so a lower figure here means the later frames had less to
    // draw in.
    int held = 0;
    for (BuildingShoujiwang* net : nets)
        held += net->CaughtCount();
    state.counters["held"] = held;
}
BENCHMARK(BM_BuildingTenNetsAmongThreeHundredFloating)->Unit(benchmark::kMicrosecond);

}  // namespace
