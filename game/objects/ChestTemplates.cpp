/*
 * Builds the chest, the locked chest and the gold burst in code, and registers their builder
 * functions by name. Both chests go through ChestRoot and differ only in the template name and the
 * Lock flag. The burst pairs EffectPrefab, which keeps the lifetime, with EffectBurst, which moves
 * the chips; the places given to the chips here are also their flight directions.
 */
#include "game/objects/ChestTemplates.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/objects/EffectBurst.h"
#include "game/objects/EffectPrefab.h"
#include "game/objects/PickHUDComponent.h"
#include "game/objects/TreasureChestPrefab.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kChest = "TreasureChest";
// Held shut until its guards are dead.
constexpr const char* kLockedChest = "TreasureChestLocked";
constexpr const char* kChestEffect = "TreasureChestRecvEffect";
// A layer the pick-up finder overlaps.
constexpr const char* kPickLayer = "FloatingCollect";

// The material asset of that name; the colour when the resource folder lacks it.
tw::Material* Colour(const std::string& rName, tw::Color rColor) {
    return tw::MaterialAsset::Resolve("Materials/" + rName, tw::Shaders::kStandard, rColor);
}

// Adds a child with a mesh and a material but no collider; the one box on the root stands for the
// whole chest.
void AddPart(tw::GameObject& rRoot, const std::string& rName, tw::Vector3 rCentre,
             tw::Vector3 rSize, tw::Material* rMaterial) {
    tw::GameObject* part = tw::GameObject::Create(rName, rRoot.GetTransform());
    part->GetTransform()->SetLocalPosition(rCentre);
    // The prefix is kChest for the locked chest too, so both chests ask for the same mesh names
    // with the same sizes.
    part->AddComponent<tw::MeshFilter>()->SetSharedMesh(
        tw::MeshBuilder::Box(std::string(kChest) + "_" + rName, rSize));
    part->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(rMaterial);
}

// 0.9 x 0.6 x 0.6 m standing on its origin.
tw::GameObject* ChestRoot(const char* rName, bool bLock) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    root->SetLayer(tw::LayerMask::NameToLayer(kPickLayer));
    root->AddComponent<TreasureChestPrefab>()->Lock = bLock;
    root->AddComponent<PickHUDComponent>()->PickHUDName = PickHUDLabel::kItem;
    auto* collider = root->AddComponent<tw::BoxCollider>();
    collider->SetSize(tw::Vector3(0.9f, 0.6f, 0.6f));
    collider->SetCenter(tw::Vector3(0.0f, 0.3f, 0.0f));
    // The box reaches from 0 to 0.44 and the lid from 0.44 to 0.60, so together they fill the
    // collider's height, 0.3 plus or minus 0.3.
    AddPart(*root, "Box", {0.0f, 0.22f, 0.0f}, {0.9f, 0.44f, 0.6f},
            Colour("TreasureChest_Brown", tw::Color(0.50f, 0.30f, 0.14f)));
    AddPart(*root, "Lid", {0.0f, 0.52f, 0.0f}, {0.94f, 0.16f, 0.64f},
            Colour("TreasureChest_Dark", tw::Color(0.28f, 0.16f, 0.08f)));
    // Larger than the lid by 0.01 at the front, back and top, so the gold shows over the other
    // parts instead of sharing their faces.
    AddPart(*root, "Band", {0.0f, 0.3f, 0.0f}, {0.12f, 0.62f, 0.66f},
            Colour("TreasureChest_Gold", tw::Color(0.95f, 0.78f, 0.20f)));
    return root;
}

tw::GameObject* BuildChest() {
    return ChestRoot(kChest, false);
}

tw::GameObject* BuildLockedChest() {
    return ChestRoot(kLockedChest, true);
}

// Gold chips flying up and out of the opened lid.
tw::GameObject* BuildChestEffect() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kChestEffect);
    root->AddComponent<EffectPrefab>()->LiveTime = 1.0f;
    root->AddComponent<EffectBurst>()->Spread = 1.2f;
    tw::Mesh* chip = tw::MeshBuilder::Box("TreasureChestRecvEffect_Chip", {0.08f, 0.08f, 0.08f});
    tw::Material* gold =
        tw::MaterialAsset::Resolve("Materials/TreasureChestRecvEffect_Gold", tw::Shaders::kUnlit,
                                   tw::Color(1.0f, 0.85f, 0.25f));
    constexpr std::array<tw::Vector3, 5> kDirections{{
        {0.0f, 0.2f, 0.0f},
        {0.12f, 0.12f, 0.0f},
        {-0.12f, 0.12f, 0.0f},
        {0.0f, 0.12f, 0.12f},
        {0.0f, 0.12f, -0.12f},
    }};
    // The chips must be direct children of the root, as EffectBurst moves no others.
    for (size_t i = 0; i < kDirections.size(); ++i) {
        tw::GameObject* bit =
            tw::GameObject::Create("Chip" + std::to_string(i), root->GetTransform());
        // EffectBurst normalises this offset to get the flight direction, so a zero offset would
        // give it none. Chip 0 starts 0.2 up and ends 0.2 + 1.2 = 1.4 up.
        bit->GetTransform()->SetLocalPosition(kDirections[i]);
        bit->AddComponent<tw::MeshFilter>()->SetSharedMesh(chip);
        bit->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(gold);
    }
    return root;
}

}  // namespace

void RegisterChestTemplates() {
    // A name already taken keeps its builder, so a repeated call adds nothing.
    if (!TemplateLibrary::Contains(kChest))
        TemplateLibrary::Register(kChest, &BuildChest);
    if (!TemplateLibrary::Contains(kLockedChest))
        TemplateLibrary::Register(kLockedChest, &BuildLockedChest);
    if (!TemplateLibrary::Contains(kChestEffect))
        TemplateLibrary::Register(kChestEffect, &BuildChestEffect);
}

}  // namespace Game::Tidewend
