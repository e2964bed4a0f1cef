#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "game/data/Vector3Int.h"

namespace Game::Tidewend {

// Ocean chunk size and how long a frozen chunk stays.
class WorldChunkSetting {
  public:
    static constexpr int32_t kDefaultSize = 200;

    float FreezeTime = 30.0f;
    int32_t Size = kDefaultSize;  // edge of a chunk in world units

    // Each axis position / Size, rounded to the nearest integer with halves to even.
    Vector3Int PositionToIndex(const tw::Vector3& rPosition) const;
    tw::Vector3 IndexToPosition(const Vector3Int& rIndex) const;
};

}  // namespace Game::Tidewend
