#include "app/EnterScene.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerControls.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/WaterSurface.h"
#include "framework/core/ModuleUpdateComponent.h"
#include "game/sound/AudioSourceSetting.h"
#include "game/sound/GameSfxManager.h"
#include "game/world/ShipControl.h"

namespace Game::Tidewend {

namespace {

constexpr float kEyeHeight = 2.2f;  // the deck's height and a person's eyes
// A calm sea: the crests stay below the deck.
constexpr float kWaveHeight = 0.3f;
constexpr float kMoveSpeed = 2.0f;
constexpr float kLookUp = -30.0f;  // degrees; positive pitch looks down
constexpr float kLookDown = 80.0f;

// Turns and walks the eye with the player's controls, as the player will.
class EnterViewer : public tw::Behaviour, public tw::IPlayerControls {
  public:
    void OnMove(const tw::InputValue& value) override {
        tw::Vector2 v = value.Get();
        mMove = tw::Vector3(v.x, 0.0f, v.y).Normalized();
    }
    void OnLook(tw::Vector2 delta) override {
        mYaw += delta.x;
        mPitch = tw::Mathf::Clamp(mPitch + delta.y, kLookUp, kLookDown);
        GetTransform()->SetLocalRotation(tw::Quaternion::AngleAxis(mYaw, tw::Vector3::Up()));
        if (tw::Transform* pitch = GetTransform()->Find("Rotation")) {
            pitch->SetLocalRotation(tw::Quaternion::AngleAxis(mPitch, tw::Vector3::Right()));
        }
    }

  protected:
    void OnEnable() override { tw::PlayerControls::Register(this); }
    void OnDisable() override { tw::PlayerControls::Unregister(this); }
    void Update() override {
        if (mMove.SqrMagnitude() == 0.0f)
            return;
        tw::Transform* t = GetTransform();
        tw::Vector3 step = t->GetRotation() * mMove * (kMoveSpeed * tw::Time::DeltaTime());
        t->SetPosition(t->GetPosition() + step);
    }

  private:
    tw::Vector3 mMove;
    float mYaw = 0.0f;
    float mPitch = 0.0f;
};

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

    tw::GameObject* player = tw::GameObject::Create("Player");
    player->GetTransform()->SetPosition({0.0f, kEyeHeight, 0.0f});
    tw::GameObject* pitch = tw::GameObject::Create("Rotation", player->GetTransform());
    tw::GameObject* eye = tw::GameObject::Create("Main Camera", pitch->GetTransform());
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<tw::Camera>();
    camera->SetClipPlanes(0.1f, 5000.0f);
    player->AddComponent<EnterViewer>();

    BuildTestDeck();

    // Foot steps and splashes go through the hub's sound slots.
    tw::GameObject* sfx = tw::GameObject::Create("Sfx");
    sfx->AddComponent<GameSfxManager>()->SfxAudioSource = std::make_shared<AudioSourceSetting>();

    tw::GameObject* modules = tw::GameObject::Create("Modules");
    modules->AddComponent<Skerrow::ModuleUpdateComponent>();
}

}  // namespace

void RegisterEnterScene() {
    tw::SceneManager::RegisterScene("Enter", &Build);
}

}  // namespace Game::Tidewend
