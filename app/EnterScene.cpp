#include "app/EnterScene.h"

#include <memory>

#include "app/PlayerState.h"
#include "app/WorldState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/WaterSurface.h"
#include "framework/core/ModuleUpdateComponent.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/PlayerTemplate.h"
#include "game/pool/TemplateLibrary.h"
#include "game/sound/AudioSourceSetting.h"
#include "game/sound/GameSfxManager.h"
#include "game/world/ShipControl.h"

namespace Game::Tidewend {

namespace {

// A calm sea: the crests stay below the deck.
constexpr float kWaveHeight = 0.3f;

// The test deck: its top is the collider's top, a little above the still sea.
constexpr float kDeckSize = 9.0f;
constexpr float kDeckTop = 0.4f;
constexpr float kDeckThickness = 0.6f;
constexpr int kPlankCount = 9;
constexpr float kSeam = 0.08f;  // the dark gap between two planks
constexpr float kPlankThickness = 0.08f;

tw::GameObject* Shape(const char* rName, tw::Mesh* rMesh, tw::Color rColor, tw::Vector3 rAt,
                      tw::Transform* rParent) {
    tw::GameObject* go = tw::GameObject::Create(rName, rParent);
    go->SetLayer(rParent->GetGameObject()->GetLayer());
    go->GetTransform()->SetLocalPosition(rAt);
    go->AddComponent<tw::MeshFilter>()->SetSharedMesh(rMesh);
    tw::Material* material = tw::Material::Create();
    material->SetMainColor(rColor);
    go->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// A square raft of planks at sea level around the origin, standing in for the ship: a
// ship piece under a ship whose building root is the deck.
void BuildTestDeck() {
    const int layer = tw::LayerMask::NameToLayer("ShipBuilding");
    tw::GameObject* ship = tw::GameObject::Create("Ship");
    ship->SetLayer(layer);
    tw::GameObject* deck = tw::GameObject::Create("Deck", ship->GetTransform());
    deck->SetLayer(layer);
    ship->AddComponent<ShipControl>()->BuildingRoot = tw::Ref<tw::Transform>(deck->GetTransform());
    auto* collider = deck->AddComponent<tw::BoxCollider>();
    collider->SetSize({kDeckSize, kDeckThickness, kDeckSize});
    collider->SetCenter({0.0f, kDeckTop - kDeckThickness * 0.5f, 0.0f});

    const float baseTop = kDeckTop - kPlankThickness;
    tw::Mesh* base =
        tw::MeshBuilder::Box("DeckSeams", {kDeckSize, kDeckThickness - kPlankThickness, kDeckSize});
    Shape("Seams", base, {0.16f, 0.1f, 0.05f},
          {0.0f, baseTop - (kDeckThickness - kPlankThickness) * 0.5f, 0.0f}, deck->GetTransform());
    const float pitch = kDeckSize / kPlankCount;
    tw::Mesh* plank =
        tw::MeshBuilder::Box("DeckPlank", {pitch - kSeam, kPlankThickness, kDeckSize});
    for (int i = 0; i < kPlankCount; ++i) {
        const float x = -kDeckSize * 0.5f + pitch * (i + 0.5f);
        // Neighbouring planks differ a little, as boards do.
        const tw::Color brown =
            i % 2 == 0 ? tw::Color(0.66f, 0.44f, 0.24f) : tw::Color(0.58f, 0.38f, 0.2f);
        Shape("Plank", plank, brown, {x, kDeckTop - kPlankThickness * 0.5f, 0.0f},
              deck->GetTransform());
    }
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

    BuildTestDeck();
    SpawnPlayer(water);

    // Foot steps and splashes go through the hub's sound slots.
    tw::GameObject* sfx = tw::GameObject::Create("Sfx");
    sfx->AddComponent<GameSfxManager>()->SfxAudioSource = std::make_shared<AudioSourceSetting>();

    tw::GameObject* modules = tw::GameObject::Create("Modules");
    modules->AddComponent<Skerrow::ModuleUpdateComponent>();
}

}  // namespace

void RegisterEnterScene() {
    tw::SceneManager::RegisterScene("Enter", &Build);
    PlayerState::Register();
    WorldState::Register();
}

}  // namespace Game::Tidewend
