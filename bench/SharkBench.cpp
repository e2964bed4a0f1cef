/*
 * Times whole game frames with a ship, a sea, floating objects, a hook and a hunting shark all in
 * the scene. The setup builds a pool and settings on top of a Shipyard, then hands the swimmer,
 * hull, ship and water to HuntWorld, through which the game code asks where they are. One frame
 * runs before HuntWorld is made current again and the player's health is set, since starting the
 * components would undo both. An untimed warm-up then steps the same frame function until the
 * shark has bitten. If the hook or the shark is not in the wanted state by then, the run is
 * skipped with an error instead of timing an idle scene.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/Shipyard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/WaterSurface.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/characters/CharacterShark.h"
#include "game/characters/SharkTemplate.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/FloatingSetting.h"
#include "game/data/WorldChunkSetting.h"
#include "game/hub/IWorldModel.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/WorldChunkPrefab.h"
#include "game/stats/PropertiesBase.h"
#include "game/tools/HoldItemHook.h"
#include "game/tools/ToolTemplates.h"
#include "game/world/ShipControl.h"
#include "game/world/WorldChunkGrid.h"
#include "tests/game/hub/NullWorldModel.h"

namespace {

using namespace Game::Tidewend;
using Game::Tidewend::Bench::kFloorItem;
using Game::Tidewend::Bench::Shipyard;

// A swimmer circling 35 m off the ship's centre, the ship, the sea, and the shark's hold.
class HuntWorld : public NullWorldModel {
  public:
    // None of these are owned here. PlayerPosition, ShipPosition and SetShipSharkDrop follow
    // Swimmer, Hull and Ship without a null check, so the three must be set before a frame runs.
    tw::WaterSurface* Water = nullptr;
    tw::Transform* Swimmer = nullptr;
    tw::Transform* Hull = nullptr;
    DestructiblePlayerComponent* Player = nullptr;
    ShipControl* Ship = nullptr;

    // A world module made on first use would answer instead.
    HuntWorld() {
        IWorldModel::SetFactory(nullptr);
        IWorldModel::SetCurrent(this);
    }
    // The current model is a plain pointer to this object, so it has to be cleared before the
    // object goes. The yard is declared earlier and is torn down after this.
    ~HuntWorld() override { IWorldModel::SetCurrent(nullptr); }
    DestructiblePlayerComponent* CPlayerDestructible() override { return Player; }
    tw::Vector3 PlayerPosition() const override { return Swimmer->GetPosition(); }
    tw::Vector3 ShipPosition() const override { return Hull->GetPosition(); }
    tw::WaterSurface* WorldWater() const override { return Water; }
    void SetShipSharkDrop(bool bSharkDrop) override { Ship->SharkDrop = bSharkDrop; }
};

// Goal: one headless frame under 3 ms on one core: the ship of 60 floor pieces riding the
// waves, the ocean's 9 chunks of 34 floating objects, the hook out on the water, and the
// shark hunting the swimming player (chasing, charging, biting every 3 s).
void BM_SharkHuntFrameWithShipAndFloating(benchmark::State& state) {
    Shipyard yard;
    // A fixed seed makes the draws from tw::Random repeat from run to run, so that timings compare
    // the same scene.
    tw::Random::InitState(11u);
    auto pieces = std::make_shared<PropertiesBase>();
    pieces->HP = 100;
    yard.setting->BuildingDefaultProperties = pieces;
    yard.setting->WorldChunk = std::make_shared<WorldChunkSetting>();
    yard.setting->Floating = std::make_shared<FloatingSetting>();
    yard.setting->Floating->MinCount = 34;
    yard.setting->Floating->MaxCount = 35;
    yard.setting->Floating->MinDistance = 4.0f;
    yard.setting->Floating->MaxDistance = 20.0f;
    auto map = std::make_unique<PrefabMap>();
    FloatingPrefabData crate;
    // It is the only entry in the table, so a weighted choice has nothing else to fall on.
    crate.Probability = 1;
    crate.PrefabName = "Floating_Crate";
    map->FloatingPrefabs.push_back(crate);
    map->Initialize();
    // Takes the place of the yard's own pool as the instance, because this one carries the crate
    // entry, added before Initialize ran.
    PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
    HuntWorld world;

    auto* water = tw::GameObject::Create("Sea")->AddComponent<tw::WaterSurface>();
    water->SetWaveHeight(1.0f);
    world.Water = water;
    tw::Transform* root = tw::GameObject::Create("World")->GetTransform();
    WorldChunkGrid grid;
    grid.Water = water;

    tw::GameObject* hull = tw::GameObject::Create("Ship");
    hull->AddComponent<tw::CharacterController>();
    // The building root hangs below the hull, so the floor pieces move with the ship.
    yard.manager->GetTransform()->SetParent(hull->GetTransform(), false);
    auto* ship = hull->AddComponent<ShipControl>();
    ship->BuildingRoot = tw::Ref<tw::Transform>(yard.manager->GetTransform());
    ship->Water = tw::Ref<tw::WaterSurface>(water);
    world.Hull = hull->GetTransform();
    world.Ship = ship;
    MBuilding building;
    // Six by ten pieces, 3 m apart: x runs from -9 to 6 and z from -15 to 12, which makes the 60
    // pieces of the goal.
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 10; ++z) {
            auto piece = std::make_shared<MBuildingState>();
            piece->BuildingItemId = kFloorItem;
            piece->Rotation = EBuildingRotation::Forward;
            piece->Position = tw::Vector3(3.0f * static_cast<float>(x - 3), 0.0f,
                                          3.0f * static_cast<float>(z - 5));
            building.BuildingStateList.push_back(piece);
        }
    // The refresh comes last: by then the state list is filled, the manager is assigned and its
    // grid map exists.
    building.BuildingManager = tw::Ref<GameBuildingManager>(yard.manager);
    yard.manager->InializeGridMap(100);
    building.DoRefreshBuildingObject();

    tw::GameObject* swimmer = tw::GameObject::Create("Swimmer");
    world.Swimmer = swimmer->GetTransform();
    world.Player = swimmer->AddComponent<DestructiblePlayerComponent>();

    auto* shark = map->TAlloc<CharacterShark>(SharkTemplate::kName);
    if (shark == nullptr) {
        state.SkipWithError("no shark template");
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is what keeps the null shark from being used below.
        return;
    }
    auto* self = shark->GetComponent<DestructibleMonsterComponent>();
    self->Properties->Atk = 20;
    self->Properties->HP = 300;
    self->SetHealth(300);
    // The swimmer starts near (35, 0, 0), so the shark begins about 25 m away on the same side and
    // has a chase ahead of it.
    shark->GetTransform()->SetPosition(tw::Vector3(60.0f, 0.0f, 0.0f));
    shark->Water = tw::Ref<tw::WaterSurface>(water);
    shark->OnSpawn();
    // Started first: the start refreshes the health from the record.
    yard.clock->Advance(1.0 / 60.0);
    yard.app->Frame();
    // The ship's start made the world module, which installed itself.
    IWorldModel::SetCurrent(&world);
    // Set after the first frame for the same reason. With an attack of 20, a billion health would
    // take 50 million full bites to use up, so the player outlasts the run; the zero recovery rate
    // leaves no healing to add to it.
    world.Player->Properties->HP = 1000000000;
    world.Player->Properties->RecoveryHealthRate = 0.0f;
    world.Player->SetHealth(1000000000);
    shark->SetAllowAttackPlayer(true);

    // The hook out on the water off the ship's stern, reeling so slowly that it stays out.
    auto* hook = map->TAlloc<HoldItemHook>(ToolTemplates::kHook);
    if (hook == nullptr) {
        state.SkipWithError("no hook template");
        return;
    }
    hook->OnSpawn();
    // With no start speed the throw goes nowhere by itself; one step gets it under way and the
    // position is then set by hand. At z = -25 the hook lies 10 m beyond the last row of floor
    // pieces at z = -15.
    hook->DropStartSpeed = tw::Vector3::Zero();
    hook->StartDrop({0.0f, 0.0f, 1.0f});
    hook->Step(0.02f);
    hook->GetTransform()->SetPosition({0.0f, 0.0f, -25.0f});
    hook->RecvSpeed = 1e-4f;

    double seconds = 0.0;
    // Used by both the warm-up and the timed loop, so the two run the same work and the swimmer's
    // path carries on from one into the other.
    const auto frame = [&] {
        seconds += 1.0 / 60.0;
        // 0.1 radians a second on a 35 m circle is a swimming speed of 3.5 m/s, and one round
        // takes about 63 s.
        const float angle = 0.1f * static_cast<float>(seconds);
        swimmer->GetTransform()->SetPosition(
            tw::Vector3(35.0f * std::cos(angle), 0.0f, 35.0f * std::sin(angle)));
        yard.clock->Advance(1.0 / 60.0);
        yard.app->Frame();
        // The grid is a plain local object and no component of the scene, so the engine's frame
        // does not reach it; it is refreshed by hand around the hull.
        grid.RefreshAllChunk(root, hull->GetTransform()->GetPosition());
    };
    // Until the shark has closed in and bitten.
    for (int i = 0; i < 3600 && shark->LastAttackTime() <= 0.0f; ++i)
        frame();
    // The warm-up gives up after 3600 frames, 60 s of game time, so its end alone does not prove
    // that the scene is as wanted. Both checks have to pass before timing starts.
    if (!hook->IsRecving()) {
        state.SkipWithError("the hook is not out");
        return;
    }
    if (shark->LastAttackTime() <= 0.0f || !shark->AllowAttackPlayer()) {
        state.SkipWithError("the shark is not hunting");
        return;
    }
    // Summed once before the timed loop, so the counter tells how many objects there were when
    // timing began. Nine chunks of 34 give 306.
    size_t floating = 0;
    for (const auto& [index, chunk] : grid.Chunks())
        floating += chunk->ObjectList().size();

    for (auto _ : state)
        frame();
    state.counters["pieces"] = static_cast<double>(building.BuildingStateList.size());
    state.counters["floating"] = static_cast<double>(floating);
    // The pieces are removed while the manager and the pool still exist. The instance is cleared
    // next because the local map is destroyed when this function returns.
    building.OnDestroyBuildingManager();
    PrefabMap::GInstance = {};
}
BENCHMARK(BM_SharkHuntFrameWithShipAndFloating)->Unit(benchmark::kMicrosecond);

}  // namespace
