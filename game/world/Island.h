#pragma once

#include "game/islandgen/Island.h"

namespace Game::Tidewend {

// The world's islands derive from the island generator.
using Island = Skerrow::WorldGenerator::Island;

}  // namespace Game::Tidewend
