/*
 * Builds the monster templates from one table of specifications and registers a builder for each
 * with the template library, along with the death effect. When a builder runs, it sizes the
 * character controller, fills in the combat settings, lets the body function shape the model, and
 * derives the animator controller from the parts that model recorded. Animator controllers live in
 * a map keyed by template name, which outlasts the builds and also answers ControllerOf. Names and
 * attack modes are read straight from the table, so they are available before anything is built.
 */
#include "game/characters/MonsterTemplates.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterMonster.h"
#include "game/characters/CharacterOnAnimEvent.h"
#include "game/characters/MonsterAnimation.h"
#include "game/characters/MonsterBodies.h"
#include "game/characters/MonsterModel.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/objects/EffectBurst.h"
#include "game/objects/EffectPrefab.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

using BodyBuilder = void (*)(MonsterModel&, const MonsterPalette&);

// One row of the table below. The rows are filled by position, so a field added or moved here must
// be added or moved in each row too; several neighbours are plain floats and a swap would still
// compile.
struct MonsterSpec {
    const char* Name;
    EAttackMode Mode;
    // Of the model and the controller.
    float Scale;
    // Radius and height are those at scale 1; BuildMonster multiplies them. The elite boar, 0.4 by
    // 1.0 at scale 1.45, gets a controller of radius 0.58 and height 1.45.
    float Radius;
    float Height;
    // How far the body sinks when it lies down, before scaling.
    float BodyDrop;
    // Speed and attack distance are used as written, without the scale, so a row with a new Scale
    // needs its own values for both.
    float MoveSpeed;
    // Reach from the controller's centre to the player's: the two capsules touching, with
    // the difference of their centres' heights, and a margin.
    float AttackDistance;
    BodyBuilder Body;
    MonsterPalette Colors;
};

constexpr tw::Color kBoarBrown{0.55f, 0.37f, 0.24f};
constexpr tw::Color kBoarLegs{0.36f, 0.24f, 0.16f};
constexpr tw::Color kTusk{0.95f, 0.92f, 0.8f};
constexpr tw::Color kWolfGrey{0.55f, 0.55f, 0.58f};
constexpr tw::Color kWolfBelly{0.78f, 0.78f, 0.76f};
constexpr tw::Color kCrocOlive{0.3f, 0.4f, 0.18f};
constexpr tw::Color kCrocBelly{0.7f, 0.68f, 0.45f};
constexpr tw::Color kTeeth{0.95f, 0.95f, 0.9f};
constexpr float kEliteShade = 0.6f;

const MonsterPalette kBoar{kBoarBrown, kBoarLegs, kTusk};
const MonsterPalette kWolf{kWolfGrey, kWolfBelly, kTusk};
const MonsterPalette kCrocodile{kCrocOlive, kCrocBelly, kTeeth};

// The elite rows call Darker on the palettes while the program's statics are initialised. Within
// one source file that happens in order of definition, so kBoar, kWolf and kCrocodile must stay
// above this table.
const MonsterSpec kSpecs[] = {
    {"Monster_Boar", EAttackMode::Passive, 1.0f, 0.4f, 1.0f, 0.25f, 2.5f, 1.6f,
     &MonsterBodies::Boar, kBoar},
    {"Monster_Snake",
     EAttackMode::Active,
     1.0f,
     0.3f,
     0.6f,
     0.1f,
     1.5f,
     1.5f,
     &MonsterBodies::Snake,
     {{0.35f, 0.6f, 0.2f}, {0.25f, 0.45f, 0.15f}, {0.85f, 0.8f, 0.3f}}},
    {"Monster_Wolf", EAttackMode::Active, 1.0f, 0.35f, 1.1f, 0.35f, 3.2f, 1.6f,
     &MonsterBodies::Wolf, kWolf},
    {"Monster_Crocodile", EAttackMode::Active, 1.0f, 0.45f, 0.9f, 0.1f, 1.8f, 1.7f,
     &MonsterBodies::Crocodile, kCrocodile},
    {"Monster_Bear",
     EAttackMode::Passive,
     1.0f,
     0.55f,
     1.6f,
     0.45f,
     2.2f,
     1.9f,
     &MonsterBodies::Bear,
     {{0.45f, 0.29f, 0.17f}, {0.68f, 0.53f, 0.37f}, {0.9f, 0.85f, 0.75f}}},
    {"Monster_Scorpion",
     EAttackMode::PassiveFarAway,
     1.0f,
     0.4f,
     0.9f,
     0.12f,
     2.0f,
     1.6f,
     &MonsterBodies::Scorpion,
     {{0.78f, 0.55f, 0.25f}, {0.6f, 0.4f, 0.15f}, {0.2f, 0.12f, 0.05f}}},
    {"Monster_Crab",
     EAttackMode::None,
     1.0f,
     0.45f,
     0.9f,
     0.12f,
     1.6f,
     1.6f,
     &MonsterBodies::Crab,
     {{0.85f, 0.32f, 0.15f}, {0.95f, 0.85f, 0.65f}, {0.7f, 0.18f, 0.1f}}},
    {"Monster_BoarElite", EAttackMode::Active, 1.45f, 0.4f, 1.0f, 0.25f, 2.8f, 2.0f,
     &MonsterBodies::Boar, kBoar.Darker(kEliteShade)},
    {"Monster_WolfElite", EAttackMode::Active, 1.35f, 0.35f, 1.1f, 0.35f, 3.5f, 2.0f,
     &MonsterBodies::Wolf, kWolf.Darker(kEliteShade)},
    {"Monster_CrocodileElite", EAttackMode::Active, 1.45f, 0.45f, 0.9f, 0.1f, 2.1f, 2.2f,
     &MonsterBodies::Crocodile, kCrocodile.Darker(kEliteShade)},
};
// Counts the rows at compile time, so a new row is registered without any other change.
constexpr int kSpecCount = static_cast<int>(sizeof(kSpecs) / sizeof(kSpecs[0]));

// One controller per template, kept for the whole run: every copy holds it by handle.
std::map<std::string, std::unique_ptr<tw::AnimatorController>>& Controllers() {
    // A local static is created on first use, so the map is ready whichever caller comes first.
    static std::map<std::string, std::unique_ptr<tw::AnimatorController>> controllers;
    return controllers;
}

// Descends through the children that exist at the time of the call; anything attached afterwards
// keeps its own layer and tag.
void SetLayerAndTag(tw::GameObject& rObject, int nLayer, const std::string& rTag) {
    rObject.SetLayer(nLayer);
    rObject.SetTag(rTag);
    for (size_t i = 0, n = rObject.ChildCount(); i < n; ++i)
        SetLayerAndTag(*rObject.ChildAt(i), nLayer, rTag);
}

// Assembles one template from its row. The order matters in the second half: the body function
// fills the model, the animation is built from the recorded parts, and the layer and tag are
// spread last over the finished hierarchy.
tw::GameObject* BuildMonster(const MonsterSpec& s) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(s.Name);
    const float height = s.Height * s.Scale;
    auto* controller = root->AddComponent<tw::CharacterController>();
    controller->SetRadius(s.Radius * s.Scale);
    controller->SetHeight(height);
    // The step grows with the beast: 0.3 at scale 1, 0.435 at scale 1.45.
    controller->SetStepOffset(0.3f * s.Scale);

    auto* monster = root->AddComponent<CharacterMonster>();
    monster->AttackMode = s.Mode;
    monster->MoveSpeed = s.MoveSpeed;
    monster->AttackDistance = s.AttackDistance;
    monster->DestructionEffectPrefab = MonsterTemplates::kDeathEffect;
    monster->ItemSpawn = nullptr;
    root->AddComponent<DestructibleMonsterComponent>();

    // The capsule is centred on the root: the model stands on the capsule's bottom.
    tw::GameObject* modelObject = tw::GameObject::Create("Model", root->GetTransform());
    modelObject->GetTransform()->SetLocalPosition({0.0f, -0.5f * height, 0.0f});
    // The model is only a helper for the build and ends with this function; the objects it created
    // stay under modelObject.
    MonsterModel model(modelObject->GetTransform(), s.Name, s.Scale, s.BodyDrop);
    // Must come before Animated is read below, since the list holds just the Body pivot until the
    // parts are placed.
    s.Body(model, s.Colors);

    auto& controllers = Controllers();
    auto it = controllers.find(s.Name);
    // A second build of the same template reuses the first controller, so pointers already given
    // to animators stay valid. The animation is built only when the name has no entry yet.
    if (it == controllers.end())
        it = controllers.emplace(s.Name, MonsterAnimation::Build(model.Animated())).first;
    modelObject->AddComponent<tw::Animator>()->SetController(it->second.get());
    modelObject->AddComponent<CharacterOnAnimEvent>();

    SetLayerAndTag(*root, tw::LayerMask::NameToLayer("Monster"), "Monster");
    return root;
}

// A puff of dusty balls that swell outwards where a monster falls.
tw::GameObject* BuildDeathPuff() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(MonsterTemplates::kDeathEffect);
    root->AddComponent<EffectPrefab>()->LiveTime = 0.6f;
    root->AddComponent<EffectBurst>()->Spread = 0.8f;
    tw::Material* dust = tw::Material::Create(tw::Shaders::kUnlit, "Effect_MonsterDeath_Dust");
    dust->SetMainColor(tw::Color(0.72f, 0.68f, 0.6f));
    constexpr int kPuffs = 8;
    for (int i = 0; i < kPuffs; ++i) {
        // Eight puffs stand 45 degrees apart on a ring of radius 0.25. Odd ones sit 0.15 higher
        // and the radii cycle through 0.12, 0.15 and 0.18, so puff 5 is at 225 degrees, raised,
        // with radius 0.18.
        const float angle = 360.0f * static_cast<float>(i) / kPuffs;
        tw::GameObject* puff =
            tw::GameObject::Create("Puff" + std::to_string(i), root->GetTransform());
        puff->GetTransform()->SetLocalPosition(
            tw::Quaternion::AngleAxis(angle, tw::Vector3::Up()) *
            tw::Vector3(0.0f, 0.15f * static_cast<float>(i % 2), 0.25f));
        puff->AddComponent<tw::MeshFilter>()->SetSharedMesh(
            tw::MeshBuilder::Sphere("Effect_MonsterDeath_Puff" + std::to_string(i),
                                    0.12f + 0.03f * static_cast<float>(i % 3), 8, 4));
        puff->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(dust);
    }
    return root;
}

}  // namespace

// The library takes a plain function pointer without arguments, so the row index is baked in as a
// template argument and each row gets a function of its own.
template <int I>
tw::GameObject* MonsterTemplates::Build() {
    return BuildMonster(kSpecs[I]);
}

// The comma fold calls rRegister once per index, from the first row to the last, pairing the row's
// name with the builder made for the same index.
template <class F, int... I>
void MonsterTemplates::RegisterEach(const F& rRegister, std::integer_sequence<int, I...>) {
    (rRegister(kSpecs[I].Name, &MonsterTemplates::Build<I>), ...);
}

void MonsterTemplates::Register() {
    // Registration runs again whenever a folder above asks for it; the library keeps the first.
    const auto once = [](const char* rName, TemplateLibrary::Builder rBuilder) {
        if (!TemplateLibrary::Contains(rName))
            TemplateLibrary::Register(rName, rBuilder);
    };
    once(kDeathEffect, &BuildDeathPuff);
    RegisterEach(once, std::make_integer_sequence<int, kSpecCount>{});
}

// The names follow the table's order and leave out the death effect, which is not a monster.
std::vector<std::string> MonsterTemplates::Names() {
    std::vector<std::string> names;
    for (const MonsterSpec& s : kSpecs)
        names.emplace_back(s.Name);
    return names;
}

// An unknown name gives None, the same answer as for the crab, so the result cannot tell whether a
// template exists.
EAttackMode MonsterTemplates::AttackModeOf(const std::string& rName) {
    for (const MonsterSpec& s : kSpecs) {
        if (rName == s.Name)
            return s.Mode;
    }
    return EAttackMode::None;
}

// Looks up with find, because operator[] would insert an empty entry that BuildMonster would then
// take for a finished controller.
tw::AnimatorController* MonsterTemplates::ControllerOf(const std::string& rName) {
    auto it = Controllers().find(rName);
    return it != Controllers().end() ? it->second.get() : nullptr;
}

}  // namespace Game::Tidewend
