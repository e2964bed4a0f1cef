#include "game/ui/UIRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/ui/widgets/UIItemSlotDrag.h"

namespace Game::Tidewend {

void RegisterUITypes() {
    Skerrow::RegisterFrameworkSceneTypes();
    tw::Class<UIItemSlotDrag>("Game.Tidewend.UIItemSlotDrag").Base<Skerrow::GameObjectPrefab>();
}

}  // namespace Game::Tidewend
