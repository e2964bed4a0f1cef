#include "game/combat/CombatRegistration.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/combat/DestructibleCharacterComponent.h"
#include "game/combat/DestructibleComponent.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

void RegisterCombatTypes() {
    RegisterHubTypes();
    RegisterStatsTypes();
    RegisterDataTypes();
    tw::Class<tw::Component>("Engine.Component").Base<tw::Object>().Abstract();
    tw::Class<tw::Behaviour>("Engine.Behaviour").Base<tw::Component>();
    tw::Class<DestructibleComponent>("Game.Tidewend.DestructibleComponent")
        .Base<tw::Behaviour>()
        .Abstract()
        .Field("RequireHoldItems", &DestructibleComponent::RequireHoldItems);
    tw::Class<DestructibleCharacterComponent>("Game.Tidewend.DestructibleCharacterComponent")
        .Base<DestructibleComponent>()
        .Abstract();
    tw::Class<DestructibleObjectComponent>("Game.Tidewend.DestructibleObjectComponent")
        .Base<DestructibleComponent>()
        .Field("TargetDisplayName", &DestructibleObjectComponent::TargetDisplayName);
    tw::Class<DestructiblePlayerComponent>("Game.Tidewend.DestructiblePlayerComponent")
        .Base<DestructibleCharacterComponent>();
}

}  // namespace Game::Tidewend
