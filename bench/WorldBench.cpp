#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WaterSurface.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/data/FloatingSetting.h"
#include "game/data/GameSetting.h"
#include "game/data/WorldChunkSetting.h"
#include "game/hub/IWorldModel.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/ItemPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/ShipControl.h"
#include "game/world/WorldChunkGrid.h"
#include "game/world/WorldRegistration.h"
#include "tests/game/hub/NullWorldModel.h"

namespace {

using namespace Game::Tidewend;

// A player standing at the origin, reaching 10 m, on the ocean's water.
class BenchWorld : public NullWorldModel {
  public:
    tw::WaterSurface* Water = nullptr;

    BenchWorld() { IWorldModel::SetCurrent(this); }
    ~BenchWorld() override { IWorldModel::SetCurrent(nullptr); }
    bool CheckFromPlayerDistanceReachHighFrequencyDistance(
        const tw::Vector3& rPosition) const override {
        return rPosition.SqrMagnitude() <= 100.0f;
    }
    tw::WaterSurface* WorldWater() const override { return Water; }
};

// The ocean on a manual clock: the settings, a template pool with one floating kind, the
// world root, the sea and the grid.
class Ocean {
  public:
    explicit Ocean(int nObjectsPerChunk) {
        RegisterWorldTypes();
        mPreviousHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        tw::AppOptions options;
        options.headless = true;
        app = std::make_unique<tw::Application>(options, clock);
        tw::Random::InitState(7u);
        setting = std::make_unique<GameSetting>();
        setting->WorldChunk = std::make_shared<WorldChunkSetting>();
        setting->Floating = std::make_shared<FloatingSetting>();
        setting->Floating->MinCount = nObjectsPerChunk;
        setting->Floating->MaxCount = nObjectsPerChunk + 1;
        setting->Floating->MinDistance = 4.0f;
        setting->Floating->MaxDistance = 20.0f;
        GameSetting::GInstance = tw::Ref<GameSetting>(setting.get());
        map = std::make_unique<PrefabMap>();
        FloatingPrefabData crate;
        crate.Probability = 1;
        crate.PrefabName = "Floating_Crate";
        map->FloatingPrefabs.push_back(crate);
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        root = tw::GameObject::Create("World")->GetTransform();
        water = tw::GameObject::Create("Sea")->AddComponent<tw::WaterSurface>();
        water->SetWaveHeight(1.0f);
        water->RefreshMaterial();
        grid.Water = water;
        world.Water = water;
    }
    ~Ocean() {
        PrefabMap::GInstance = {};
        GameSetting::GInstance = {};
        TemplateLibrary::ClearBuilt();
        app.reset();
        tw::InstallComponentCopyHooks(mPreviousHooks);
    }
    void Advance(double seconds) {
        clock->Advance(seconds);
        tw::Time::BeginFrame();
    }
    // A whole engine frame: every component's update and the physics steps due.
    void Frame(double seconds) {
        clock->Advance(seconds);
        app->Frame();
    }

    tw::LogCapture quiet;
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<GameSetting> setting;
    std::unique_ptr<PrefabMap> map;
    tw::Transform* root = nullptr;
    tw::WaterSurface* water = nullptr;
    WorldChunkGrid grid;
    BenchWorld world;

  private:
    tw::ComponentCopyHooks mPreviousHooks;
};

// Goal: one frame of the ocean's work, the chunk step and every floating object's wave step
// (9 chunks of 30 objects, 20 of them near the player), under 0.5 ms on one core.
void BM_WorldChunkFrame(benchmark::State& state) {
    Ocean ocean(30);
    ocean.Advance(1.0);
    ocean.grid.RefreshAllChunk(ocean.root, tw::Vector3::Zero());
    std::vector<FloatingPrefab*> floating;
    for (const auto& [index, chunk] : ocean.grid.Chunks())
        for (const auto& entry : chunk->ObjectList())
            floating.push_back(dynamic_cast<FloatingPrefab*>(entry.Get()));
    // Twenty gathered around the player, on a ring inside its reach.
    for (int i = 0; i < 20; ++i) {
        const float angle = 0.314159f * static_cast<float>(i);
        floating[static_cast<size_t>(i)]->GetTransform()->SetPosition(
            tw::Vector3(7.0f * std::cos(angle), 0.0f, 7.0f * std::sin(angle)));
    }
    const tw::Vector3 ship(3.0f, 0.0f, -2.0f);
    for (auto _ : state) {
        ocean.Advance(1.0 / 60.0);
        ocean.grid.RefreshAllChunk(ocean.root, ship);
        const float now = tw::Time::GameTime();
        for (FloatingPrefab* object : floating)
            object->FollowWave(now);
    }
    state.counters["objects"] = static_cast<double>(floating.size());
}
BENCHMARK(BM_WorldChunkFrame)->Unit(benchmark::kMicrosecond);

// Goal: a chunk of 40 objects filled from a warm pool under 1 ms.
void BM_WorldChunkFillFortyFromAWarmPool(benchmark::State& state) {
    Ocean ocean(40);
    ocean.Advance(1.0);
    // Warm the pools: a chunk filled and given back.
    WorldChunkPrefab* warm = ocean.map->AllocWorldChunk();
    warm->OnSpawn();
    warm->OnDied();
    ocean.map->FreeWorldChunk(warm);
    size_t filled = 0;
    for (auto _ : state) {
        WorldChunkPrefab* chunk = ocean.map->AllocWorldChunk();
        chunk->GetTransform()->SetParent(ocean.root, false);
        chunk->Water = ocean.water;
        chunk->OnSpawn();
        filled = chunk->ObjectList().size();
        state.PauseTiming();
        chunk->OnDied();
        ocean.map->FreeWorldChunk(chunk);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(filled);
}
BENCHMARK(BM_WorldChunkFillFortyFromAWarmPool)->Unit(benchmark::kMicrosecond);

// Goal: one whole frame of world work under 0.5 ms on one core: the chunk step, the ocean's
// 9 chunks of 30 floating objects (20 near the player), the ship riding the waves and 50
// dropped items floating on the water with their rigid bodies.
void BM_WorldFrameWithShipAndFiftyDrops(benchmark::State& state) {
    Ocean ocean(30);
    // The drops stay for the whole run instead of going back to the pool after 30 s.
    ocean.setting->ItemSpawnLifeTime = 1e9f;
    ocean.Advance(1.0);
    ocean.grid.RefreshAllChunk(ocean.root, tw::Vector3::Zero());
    int index = 0;
    for (const auto& [key, chunk] : ocean.grid.Chunks())
        for (const auto& entry : chunk->ObjectList()) {
            if (index >= 20)
                break;
            const float angle = 0.314159f * static_cast<float>(index++);
            dynamic_cast<FloatingPrefab*>(entry.Get())
                ->GetTransform()
                ->SetPosition(tw::Vector3(7.0f * std::cos(angle), 0.0f, 7.0f * std::sin(angle)));
        }

    tw::GameObject* hull = tw::GameObject::Create("Ship");
    hull->GetTransform()->SetPosition(tw::Vector3(3.0f, 0.0f, -2.0f));
    hull->AddComponent<tw::CharacterController>();
    tw::GameObject* deck = tw::GameObject::Create("BuildingRoot", hull->GetTransform());
    auto* ship = hull->AddComponent<ShipControl>();
    ship->BuildingRoot = tw::Ref<tw::Transform>(deck->GetTransform());
    ship->Water = tw::Ref<tw::WaterSurface>(ocean.water);

    // Fifty drops on a ring clear of the ship, let fall onto the water and settled.
    std::vector<ItemPrefab*> drops;
    for (int i = 0; i < 50; ++i) {
        auto* item = ocean.map->TAlloc<ItemPrefab>("Drop_Wood");
        if (item == nullptr) {
            state.SkipWithError("no drop template");
            return;
        }
        const float angle = 0.125664f * static_cast<float>(i);
        const float radius = 12.0f + static_cast<float>(i % 5);
        item->GetTransform()->SetPosition(
            tw::Vector3(radius * std::cos(angle), 1.0f, radius * std::sin(angle)));
        item->SetItemList({Item(10001, 1)});
        item->OnSpawn();
        drops.push_back(item);
    }
    for (int i = 0; i < 300; ++i) {
        ocean.Frame(1.0 / 60.0);
        ocean.grid.RefreshAllChunk(ocean.root, ship->GetTransform()->GetPosition());
    }
    int floating = 0;
    for (const ItemPrefab* item : drops)
        if (item->IsLife() && item->Body() != nullptr &&
            std::fabs(item->GetTransform()->GetPosition().y) < 2.0f)
            ++floating;
    if (floating != 50) {
        state.SkipWithError("the drops do not all float");
        return;
    }

    for (auto _ : state) {
        ocean.Frame(1.0 / 60.0);
        ocean.grid.RefreshAllChunk(ocean.root, ship->GetTransform()->GetPosition());
    }
    state.counters["drops"] = static_cast<double>(drops.size());
}
BENCHMARK(BM_WorldFrameWithShipAndFiftyDrops)->Unit(benchmark::kMicrosecond);

}  // namespace
