#include "app/EnterScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerControls.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/WaterSurface.h"
#include "framework/core/ModuleUpdateComponent.h"

namespace Game::Tidewend {

namespace {

constexpr float kEyeHeight = 2.2f;  // the deck's height and a person's eyes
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
    water->SetWaveHeight(0.7f);
    water->RefreshMaterial();

    tw::GameObject* player = tw::GameObject::Create("Player");
    player->GetTransform()->SetPosition({0.0f, kEyeHeight, 0.0f});
    tw::GameObject* pitch = tw::GameObject::Create("Rotation", player->GetTransform());
    tw::GameObject* eye = tw::GameObject::Create("Main Camera", pitch->GetTransform());
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<tw::Camera>();
    camera->SetClipPlanes(0.1f, 5000.0f);
    player->AddComponent<EnterViewer>();

    tw::GameObject* modules = tw::GameObject::Create("Modules");
    modules->AddComponent<Skerrow::ModuleUpdateComponent>();
}

}  // namespace

void RegisterEnterScene() {
    tw::SceneManager::RegisterScene("Enter", &Build);
}

}  // namespace Game::Tidewend
