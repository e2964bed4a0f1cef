#include "game/ui/UIRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/hub/IGuide.h"
#include "game/ui/GameGuide.h"
#include "game/ui/widgets/UIItemSlotDrag.h"
#include "game/world/WorldRegistration.h"

namespace Game::Tidewend {

void RegisterUITypes() {
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterWorldTypes();
    Skerrow::RegisterSingletonBase<GameGuide>("Game.Tidewend.GameGuide");
    tw::Class<GameGuide>("Game.Tidewend.GameGuide").Base<Skerrow::TSingleton<GameGuide>>().Ctor<>();
    // The world steps the guide through this; the guide is made on first use.
    IGuide::SetFactory(&GameGuide::InstanceGuide);
    tw::Class<UIItemSlotDrag>("Game.Tidewend.UIItemSlotDrag").Base<Skerrow::GameObjectPrefab>();
}

}  // namespace Game::Tidewend
