#include "game/characters/CharactersRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/characters/CharacterShark.h"

namespace Game::Tidewend {

void RegisterCharactersTypes() {
    Skerrow::RegisterFrameworkSceneTypes();
    tw::Class<CharacterShark>("Game.Tidewend.CharacterShark").Base<Skerrow::GameObjectPrefab>();
}

}  // namespace Game::Tidewend
