/*
 * Describes the combat types to the reflection system by name, base and fields, then registers the
 * attack volume templates. The registrations of other modules run first, and within the combat
 * types a base is described before the types that derive from it. Keep that order when adding a
 * type. The strings are the names under which types and fields are known, so they are separate
 * from the C++ identifiers and do not follow a rename.
 */
#include "game/combat/CombatRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/combat/AttackShapeTemplates.h"
#include "game/combat/DestructibleAttackShapeComponent.h"
#include "game/combat/DestructibleAttackShapePlayerComponent.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/combat/DestructibleCharacterComponent.h"
#include "game/combat/DestructibleComponent.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/combat/Shock.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

void RegisterCombatTypes() {
    // These come first because the combat types build on other modules, for instance
    // GameObjectPrefab as the base of the attack volume.
    RegisterHubTypes();
    RegisterStatsTypes();
    RegisterDataTypes();
    tw::RegisterAnimTypes();
    tw::RegisterPhysicsTypes();
    Skerrow::RegisterFrameworkSceneTypes();
    // The two engine types at the root of the destructibles' chain: Component is abstract,
    // Behaviour is not.
    tw::Class<tw::Component>("Engine.Component").Base<tw::Object>().Abstract();
    tw::Class<tw::Behaviour>("Engine.Behaviour").Base<tw::Component>();
    // A plain value type without a base. It is described ahead of the player and building
    // components, which have fields for camera shocks.
    tw::Class<Shock>("Game.Tidewend.Shock")
        .Field("Curve", &Shock::Curve)
        .Field("TimeLength", &Shock::TimeLength)
        .Field("Scale", &Shock::Scale);
    // RequireHoldItems is listed once here, on the common base, and not again on the derived
    // types. The player's attack volume reads it to decide whether the held item may hurt the
    // target.
    tw::Class<DestructibleComponent>("Game.Tidewend.DestructibleComponent")
        .Base<tw::Behaviour>()
        .Abstract()
        .Field("RequireHoldItems", &DestructibleComponent::RequireHoldItems);
    // Adds no fields; it is the abstract step that players and monsters share, while objects and
    // buildings derive from DestructibleComponent directly.
    tw::Class<DestructibleCharacterComponent>("Game.Tidewend.DestructibleCharacterComponent")
        .Base<DestructibleComponent>()
        .Abstract();
    tw::Class<DestructibleObjectComponent>("Game.Tidewend.DestructibleObjectComponent")
        .Base<DestructibleComponent>()
        .Field("TargetDisplayName", &DestructibleObjectComponent::TargetDisplayName)
        .Field("OnHitEvent", &DestructibleObjectComponent::OnHitEvent)
        .Field("OnDiedEvent", &DestructibleObjectComponent::OnDiedEvent);
    tw::Class<DestructiblePlayerComponent>("Game.Tidewend.DestructiblePlayerComponent")
        .Base<DestructibleCharacterComponent>()
        .Field("HitCameraShock", &DestructiblePlayerComponent::HitCameraShock)
        .Field("AttackCameraShock", &DestructiblePlayerComponent::AttackCameraShock);
    // Lists its own HitCameraShock, since the player's field of that name sits on another branch
    // and is not inherited.
    tw::Class<DestructibleBuildingComponent>("Game.Tidewend.DestructibleBuildingComponent")
        .Base<DestructibleComponent>()
        .Field("HitCameraShock", &DestructibleBuildingComponent::HitCameraShock);
    tw::Class<DestructibleMonsterComponent>("Game.Tidewend.DestructibleMonsterComponent")
        .Base<DestructibleCharacterComponent>()
        .Field("Lv", &DestructibleMonsterComponent::Lv);
    // Set up at run time from the request; the rest is what a template may author.
    constexpr uint32_t kRunTime = tw::kPublic | tw::kNonSerialized;
    using Shape = DestructibleAttackShapeComponent;
    // HitLayersMask and the three damage values are not touched by Setup, so what a template
    // authors for them holds through the swing.
    tw::Class<Shape>("Game.Tidewend.DestructibleAttackShapeComponent")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("Attacker", &Shape::Attacker, kRunTime)
        .Field("Life", &Shape::Life)
        .Field("HitLayersMask", &Shape::HitLayersMask)
        .Field("AttackShape", &Shape::AttackShape, kRunTime)
        .Field("SpawnAttackerForward", &Shape::SpawnAttackerForward, kRunTime)
        .Field("MstHurtRate", &Shape::MstHurtRate)
        .Field("LoggingHurt", &Shape::LoggingHurt)
        .Field("MiningHurt", &Shape::MiningHurt);
    // No fields of its own are listed: DataTool is a plain pointer set while the game runs.
    tw::Class<DestructibleAttackShapePlayerComponent>(
        "Game.Tidewend.DestructibleAttackShapePlayerComponent")
        .Base<DestructibleAttackShapeComponent>();
    // Comes after the types, as the melee template's builder adds a
    // DestructibleAttackShapePlayerComponent.
    RegisterAttackShapeTemplates();
}

}  // namespace Game::Tidewend
