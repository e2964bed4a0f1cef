#pragma once

#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator::PrefabSpawnNum {

// A drawn count, the upper bound excluded.
class Range : public PrefabSpawn::ISpawnNum {
  public:
    int32_t MinNum = 0;
    int32_t MaxNum = 0;

    int32_t GetSpawnNum(PrefabSpawn::IGeneratrContext& rContext) const override {
        return rContext.Random().Range(MinNum, MaxNum);
    }
};

}  // namespace Skerrow::WorldGenerator::PrefabSpawnNum
