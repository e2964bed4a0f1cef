/*
 * Ranks monsters; GameData's random normal draw uses only Normal rows.
 */
#pragma once

#include <cstdint>

namespace Game::Tidewend {

enum class EMonsterType : int32_t {
    None = 0,
    Normal = 1,
    Elite = 2,
};

}  // namespace Game::Tidewend
