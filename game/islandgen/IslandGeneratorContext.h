#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/ERandom.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/islandgen/PrefabSpawnGeneratorContext.h"

namespace Skerrow::WorldGenerator {

// Everything one generation draws before the ground is built: the style, the size, the
// noise offsets and the spawn lists, with the seed of the scattering phase. The lists point
// into the setting's arrays, so the setting must not be edited while the context lives.
class IslandGeneratorContext {
  public:
    using Style = IslandGeneratorSetting::Style;

    IslandGeneratorContext(IslandGeneratorSetting& rSetting, uint32_t nSeed, tw::Vector2 rOffset);
    IslandGeneratorContext(const IslandGeneratorContext&) = delete;
    IslandGeneratorContext& operator=(const IslandGeneratorContext&) = delete;

    // Draws everything again from the island seed; a null style is picked by weight with the
    // engine's random numbers (none drawable: no style, nothing else drawn).
    void Reset(tw::Vector2 rOffset, const Style* rStyle);
    // Re-seeds the shared generator for the scattering.
    void SetSpawnInitializeSeed() { mRandom.SetSeed(mSpawnInitializeSeed); }
    std::unique_ptr<PrefabSpawnGeneratorContext> CreateSpawnGeneratorContext() {
        return std::make_unique<PrefabSpawnGeneratorContext>(mIslandSize, mRandom);
    }

    uint32_t InitializeSeed() const { return mIntializeSeed; }
    ERandom& Random() { return mRandom; }
    IslandGeneratorSetting* Setting() const { return mSetting.Get(); }
    // Null when no style could be drawn.
    const Style* GetStyle() const { return mStyle; }
    int32_t IslandSize() const { return mIslandSize; }
    int32_t VegetationNum() const { return mVegetationNum; }
    int32_t MineralNum() const { return mMineralNum; }
    int32_t CropsNum() const { return mCropsNum; }
    int32_t MonsterNum() const { return mMonsterNum; }
    int32_t TreasureChestTypeNum() const { return mTreasureChestTypeNum; }
    const std::vector<const PrefabSpawn*>& VegetationSpawnList() const {
        return mVegetationSpawnList;
    }
    const std::vector<const PrefabSpawn*>& MineralSpawnList() const { return mMineralSpawnList; }
    const std::vector<const PrefabSpawn*>& CropsSpawnList() const { return mCropsSpawnList; }
    const std::vector<const PrefabSpawn*>& MonsterSpawnList() const { return mMonsterSpawnList; }
    const std::vector<const PrefabSpawn*>& TreasureChestSpawnList() const {
        return mTreasureChestSpawnList;
    }
    const std::vector<const PrefabSpawn*>& TotalSpawnList() const { return mTotalSpawnList; }
    const std::vector<tw::Vector2>& OctavesOffsets() const { return mOctavesOffsets; }
    uint32_t SpawnInitializeSeed() const { return mSpawnInitializeSeed; }

  protected:
    // Up to nNum distinct candidates (base then addon entries), one weighted pick per turn;
    // each pick leaves the candidates.
    std::vector<const PrefabSpawn*> CreateSpawnList(const std::vector<PrefabSpawn>& rSpawnList,
                                                    const std::vector<PrefabSpawn>& rAddonSpawnList,
                                                    int32_t nNum);

  private:
    ERandom mRandom;
    tw::Ref<IslandGeneratorSetting> mSetting;
    const Style* mStyle = nullptr;
    uint32_t mIntializeSeed = 0;
    int32_t mIslandSize = 0;
    int32_t mVegetationNum = 0;
    int32_t mMineralNum = 0;
    int32_t mCropsNum = 0;
    int32_t mMonsterNum = 0;
    int32_t mTreasureChestTypeNum = 0;
    std::vector<const PrefabSpawn*> mVegetationSpawnList;
    std::vector<const PrefabSpawn*> mMineralSpawnList;
    std::vector<const PrefabSpawn*> mCropsSpawnList;
    std::vector<const PrefabSpawn*> mMonsterSpawnList;
    std::vector<const PrefabSpawn*> mTreasureChestSpawnList;
    std::vector<const PrefabSpawn*> mTotalSpawnList;
    std::vector<tw::Vector2> mOctavesOffsets;
    uint32_t mSpawnInitializeSeed = 0;
};

}  // namespace Skerrow::WorldGenerator
