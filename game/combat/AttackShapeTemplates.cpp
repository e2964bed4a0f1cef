#include "game/combat/AttackShapeTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/DestructibleAttackShapePlayerComponent.h"
#include "game/pool/TemplateLibrary.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kAttackShapeMelee = "AttackShape_Melee";

// The player's swing: an invisible trigger sphere on the default layer, which meets every
// layer the tools hit; the volume's own mask chooses among them. Set-up scales it.
tw::GameObject* BuildAttackShapeMelee() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kAttackShapeMelee);
    auto* sphere = root->AddComponent<tw::SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetTrigger(true);
    root->AddComponent<DestructibleAttackShapePlayerComponent>();
    return root;
}

}  // namespace

void RegisterAttackShapeTemplates() {
    if (!TemplateLibrary::Contains(kAttackShapeMelee))
        TemplateLibrary::Register(kAttackShapeMelee, &BuildAttackShapeMelee);
}

}  // namespace Game::Tidewend
