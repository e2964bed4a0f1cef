#include "game/world/MonsterGeneratorBase.h"

#include "engine/core/GameObject.h"

namespace Game::Tidewend {

tw::Vector3 MonsterGeneratorBase::GeneratorPosition() const {
    return GetTransform()->GetPosition();
}

}  // namespace Game::Tidewend
