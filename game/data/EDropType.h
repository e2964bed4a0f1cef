#pragma once

#include <cstdint>

namespace Game::Tidewend {

// Which loot lists an item belongs to (a bit set).
enum class EDropType : int32_t {
    None = 0,
    Monster = 1,
    TreasureChest = 2,
    All = 3,
};

inline bool HasDropFlag(EDropType value, EDropType flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace Game::Tidewend
