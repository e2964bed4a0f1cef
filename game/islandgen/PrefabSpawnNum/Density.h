#pragma once

#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator::PrefabSpawnNum {

// A count that grows with the island's area: DensityBy100 per whole 100 x 100 units plus a
// drawn offset.
class Density : public PrefabSpawn::ISpawnNum {
  public:
    int32_t DensityBy100 = 0;
    int32_t NumOffsetMin = 0;
    int32_t NumOffsetMax = 0;

    int32_t GetSpawnNum(PrefabSpawn::IGeneratrContext& rContext) const override;
};

}  // namespace Skerrow::WorldGenerator::PrefabSpawnNum
