/*
 * Draws the plan of one island from a seed: a style, then the size, noise offsets, object counts
 * and spawn lists that the style calls for. The constructor runs Reset once, and a later Reset
 * discards the old plan and draws anew. After the style is settled, every draw comes from the one
 * seeded generator, so the order of the calls is part of the result: moving, adding or removing
 * one changes what an existing seed yields. The lists hold pointers into the setting's and the
 * style's arrays and own nothing.
 */
#include "game/islandgen/IslandGeneratorContext.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/core/ProbabilityGenerator.h"

namespace Skerrow::WorldGenerator {

IslandGeneratorContext::IslandGeneratorContext(IslandGeneratorSetting& rSetting, uint32_t nSeed,
                                               tw::Vector2 rOffset)
    : mSetting(&rSetting), mIntializeSeed(nSeed) {
    Reset(rOffset, nullptr);
}

void IslandGeneratorContext::Reset(tw::Vector2 rOffset, const Style* rStyle) {
    mStyle = rStyle;
    // Starting again from the stored seed makes a Reset with the same offset, style and setting
    // repeat the same draws.
    mRandom = ERandom(mIntializeSeed);
    mIslandSize = 0;
    mVegetationNum = mMineralNum = mCropsNum = mMonsterNum = mTreasureChestTypeNum = 0;
    mVegetationSpawnList.clear();
    mMineralSpawnList.clear();
    mCropsSpawnList.clear();
    mMonsterSpawnList.clear();
    mTreasureChestSpawnList.clear();
    mTotalSpawnList.clear();
    mOctavesOffsets.clear();

    IslandGeneratorSetting* setting = mSetting.Get();
    // Without a setting even a style passed in is dropped, so the block below is skipped and the
    // counts stay 0 and the lists empty.
    if (setting == nullptr) {
        tw::Log::Error("IslandGeneratorContext: the island setting is missing");
        mStyle = nullptr;
    } else if (mStyle == nullptr) {
        // Nothing drawable leaves no style; the island reports it when it would build.
        mStyle = ProbabilityGenerator::DoGenerator(setting->Styles);
    }
    if (mStyle != nullptr) {
        // Upper bounds are excluded: Size 100 with offsets -10 and 10 gives 90 to 109, and a count
        // with bounds 0 and 1 is 0.
        mIslandSize = mStyle->RandomSize(mRandom);
        mOctavesOffsets = setting->HightMap.GetRandomOctaveOffset(rOffset, mRandom);
        mVegetationNum = mStyle->RandomVegetationNum(mRandom);
        mMineralNum = mStyle->RandomMineralNum(mRandom);
        mCropsNum = mStyle->RandomCropsNum(mRandom);
        mMonsterNum = mStyle->RandomMonsterNum(mRandom);
        mTreasureChestTypeNum = mStyle->RandomTreasureTypeChestNum(mRandom);
        mVegetationSpawnList = CreateSpawnList(setting->VegetationSpawns,
                                               mStyle->AddonVegetationSpawns, mVegetationNum);
        mMineralSpawnList =
            CreateSpawnList(setting->MineralSpawns, mStyle->AddonMineralSpawns, mMineralNum);
        mCropsSpawnList =
            CreateSpawnList(setting->CropsSpawns, mStyle->AddonCropsSpawns, mCropsNum);
        mMonsterSpawnList =
            CreateSpawnList(setting->MonsterSpawns, mStyle->AddonMonsterSpawns, mMonsterNum);
        mTreasureChestSpawnList = CreateSpawnList(
            setting->TreasureChestSpawns, mStyle->AddonTreasureChestSpawns, mTreasureChestTypeNum);
        auto append = [this](const std::vector<const PrefabSpawn*>& list) {
            mTotalSpawnList.insert(mTotalSpawnList.end(), list.begin(), list.end());
        };
        append(mCropsSpawnList);
        append(mMineralSpawnList);
        append(mMonsterSpawnList);
        // Special spawns skip the weighted pick, so each of them enters the total list whatever
        // the counts are. Chest picks stay in their own list.
        for (const PrefabSpawn& special : mStyle->SpecialSpawns)
            mTotalSpawnList.push_back(&special);
        append(mVegetationSpawnList);
    }
    // Kept so that SetSpawnInitializeSeed can start the scattering from this value, whatever was
    // drawn from the generator in between.
    mSpawnInitializeSeed = mRandom.GetSeed();
}

std::vector<const PrefabSpawn*> IslandGeneratorContext::CreateSpawnList(
    const std::vector<PrefabSpawn>& rSpawnList, const std::vector<PrefabSpawn>& rAddonSpawnList,
    int32_t nNum) {
    std::vector<const PrefabSpawn*> candidates;
    candidates.reserve(rSpawnList.size() + rAddonSpawnList.size());
    for (const PrefabSpawn& s : rSpawnList)
        candidates.push_back(&s);
    for (const PrefabSpawn& s : rAddonSpawnList)
        candidates.push_back(&s);
    std::vector<const PrefabSpawn*> result;
    // A count above the number of candidates gives a shorter list: 3 turns over 2 candidates yield
    // at most 2 entries.
    for (int32_t i = 0; i < nNum; ++i) {
        const PrefabSpawn* pick = ProbabilityGenerator::DoGenerator(candidates, mRandom);
        if (pick == nullptr)
            continue;
        result.push_back(pick);
        // Only the pointer leaves the candidates; the entry stays in its array, so the one in the
        // result remains valid.
        candidates.erase(std::find(candidates.begin(), candidates.end(), pick));
    }
    return result;
}

}  // namespace Skerrow::WorldGenerator
