/*
 * Assembles the player template in code: controller and gameplay components on the root, a pitch
 * node carrying the camera, and a body with a torso and an animated right hand. Small helpers
 * create the children, give them a box mesh and a colour, and describe the looping hand sway. The
 * animator controller is made on the first request and then shared by later builds. Layers pass
 * from parent to child at creation and the animator needs the hand in place, so the order of steps
 * in Build matters.
 */
#include "game/characters/PlayerTemplate.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterOnAnimEvent.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/PlayerToolStates.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/sound/ACSFixed.h"

namespace Game::Tidewend {

namespace {

std::shared_ptr<ACSFixed> Sound(const char* rClip) {
    auto entry = std::make_shared<ACSFixed>();
    entry->Data = rClip;
    return entry;
}

// Makes a new material on each call, so recolouring one part leaves the other alone.
void Show(tw::GameObject& rObject, tw::Mesh* rMesh, tw::Color rColor) {
    rObject.AddComponent<tw::MeshFilter>()->SetSharedMesh(rMesh);
    tw::Material* material = tw::Material::Create();
    material->SetMainColor(rColor);
    rObject.AddComponent<tw::MeshRenderer>()->SetSharedMaterial(material);
}

// Copies the parent's layer once, at creation. The parent must already be on its final layer.
tw::GameObject* Child(const char* rName, tw::GameObject& rParent, tw::Vector3 rAt) {
    tw::GameObject* child = tw::GameObject::Create(rName, rParent.GetTransform());
    child->SetLayer(rParent.GetLayer());
    child->GetTransform()->SetLocalPosition(rAt);
    return child;
}

// Describes a loop that moves the hand from rest to an offset at half time and back. The first and
// last keys are equal, so the loop closes without a jump. Walk, with 0.5, 0.05 and 0.05, has the
// hand at (0.3, 0.1, 0.4) after 0.25 seconds.
tw::AnimatorState Sway(const char* rName, float fLength, float fLift, float fReach) {
    const tw::Vector3 rest = PlayerTemplate::kHandRest;
    tw::AnimatorState state;
    state.Name = rName;
    state.Length = fLength;
    state.Loop = true;
    state.Tracks = {
        {"RightHand",
         {{0.0f, rest}, {fLength * 0.5f, rest + tw::Vector3(0.0f, fLift, fReach)}, {fLength, rest}},
         {}}};
    return state;
}

}  // namespace

tw::AnimatorController* PlayerTemplate::BodyStates() {
    // Made once and kept for the run, outside the resource store, like the meshes.
    static tw::AnimatorController* states = [] {
        auto* made = new tw::AnimatorController();
        made->SetName("PlayerBody");
        made->Pin();
        made->DefaultState = "Idle";
        made->Parameters = {{"MoveSpeed", tw::AnimatorParameterType::Float, 0.0f},
                            PlayerToolStates::IdleTypeParameter()};
        tw::AnimatorState idle = Sway("Idle", 2.0f, 0.02f, 0.0f);
        // Both directions use the threshold 0.5: a MoveSpeed of 0.6 leads to Walk, and 0.4 leads
        // back to Idle. The target names must match the states' names exactly.
        idle.Transitions = {{"Walk", {{"MoveSpeed", tw::AnimatorConditionMode::Greater, 0.5f}}}};
        tw::AnimatorState walk = Sway("Walk", 0.5f, 0.05f, 0.05f);
        walk.Transitions = {{"Idle", {{"MoveSpeed", tw::AnimatorConditionMode::Less, 0.5f}}}};
        made->States = {idle, walk};
        // Comes after the assignment above, which would otherwise overwrite the tool states.
        PlayerToolStates::Add(made->States, "Idle", "Walk");
        return made;
    }();
    return states;
}

tw::GameObject* PlayerTemplate::Build() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kName);
    // Set before any Child call, so that the whole hierarchy inherits the Player layer.
    root->SetLayer(tw::LayerMask::NameToLayer("Player"));

    auto* controller = root->AddComponent<tw::CharacterController>();
    // With the centre at the origin and a height of 1.5, the feet are 0.75 below the root.
    controller->SetCenter(tw::Vector3::Zero());
    controller->SetRadius(kRadius);
    controller->SetHeight(kHeight);
    controller->SetStepOffset(kStepOffset);

    auto* player = root->AddComponent<CharacterPlayer>();
    player->Gravity = kGravity;
    player->WaterAlgenSpeed = kWaterAlgenSpeed;
    player->WaterAlgenHightOffset = kWaterAlgenHightOffset;
    player->FootSfx = Sound("Footstep");
    player->SwimSfx = Sound("Splash");
    player->Diving = false;
    root->AddComponent<DestructiblePlayerComponent>();

    tw::GameObject* rotation = Child("Rotation", *root, {0.0f, kEyeHeight, 0.0f});
    // The player component keeps a reference to the pitch node; the camera is its child and turns
    // with it.
    player->Rotation = tw::Ref<tw::Transform>(rotation->GetTransform());
    // At the pitch node's origin: a shake moves it and puts it back there.
    tw::GameObject* eye = Child("Main Camera", *rotation, tw::Vector3::Zero());
    eye->SetTag("MainCamera");
    eye->AddComponent<tw::Camera>()->SetClipPlanes(0.1f, 5000.0f);

    // The model: a shirt seen when looking down, and the hand that holds the tools.
    tw::GameObject* body = Child("Body", *root, tw::Vector3::Zero());
    // The animator sits on Body because the sway's track path "RightHand" is relative to it; the
    // hand must remain its direct child under that name.
    auto* animator = body->AddComponent<tw::Animator>();
    body->AddComponent<CharacterOnAnimEvent>();
    tw::GameObject* torso = Child("Torso", *body, {0.0f, 0.0f, 0.0f});
    Show(*torso, tw::MeshBuilder::Box("PlayerTorso", {0.5f, 0.7f, 0.3f}), {0.2f, 0.32f, 0.55f});
    tw::GameObject* hand = Child("RightHand", *body, kHandRest);
    Show(*hand, tw::MeshBuilder::Box("PlayerHand", {0.09f, 0.09f, 0.18f}), {0.86f, 0.66f, 0.5f});
    // Once the hand it moves is there: the animator finds its tracks' targets at once.
    animator->SetController(BodyStates());
    return root;
}

}  // namespace Game::Tidewend
