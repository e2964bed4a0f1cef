#include "app/EnterScene.h"

#include <string>

#include "app/BuildingEditorState.h"
#include "app/DropState.h"
#include "app/IslandState.h"
#include "app/PackState.h"
#include "app/PlayerState.h"
#include "app/ProgressState.h"
#include "app/SettingsState.h"
#include "app/SharkState.h"
#include "app/ShipBuildingState.h"
#include "app/ShipState.h"
#include "app/StorageState.h"
#include "app/WeatherState.h"
#include "app/WorldState.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/WaterSurface.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneData.h"
#include "framework/core/ModuleUpdateComponent.h"
#include "game/ads/AdAuto.h"
#include "game/building/GameBuildingManager.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/PlayerTemplate.h"
#include "game/data/GameSetting.h"
#include "game/pool/TemplateLibrary.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/sound/AudioSourceComponent.h"
#include "game/world/GameAudioManager.h"
#include "game/world/RainTemplate.h"
#include "game/world/ShipControl.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kMainScreen = "UI/UIMain";

// A calm sea: the crests stay below the deck.
constexpr float kWaveHeight = 0.3f;

// Pads of the synthesiser that no island type uses.
constexpr const char* kSeaPad = "Synth/AmbientPad#6";
constexpr const char* kRainPads[] = {"Synth/AmbientPad#7", "Synth/AmbientPad#8"};

// The ship: its controller, on a layer that meets islands only, sails it; its building
// root carries the building manager, which rebuilds the saved pieces under it and so
// fits the controller round them.
void BuildShip(tw::WaterSurface* rWater) {
    const int shipLayer = tw::LayerMask::NameToLayer("Ship");
    const int islandLayer = tw::LayerMask::NameToLayer("IslandCollider");
    tw::PhysicsWorld& physics = tw::PhysicsWorld::Get();
    for (int layer = 0; layer < tw::LayerMask::kLayerCount; ++layer)
        physics.SetLayersCollide(shipLayer, layer, layer == islandLayer);

    tw::GameObject* ship = tw::GameObject::Create("Ship");
    ship->SetLayer(shipLayer);
    ship->AddComponent<tw::CharacterController>();
    tw::GameObject* root = tw::GameObject::Create("BuildingRoot", ship->GetTransform());
    root->SetLayer(tw::LayerMask::NameToLayer("ShipBuilding"));
    root->AddComponent<GameBuildingManager>();
    auto* control = ship->AddComponent<ShipControl>();
    control->BuildingRoot = tw::Ref<tw::Transform>(root->GetTransform());
    control->Water = tw::Ref<tw::WaterSurface>(rWater);
}

// The player from its template, on this scene's sea. It registers with the world when it
// starts, which puts it above the ship.
void SpawnPlayer(tw::WaterSurface* rWater) {
    tw::GameObject* original = TemplateLibrary::Get(PlayerTemplate::kName);
    if (original == nullptr)
        return;
    tw::GameObject* copy = tw::Instantiate(original);
    if (auto* player = copy ? copy->GetComponent<CharacterPlayer>() : nullptr)
        player->Water = tw::Ref<tw::WaterSurface>(rWater);
}

// The sea's pad plays from the start; each island type names its own pad, and rain has
// two of its own.
void BuildAudio() {
    tw::GameObject* audio = tw::GameObject::Create("GameAudio");
    tw::AudioClip* sea = AudioClipLibrary::Find(kSeaPad);
    auto* source = audio->AddComponent<AudioSourceComponent>();
    source->Clip = tw::Ref<tw::AudioClip>(sea);
    source->Loop = true;
    auto* music = audio->AddComponent<GameAudioManager>();
    music->DefaultClip = tw::Ref<tw::AudioClip>(sea);
    for (const char* name : kRainPads)
        music->RainClipList.push_back(tw::Ref<tw::AudioClip>(AudioClipLibrary::Find(name)));
    music->FadeCurve = GameAudioManager::DipCurve();
}

void Build(tw::Scene&) {
    tw::RenderSettings::SetFogEnabled(true);

    tw::GameObject* sun = tw::GameObject::Create("Directional Light");
    auto* light = sun->AddComponent<tw::Light>();

    tw::GameObject* sky = tw::GameObject::Create("Sky");
    auto* cycle = sky->AddComponent<tw::ProceduralSky>();
    cycle->SetLight(light);
    cycle->SetDayTime(9.5f);

    tw::GameObject* ocean = tw::GameObject::Create("Ocean");
    auto* water = ocean->AddComponent<tw::WaterSurface>();
    water->SetWaveHeight(kWaveHeight);
    water->RefreshMaterial();

    // The world controller: the sky whose time the world saves and the chunk grid on this
    // sea. Its transform stays the identity.
    auto* control = tw::GameObject::Create("World")->AddComponent<WorldControl>();
    control->SkyCycle = tw::Ref<tw::ProceduralSky>(cycle);
    control->Grid.Water = tw::Ref<tw::WaterSurface>(water);
    // Grassland serves the first three islands and the second entry the fourth.
    for (const char* name : {"Grassland", "Desert", "Swamp", "DarkForest", "SnowMountain"}) {
        IslandType type;
        type.Setting = tw::Ref<IslandGeneratorSetting>(
            tw::Resources::Load<IslandGeneratorSetting>(std::string("Islands/") + name));
        if (type.Setting)
            control->IslandTypeList.push_back(type);
        else
            tw::Log::Error(tw::Format("EnterScene: the island setting {0} is missing", name));
    }

    BuildShip(water);
    SpawnPlayer(water);

    // The music, and the hub's sound slots through which steps and splashes play.
    BuildAudio();
    // The rain streaks are built once per run; a setting that names its own keeps it.
    if (GameSetting* setting = GameSetting::Instance();
        setting != nullptr && setting->Weather && !setting->Weather->RainPrefab)
        setting->Weather->RainPrefab = tw::Ref<tw::GameObject>(BuildRainTemplate());

    // The in-game screen, authored as a canvas template.
    if (tw::GameObject* screen = tw::SceneData::LoadTemplate(kMainScreen)) {
        // Named as authored, so that script and dump paths start with "UIMain".
        if (tw::GameObject* copy = tw::Instantiate(screen))
            copy->SetName("UIMain");
    }

    tw::GameObject* modules = tw::GameObject::Create("Modules");
    modules->AddComponent<Skerrow::ModuleUpdateComponent>();

    // Interstitials on their own, when the ad configuration asks for them.
    tw::GameObject::Create("AdAuto")->AddComponent<AdAuto>();
}

}  // namespace

void RegisterEnterScene() {
    tw::SceneManager::RegisterScene("Enter", &Build);
    PlayerState::Register();
    WorldState::Register();
    WeatherState::Register();
    ShipState::Register();
    BuildingEditorState::Register();
    ShipBuildingState::Register();
    IslandState::Register();
    SharkState::Register();
    PackState::Register();
    StorageState::Register();
    ProgressState::Register();
    SettingsState::Register();
    DropState::Register();
}

}  // namespace Game::Tidewend
