#include "app/EnterScene.h"

#include <memory>
#include <string>

#include "app/BuildingEditorState.h"
#include "app/PlayerState.h"
#include "app/ShipBuildingState.h"
#include "app/ShipState.h"
#include "app/WorldState.h"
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
#include "game/pool/TemplateLibrary.h"
#include "game/sound/AudioSourceSetting.h"
#include "game/sound/GameSfxManager.h"
#include "game/world/ShipControl.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kMainScreen = "UI/UIMain";

// A calm sea: the crests stay below the deck.
constexpr float kWaveHeight = 0.3f;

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

    // Foot steps and splashes go through the hub's sound slots.
    tw::GameObject* sfx = tw::GameObject::Create("Sfx");
    sfx->AddComponent<GameSfxManager>()->SfxAudioSource = std::make_shared<AudioSourceSetting>();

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
    ShipState::Register();
    BuildingEditorState::Register();
    ShipBuildingState::Register();
}

}  // namespace Game::Tidewend
