/*
 * Converts between world positions and chunk indices, with chunks centred on multiples of Size: at
 * 200, x from -100 to 100 gives index 0, and index 1 gives back 200, its chunk's centre.
 */
#include "game/data/WorldChunkSetting.h"

#include "game/stats/StatMath.h"

namespace Game::Tidewend {

Vector3Int WorldChunkSetting::PositionToIndex(const tw::Vector3& rPosition) const {
    const float size = static_cast<float>(Size);
    return Vector3Int{StatMath::Round(rPosition.x / size), StatMath::Round(rPosition.y / size),
                      StatMath::Round(rPosition.z / size)};
}

tw::Vector3 WorldChunkSetting::IndexToPosition(const Vector3Int& rIndex) const {
    const float size = static_cast<float>(Size);
    return tw::Vector3(static_cast<float>(rIndex.x) * size, static_cast<float>(rIndex.y) * size,
                       static_cast<float>(rIndex.z) * size);
}

}  // namespace Game::Tidewend
