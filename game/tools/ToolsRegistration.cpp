#include "game/tools/ToolsRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "game/combat/CombatRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/inventory/InventoryRegistration.h"
#include "game/tools/IBItem.h"
#include "game/tools/IBItemFood.h"

namespace Game::Tidewend {

void RegisterToolsTypes() {
    RegisterHubTypes();
    RegisterDataTypes();
    // The behaviour bases come with the slots.
    RegisterInventoryTypes();
    RegisterCombatTypes();
    tw::Class<IBItem>("Game.Tidewend.IBItem")
        .Base<ItemBehaviorUse>()
        .Ctor<>()
        .Field("PropType", &IBItem::PropType);
    tw::Class<IBItemFood>("Game.Tidewend.IBItemFood").Base<ItemBehaviorUse>().Ctor<>();
}

}  // namespace Game::Tidewend
