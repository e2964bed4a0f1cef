/*
 * Describes the item behaviours and hand objects to the reflection system and makes sure the
 * hand-object templates are registered. The registrations of the other game folders are called
 * first, since the types here build on classes from them. Within this folder a base is described
 * before the types that name it: first the hand object, then the holding behaviour made for it,
 * then the concrete tools. The templates come last, and only if they are not yet in the library.
 */
#include "game/tools/ToolsRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "game/building/BuildingRegistration.h"
#include "game/characters/CharactersRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/inventory/InventoryRegistration.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/player/PlayerRegistration.h"
#include "game/pool/PoolRegistration.h"
#include "game/pool/TemplateLibrary.h"
#include "game/tools/HoldItemHook.h"
#include "game/tools/HoldItemHookTrigger.h"
#include "game/tools/HoldItemLine.h"
#include "game/tools/HoldItemObject.h"
#include "game/tools/HoldItemPole.h"
#include "game/tools/IBBuilding.h"
#include "game/tools/IBHammer.h"
#include "game/tools/IBHook.h"
#include "game/tools/IBItem.h"
#include "game/tools/IBItemFood.h"
#include "game/tools/IBMelee.h"
#include "game/tools/IBOar.h"
#include "game/tools/IBPole.h"
#include "game/tools/ToolTemplates.h"
#include "game/world/WorldRegistration.h"

namespace Game::Tidewend {

// May run several times, so whatever is added here must stand being repeated. The template check
// at the end looks for kHook alone; that is enough because ToolTemplates::Register adds all its
// names in one call. A template registered elsewhere under that name would make the check skip the
// whole set.
void RegisterToolsTypes() {
    RegisterHubTypes();
    RegisterDataTypes();
    // The behaviour bases come with the slots.
    RegisterInventoryTypes();
    RegisterCombatTypes();
    RegisterPoolTypes();
    RegisterPlayerTypes();
    // The hand objects hang on the player and reach the world's pick-up and the editor.
    RegisterObjectsTypes();
    RegisterCharactersTypes();
    RegisterWorldTypes();
    RegisterBuildingTypes();
    // The concrete behaviours declare a constructor with no arguments, so they must stay
    // default-constructible; their setup happens later, in OnInitialize, when the slot is known.
    tw::Class<IBItem>("Game.Tidewend.IBItem")
        .Base<ItemBehaviorUse>()
        .Ctor<>()
        .Field("PropType", &IBItem::PropType);
    tw::Class<IBItemFood>("Game.Tidewend.IBItemFood").Base<ItemBehaviorUse>().Ctor<>();

    // Unlike the behaviours, the hand objects declare no constructor here: ToolTemplates adds them
    // to template roots as components.
    tw::Class<HoldItemObject>("Game.Tidewend.HoldItemObject").Base<Skerrow::GameObjectPrefab>();
    // Each hand-object type gives its own instance of the IBHoldItem template, and each needs its
    // own entry under a distinct name. The name spells the type argument in brackets, after a
    // backtick and the number of arguments. The entry is abstract, as it only serves as a base.
    tw::Class<IBHoldItem<HoldItemObject>>(
        "Game.Tidewend.IBHoldItem`1[Game.Tidewend.HoldItemObject]")
        .Base<ItemBehaviorHold>()
        .Abstract()
        .GenericForm();
    tw::Class<IBBuilding>("Game.Tidewend.IBBuilding").Base<IBHoldItem<HoldItemObject>>().Ctor<>();
    tw::Class<IBHammer>("Game.Tidewend.IBHammer").Base<IBHoldItem<HoldItemObject>>().Ctor<>();
    tw::Class<IBMelee>("Game.Tidewend.IBMelee").Base<IBHoldItem<HoldItemObject>>().Ctor<>();
    tw::Class<IBOar>("Game.Tidewend.IBOar").Base<IBHoldItem<HoldItemObject>>().Ctor<>();

    // These fields are the ones the Hook builder fills in, plus OffsetRotation, which the builder
    // leaves at its default. A renamed member needs its string here checked too, because the
    // compiler does not compare them.
    tw::Class<HoldItemHook>("Game.Tidewend.HoldItemHook")
        .Base<HoldItemObject>()
        .Field("HoldHookNode", &HoldItemHook::HoldHookNode)
        .Field("DropHookNode", &HoldItemHook::DropHookNode)
        .Field("DropMoveNode", &HoldItemHook::DropMoveNode)
        .Field("DropStartLocalPosition", &HoldItemHook::DropStartLocalPosition)
        .Field("DropStartSpeed", &HoldItemHook::DropStartSpeed)
        .Field("DropReductionSpeed", &HoldItemHook::DropReductionSpeed)
        .Field("MaxDistance", &HoldItemHook::MaxDistance)
        .Field("RecvSpeed", &HoldItemHook::RecvSpeed)
        .Field("MoveToHookCenterSpeed", &HoldItemHook::MoveToHookCenterSpeed)
        .Field("HookCenterOffset", &HoldItemHook::HookCenterOffset)
        .Field("OffsetRotation", &HoldItemHook::OffsetRotation);
    tw::Class<HoldItemHookTrigger>("Game.Tidewend.HoldItemHookTrigger")
        .Base<tw::Behaviour>()
        .Field("HookRadius", &HoldItemHookTrigger::HookRadius)
        .Field("CenterOffset", &HoldItemHookTrigger::CenterOffset);
    tw::Class<HoldItemLine>("Game.Tidewend.HoldItemLine")
        .Base<tw::Behaviour>()
        .Field("From", &HoldItemLine::From)
        .Field("To", &HoldItemLine::To);
    tw::Class<HoldItemPole>("Game.Tidewend.HoldItemPole")
        .Base<HoldItemObject>()
        .Field("RepoNode", &HoldItemPole::RepoNode)
        .Field("MovePoint", &HoldItemPole::MovePoint)
        .Field("DropStartLocalPosition", &HoldItemPole::DropStartLocalPosition)
        .Field("DropStartSpeed", &HoldItemPole::DropStartSpeed)
        .Field("DropReductionSpeed", &HoldItemPole::DropReductionSpeed)
        .Field("MaxDistance", &HoldItemPole::MaxDistance)
        .Field("RecvSpeed", &HoldItemPole::RecvSpeed)
        .Field("OffsetRotation", &HoldItemPole::OffsetRotation);
    // These two forms can be described only now that HoldItemHook and HoldItemPole are, and must
    // come before IBHook and IBPole, which name them as bases.
    tw::Class<IBHoldItem<HoldItemHook>>("Game.Tidewend.IBHoldItem`1[Game.Tidewend.HoldItemHook]")
        .Base<ItemBehaviorHold>()
        .Abstract()
        .GenericForm();
    tw::Class<IBHoldItem<HoldItemPole>>("Game.Tidewend.IBHoldItem`1[Game.Tidewend.HoldItemPole]")
        .Base<ItemBehaviorHold>()
        .Abstract()
        .GenericForm();
    tw::Class<IBHook>("Game.Tidewend.IBHook").Base<IBHoldItem<HoldItemHook>>().Ctor<>();
    tw::Class<IBPole>("Game.Tidewend.IBPole").Base<IBHoldItem<HoldItemPole>>().Ctor<>();
    // Registration runs once per folder that depends on this one.
    if (!TemplateLibrary::Contains(ToolTemplates::kHook))
        ToolTemplates::Register();
}

}  // namespace Game::Tidewend
