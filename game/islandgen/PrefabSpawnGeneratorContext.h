#pragma once

#include <cstdint>
#include <vector>

#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator {

// One spawn entry's scattering: the points found for it, drawing from the island's shared
// generator (not a copy), which must outlive this context.
class PrefabSpawnGeneratorContext : public PrefabSpawn::IGeneratrContext {
  public:
    PrefabSpawnGeneratorContext(int32_t nIslandSize, ERandom& rRandom)
        : mIslandSize(nIslandSize), mRandom(&rRandom) {}

    int32_t IslandSize() const override { return mIslandSize; }
    ERandom& Random() override { return *mRandom; }
    const std::vector<tw::Vector3>& SpawnPointList() const override { return mSpawnPointList; }
    void AddSpawnPoint(tw::Vector3 rPoint) { mSpawnPointList.push_back(rPoint); }

  protected:
    std::vector<tw::Vector3> mSpawnPointList;
    int32_t mIslandSize;
    ERandom* mRandom;
};

}  // namespace Skerrow::WorldGenerator
