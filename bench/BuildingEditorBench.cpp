#include <benchmark/benchmark.h>

#include <memory>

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

constexpr int32_t kFloorItem = 40001;

// A headless engine with a 3 x 3 deck of code-built floors on a started manager, the
// player choosing the floor, and the editor's floor ghost with the tracks the floor rule
// lays around the deck's centre.
class Yard {
  public:
    Yard() {
        RegisterGameTypes();
        mPreviousHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        tw::AppOptions options;
        options.headless = true;
        app = std::make_unique<tw::Application>(options, clock);
        setting = std::make_unique<GameSetting>();
        setting->DataTable = std::make_shared<GameData>();
        setting->DataTable->BuildingTable.push_back(
            DataItemBuilding{kFloorItem, "floor", "Building_Floor"});
        GameSetting::GInstance = tw::Ref<GameSetting>(setting.get());
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        player = std::make_unique<MPlayer>();
        player->SelectBuildingItem = kFloorItem;
        MPlayer::GInstance = tw::Ref<MPlayer>(player.get());

        tw::GameObject* root = tw::GameObject::Create("BuildingRoot");
        root->SetLayer(tw::LayerMask::NameToLayer(GameSetting::kBuildingLayerName));
        manager = root->AddComponent<GameBuildingManager>();
        manager->InializeGridMap(100);
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 1; ++z)
                PlaceFloor({3.0f * static_cast<float>(x), 0.0f, 3.0f * static_cast<float>(z)});
        editor = std::make_unique<GameBuildingEditor>(manager);
        editor->BeginBuilding();
        editor->CurrentBuildingObject->RefreshBuildingTrack(tw::Vector3::Zero(), *manager);
    }
    ~Yard() {
        editor->EndBuilding();
        manager->ClearBuildingTrack();
        MPlayer::GInstance = {};
        PrefabMap::GInstance = {};
        GameSetting::GInstance = {};
        TemplateLibrary::ClearBuilt();
        app.reset();
        tw::InstallComponentCopyHooks(mPreviousHooks);
    }

    void PlaceFloor(const tw::Vector3& rAt) {
        Building* floor = map->TAlloc<Building>("Building_Floor");
        floor->GetTransform()->SetParent(manager->GetTransform(), false);
        floor->GetTransform()->SetLocalPosition(rAt);
        floor->OnSpawn();
        floor->GetGameObject()->SetLayer(manager->GetGameObject()->GetLayer());
        manager->OnCreateBuilding(floor);
    }

    tw::LogCapture quiet;
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<GameSetting> setting;
    std::unique_ptr<PrefabMap> map;
    std::unique_ptr<MPlayer> player;
    GameBuildingManager* manager = nullptr;
    std::unique_ptr<GameBuildingEditor> editor;

  private:
    tw::ComponentCopyHooks mPreviousHooks;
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
