/*
 * Builds the shark template in code: components on the root, a body of simple shapes under a
 * "Model" child, and "Swim" and "Attack" clips computed from sine waves and falling curves. Build
 * makes the body first, and the model then lists its animated parts. The first build stores that
 * list in Parts() and makes one controller from it, which later builds share. BuildController
 * reads Parts(), so calling it before any Build would give states without tracks.
 */
#include "game/characters/SharkTemplate.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/characters/CharacterOnAnimEvent.h"
#include "game/characters/CharacterShark.h"
#include "game/characters/MonsterModel.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

// A full turn in radians: sin(kTau * t) runs through one whole wave as t goes from 0 to 1.
constexpr float kTau = 6.28318530718f;
// Intervals, not keys: a clip gets nine keys, 0.125 apart in t. That is just fine enough for the
// attack's double tail wave, whose peaks fall on keys 1, 3, 5 and 7.
constexpr int kKeys = 8;

constexpr tw::Color kGrey{0.42f, 0.47f, 0.52f};
constexpr tw::Color kDarkGrey{0.32f, 0.36f, 0.4f};
constexpr tw::Color kBelly{0.9f, 0.9f, 0.86f};
constexpr tw::Color kTeeth{0.97f, 0.97f, 0.95f};
constexpr tw::Color kEye{0.03f, 0.03f, 0.03f};

enum class EClip { Swim, Attack };

struct Offset {
    tw::Vector3 Position;
    tw::Vector3 Euler;
};

// How far a part is moved from its rest pose at t in [0, 1] of a clip. The lunge starts at
// its farthest with the jaw wide, so that a restart every frame holds that pose.
Offset OffsetOf(EClip eClip, EMonsterPart eRole, float t) {
    // Zero at both t = 0 and t = 1, so the looping swim joins up at its ends.
    const float wave = std::sin(kTau * t);
    // Falls from 1 to 0: at t = 0.5 the lunge is still 0.3 forward and pitched by -3 degrees.
    const float back = 1.0f - t;
    Offset o;
    switch (eRole) {
        case EMonsterPart::Body:
            if (eClip == EClip::Swim)
                o.Euler.y = 4.0f * wave;
            else
                o = {{0.0f, 0.0f, 0.6f * back}, {-6.0f * back, 0.0f, 0.0f}};
            break;
        // Swimming keeps the jaw between 1 and 5 degrees open. In the attack the square holds it
        // wide at first: 35 degrees at the start, 26.25 at half time, closed at the end.
        case EMonsterPart::Head:
            // The jaw: a +x turn drops its front.
            o.Euler.x = eClip == EClip::Swim ? 3.0f + 2.0f * wave : 35.0f * (1.0f - t * t);
            break;
        case EMonsterPart::Tail:
            // One sway of 25 degrees per swim cycle, two of 35 degrees during the lunge.
            o.Euler.y = eClip == EClip::Swim ? 25.0f * wave : 35.0f * std::sin(2.0f * kTau * t);
            break;
        // Other roles get a zero offset and stay in their rest pose.
        default:
            break;
    }
    return o;
}

// Samples OffsetOf into one track for each animated part. The same "AnimSpeed" parameter drives
// whichever state is made, so its name has to match the one BuildController declares.
tw::AnimatorState MakeState(const char* rName, EClip eClip, float fLength, bool bLoop,
                            const std::vector<MonsterModel::AnimatedPart>& rParts) {
    tw::AnimatorState state;
    state.Name = rName;
    state.Length = fLength;
    state.Loop = bLoop;
    state.SpeedParameter = "AnimSpeed";
    for (const MonsterModel::AnimatedPart& part : rParts) {
        tw::TransformTrack track;
        track.Path = part.Path;
        // The end is included so that the last key lies exactly at fLength.
        for (int i = 0; i <= kKeys; ++i) {
            const float t = static_cast<float>(i) / kKeys;
            const Offset o = OffsetOf(eClip, part.Move.Role, t);
            // t is a fraction and the key time is in seconds: key 4 of the 0.6 s attack lies at
            // 0.3 s. Offsets are added to the part's own rest pose.
            track.Position.push_back({t * fLength, part.Position + o.Position});
            track.Rotation.push_back({t * fLength, part.Euler + o.Euler});
        }
        state.Tracks.push_back(std::move(track));
    }
    return state;
}

// Facing +z, the model's origin on the controller's centre.
void BuildBody(MonsterModel& m) {
    // The turn of 90 degrees about x lays the upright capsule along z, the swimming direction.
    m.Capsule("Torso", nullptr, 0.38f, 2.4f, kGrey, {}, {90.0f, 0.0f, 0.0f});
    m.Sphere("Belly", nullptr, 0.36f, kBelly, {0.0f, -0.16f, 0.1f}, {0.95f, 0.5f, 3.0f});
    m.Cone("Snout", nullptr, 0.3f, 0.5f, kGrey, {0.0f, 0.02f, 1.35f}, {90.0f, 0.0f, 0.0f});
    m.Sphere("EyeL", nullptr, 0.05f, kEye, {-0.24f, 0.12f, 1.05f});
    m.Sphere("EyeR", nullptr, 0.05f, kEye, {0.24f, 0.12f, 1.05f});
    // The jaw bone is 0.55 long and centred 0.28 ahead of this pivot, which puts the hinge at its
    // rear edge. Teeth hang on the same pivot and open with it.
    tw::Transform* jaw =
        m.Pivot("Jaw", nullptr, {0.0f, -0.15f, 0.95f}, {EMonsterPart::Head, 0.0f, 0.0f});
    m.Box("JawBone", jaw, {0.42f, 0.08f, 0.55f}, kBelly, {0.0f, 0.0f, 0.28f});
    m.Box("Teeth", jaw, {0.36f, 0.06f, 0.45f}, kTeeth, {0.0f, 0.06f, 0.3f});
    m.Box("DorsalFin", nullptr, {0.06f, 0.7f, 0.5f}, kDarkGrey, {0.0f, 0.6f, 0.1f},
          {-25.0f, 0.0f, 0.0f});
    m.Box("FinL", nullptr, {0.6f, 0.05f, 0.3f}, kDarkGrey, {-0.45f, -0.15f, 0.4f},
          {0.0f, 0.0f, 20.0f});
    m.Box("FinR", nullptr, {0.6f, 0.05f, 0.3f}, kDarkGrey, {0.45f, -0.15f, 0.4f},
          {0.0f, 0.0f, -20.0f});
    // The stem starts at this pivot and runs backwards, so a turn about y sweeps the whole tail
    // sideways from its root.
    tw::Transform* tail = m.Pivot("Tail", nullptr, {0.0f, 0.0f, -1.2f}, {EMonsterPart::Tail});
    m.Box("TailStem", tail, {0.18f, 0.25f, 0.5f}, kGrey, {0.0f, 0.0f, -0.25f});
    m.Box("TailFinTop", tail, {0.05f, 0.6f, 0.25f}, kDarkGrey, {0.0f, 0.3f, -0.55f},
          {-35.0f, 0.0f, 0.0f});
    m.Box("TailFinBottom", tail, {0.05f, 0.4f, 0.2f}, kDarkGrey, {0.0f, -0.2f, -0.5f},
          {35.0f, 0.0f, 0.0f});
}

// Works down the tree through the children present at the time of the call; an object added later
// would miss the layer and the tag.
void SetLayerAndTag(tw::GameObject& rObject, int nLayer, const std::string& rTag) {
    rObject.SetLayer(nLayer);
    rObject.SetTag(rTag);
    for (size_t i = 0, n = rObject.ChildCount(); i < n; ++i)
        SetLayerAndTag(*rObject.ChildAt(i), nLayer, rTag);
}

// Kept for the whole run: every copy holds it by handle.
std::unique_ptr<tw::AnimatorController>& Controller() {
    // Empty until the first Build fills it, which is also how Build knows whether the clips exist.
    static std::unique_ptr<tw::AnimatorController> controller;
    return controller;
}

// Holds the parts of the first model built, as BuildController takes no arguments and has to find
// them here.
std::vector<MonsterModel::AnimatedPart>& Parts() {
    static std::vector<MonsterModel::AnimatedPart> parts;
    return parts;
}

}  // namespace

void SharkTemplate::Register() {
    if (!TemplateLibrary::Contains(kName))
        TemplateLibrary::Register(kName, &SharkTemplate::Build);
}

std::unique_ptr<tw::AnimatorController> SharkTemplate::BuildController() {
    auto controller = std::make_unique<tw::AnimatorController>();
    controller->DefaultState = "Swim";
    controller->Parameters = {{"AnimSpeed", tw::AnimatorParameterType::Float, 1.0f},
                              {"MoveSpeed", tw::AnimatorParameterType::Float, 0.0f}};
    tw::AnimatorState swim = MakeState("Swim", EClip::Swim, kSwimLength, true, Parts());
    tw::AnimatorState attack = MakeState("Attack", EClip::Attack, kAttackLength, false, Parts());
    // The way back only. No transition leads from "Swim" to "Attack", so the attack has to be
    // started by name.
    attack.Transitions.push_back({"Swim", {}, true, 1.0f});
    controller->States = {std::move(swim), std::move(attack)};
    return controller;
}

tw::GameObject* SharkTemplate::Build() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kName);
    auto* controller = root->AddComponent<tw::CharacterController>();
    controller->SetRadius(0.5f);
    controller->SetHeight(1.2f);
    controller->SetStepOffset(0.3f);

    auto* shark = root->AddComponent<CharacterShark>();
    shark->IsSleep = true;
    // Only the drift holds its height: no sinking speed that it would settle below.
    shark->Gravity = 0.0f;
    // Slow enough that a dead shark's sinking outruns it down to y = -10.
    shark->WaterAlgenSpeed = 0.3f;
    shark->WaterAlgenHightOffset = kWaterOffset;
    root->AddComponent<DestructibleMonsterComponent>();

    tw::GameObject* modelObject = tw::GameObject::Create("Model", root->GetTransform());
    MonsterModel model(modelObject->GetTransform(), kName, 1.0f, 0.0f);
    BuildBody(model);
    // Tracks find parts by path, and BuildBody gives each copy the same paths, so one controller
    // fits them all. Parts() has to be filled before BuildController runs.
    if (!Controller()) {
        Parts() = model.Animated();
        Controller() = BuildController();
    }
    // The animator gets a plain pointer; ownership stays with the static holder.
    modelObject->AddComponent<tw::Animator>()->SetController(Controller().get());
    modelObject->AddComponent<CharacterOnAnimEvent>();

    // Done last, when all the body's parts hang under the root.
    SetLayerAndTag(*root, tw::LayerMask::NameToLayer("MonsterShark"), "Monster");
    return root;
}

}  // namespace Game::Tidewend
