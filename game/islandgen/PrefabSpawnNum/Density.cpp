#include "game/islandgen/PrefabSpawnNum/Density.h"

#include <algorithm>
#include <limits>

namespace Skerrow::WorldGenerator::PrefabSpawnNum {

int32_t Density::GetSpawnNum(PrefabSpawn::IGeneratrContext& rContext) const {
    const int64_t offset = rContext.Random().Range(NumOffsetMin, NumOffsetMax);
    const int64_t size = rContext.IslandSize();
    // Taken in 64 bits and clamped: a large island or density must not wrap to a negative
    // count.
    const int64_t num = offset + int64_t(DensityBy100) * (size * size / 10000);
    return static_cast<int32_t>(std::clamp<int64_t>(num, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace Skerrow::WorldGenerator::PrefabSpawnNum
