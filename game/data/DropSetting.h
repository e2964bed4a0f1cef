#pragma once

#include <cstdint>

namespace Game::Tidewend {

// How many equipment and material items a drop holds.
class DropSetting {
  public:
    int32_t EquipMin = 0;
    int32_t EquipMax = 0;
    int32_t MaterialMin = 0;
    int32_t MaterialMax = 0;

    // In [EquipMin, EquipMax).
    int32_t EquipCount() const;
    // In [MaterialMin, MaterialMax).
    int32_t MaterialCount() const;
};

}  // namespace Game::Tidewend
