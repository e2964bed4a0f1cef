#pragma once

#include "game/combat/PropertiesCharacter.h"

namespace Game::Tidewend {

// A monster's record: a character record with nothing of its own.
class PropertiesMonster : public PropertiesCharacter {};

}  // namespace Game::Tidewend
