/*
 * Registers the sprite class, then the widget types, and makes Resources answer sprite loads by
 * looking the path up in SpriteRegistry.
 */
#include "engine/ui/UIRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/WidgetRegistration.h"

namespace tw {

void RegisterUiTypes() {
    Class<Sprite>("Engine.Sprite").Base<Object>();
    ui::RegisterWidgetTypes();
    Resources::SetProvider(TypeOf<Sprite>(), [](std::string_view path) -> Object* {
        return SpriteRegistry::Find(path);
    });
}

}  // namespace tw
