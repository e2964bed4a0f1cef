#pragma once

#include "game/combat/DestructibleComponent.h"

namespace Game::Tidewend {

class PropertiesCharacter;

// A destructible whose record is a character record; characters read their speed factors
// through it.
class DestructibleCharacterComponent : public DestructibleComponent {
  public:
    virtual PropertiesCharacter* FinishCharProperties() = 0;
};

}  // namespace Game::Tidewend
