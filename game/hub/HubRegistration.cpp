/*
 * Describes the player property enum and the event hub to the type registry, working from the base
 * types up to the hub.
 */
#include "game/hub/HubRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/hub/EPropPlayerType.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

void RegisterHubTypes() {
    // The settings base must exist before the hub names it.
    Skerrow::RegisterFrameworkCoreTypes();
    tw::Enum<EPropPlayerType>("Game.Tidewend.EPropPlayerType")
        .Value("Health", EPropPlayerType::Health);
    // Sets up the settings base made for GameEvent, which the Base call below refers to, so it has
    // to stay ahead of the class.
    Skerrow::RegisterSettingBase<GameEvent>("Game.Tidewend.GameEvent");
    tw::Class<GameEvent>("Game.Tidewend.GameEvent")
        .Base<Skerrow::TSingletonSetting<GameEvent>>()
        .Attr<Skerrow::SingletonSettingAttribute>(Skerrow::SingletonSettingType::Runtime,
                                                  "Assets/Game/Tidewend/Resources/GameEvent.asset");
}

}  // namespace Game::Tidewend
