/*
 * Builds the hit effect in code and registers its builder by name. EffectPrefab holds how long it
 * lives, and EffectBurst moves the six chips from the places given here. The chips share one mesh
 * and one material, and differ in place and turn.
 */
#include "game/objects/EffectTemplates.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/objects/EffectBurst.h"
#include "game/objects/EffectPrefab.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kEffectHit = "Effect_Hit";

// A burst of pale chips flying out of the point of impact.
tw::GameObject* BuildEffectHit() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kEffectHit);
    auto* effect = root->AddComponent<EffectPrefab>();
    // EffectBurst divides by this time, so the chips cover the whole Spread of 0.6 in 0.35
    // seconds.
    effect->LiveTime = 0.35f;
    root->AddComponent<EffectBurst>()->Spread = 0.6f;

    tw::Mesh* chip = tw::MeshBuilder::Box("Effect_Hit_Chip", tw::Vector3(0.09f, 0.09f, 0.02f));
    tw::Material* pale = tw::Material::Create(tw::Shaders::kUnlit, "Effect_Hit_Pale");
    pale->SetMainColor(tw::Color(0.96f, 0.94f, 0.86f));
    // Six directions around the centre, slightly above it, so that the chips fan out.
    constexpr std::array<tw::Vector3, 6> kDirections{{
        {0.12f, 0.04f, 0.0f},
        {-0.12f, 0.04f, 0.0f},
        {0.06f, 0.1f, 0.08f},
        {-0.06f, 0.1f, -0.08f},
        {0.05f, -0.03f, -0.11f},
        {-0.05f, -0.03f, 0.11f},
    }};
    for (size_t i = 0; i < kDirections.size(); ++i) {
        tw::GameObject* bit =
            tw::GameObject::Create("Chip" + std::to_string(i), root->GetTransform());
        // Both the start and the direction of flight: chip 0 rests about 0.13 from the centre and
        // ends about 0.73 away.
        bit->GetTransform()->SetLocalPosition(kDirections[i]);
        // Each chip is turned further than the last, so the flat boxes do not all face one way:
        // chip 2 gets 60 and 90 degrees.
        bit->GetTransform()->SetLocalEulerAngles(
            tw::Vector3(30.0f * static_cast<float>(i), 45.0f * static_cast<float>(i), 0.0f));
        bit->AddComponent<tw::MeshFilter>()->SetSharedMesh(chip);
        bit->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(pale);
    }
    return root;
}

}  // namespace

void RegisterEffectTemplates() {
    // A name already taken keeps its builder.
    if (!TemplateLibrary::Contains(kEffectHit))
        TemplateLibrary::Register(kEffectHit, &BuildEffectHit);
}

}  // namespace Game::Tidewend
