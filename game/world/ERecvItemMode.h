#pragma once

#include <cstdint>

namespace Game::Tidewend {

// When a resource spawner spills its object's items.
enum class ERecvItemMode : int32_t { None = 0, Hit = 1, Died = 2 };

}  // namespace Game::Tidewend
