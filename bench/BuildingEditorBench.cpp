#include <benchmark/benchmark.h>

#include <memory>

#include "bench/Shipyard.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/GameRegistration.h"
#include "game/building/Building.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/GameBuildingManager.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"

namespace {

using namespace Game::Tidewend;
using Game::Tidewend::Bench::kFloorItem;
using Game::Tidewend::Bench::Shipyard;

// A headless engine with a 3 x 3 deck of code-built floors on a started manager, the
// player choosing the floor, and the editor's floor ghost with the tracks the floor rule
// lays around the deck's centre.
class Yard : public Shipyard {
  public:
    Yard() {
        player = std::make_unique<MPlayer>();
        player->SelectBuildingItem = kFloorItem;
        MPlayer::GInstance = tw::Ref<MPlayer>(player.get());

        manager->GetGameObject()->SetLayer(
            tw::LayerMask::NameToLayer(GameSetting::kBuildingLayerName));
        manager->InializeGridMap(100);
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 1; ++z)
                PlaceFloor({3.0f * static_cast<float>(x), 0.0f, 3.0f * static_cast<float>(z)});
        editor = std::make_unique<GameBuildingEditor>(manager);
        editor->BeginBuilding();
        editor->CurrentBuildingObject->RefreshBuildingTrack(tw::Vector3::Zero(), *manager);
    }
    ~Yard() override {
        editor->EndBuilding();
        manager->ClearBuildingTrack();
        MPlayer::GInstance = {};
    }

    void PlaceFloor(const tw::Vector3& rAt) {
        Building* floor = map->TAlloc<Building>("Building_Floor");
        floor->GetTransform()->SetParent(manager->GetTransform(), false);
        floor->GetTransform()->SetLocalPosition(rAt);
        floor->OnSpawn();
        floor->GetGameObject()->SetLayer(manager->GetGameObject()->GetLayer());
        manager->OnCreateBuilding(floor);
    }

    std::unique_ptr<MPlayer> player;
    std::unique_ptr<GameBuildingEditor> editor;
};

// Goal: one frame's steering under 10 us, whichever way the aim ray goes: onto a track
// beside the deck, onto the deck itself (no track there), or past the ship onto its plane.
void BM_BuildingEditorDoTrackUpdate(benchmark::State& state) {
    Yard yard;
    const tw::Ray rays[] = {
        tw::Ray({6.0f, 4.0f, -2.0f}, {0.0f, -1.0f, 0.4f}),
        tw::Ray({0.5f, 4.0f, -2.0f}, {0.0f, -1.0f, 0.4f}),
        tw::Ray({20.0f, 4.0f, 0.0f}, {1.0f, -1.0f, 0.0f}),
    };
    const tw::Ray& ray = rays[state.range(0)];
    yard.editor->DoTrackUpdate(ray);
    for (auto _ : state) {
        yard.editor->DoTrackUpdate(ray);
        benchmark::DoNotOptimize(yard.editor->CurrentBuildingValid);
    }
    state.counters["tracks"] = static_cast<double>(yard.manager->BuildingTrackList.size());
    state.counters["snapped"] = yard.editor->CurrentBuildingSnapped ? 1.0 : 0.0;
    state.counters["aimed"] = yard.editor->IsAimBuilding() ? 1.0 : 0.0;
}
BENCHMARK(BM_BuildingEditorDoTrackUpdate)
    ->ArgName("track_deck_plane")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
