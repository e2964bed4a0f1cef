#pragma once

#include "game/stats/PropertiesCharacter.h"

namespace Game::Tidewend {

// A monster's record: a character record with nothing of its own.
class PropertiesMonster : public PropertiesCharacter {};

}  // namespace Game::Tidewend
