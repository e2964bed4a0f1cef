/*
 * Gives the authored count unchanged and, unlike a drawn count, takes nothing from the shared
 * generator.
 */
#pragma once

#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator::PrefabSpawnNum {

class Fixed : public PrefabSpawn::ISpawnNum {
  public:
    int32_t Num = 0;

    int32_t GetSpawnNum(PrefabSpawn::IGeneratrContext&) const override { return Num; }
};

}  // namespace Skerrow::WorldGenerator::PrefabSpawnNum
