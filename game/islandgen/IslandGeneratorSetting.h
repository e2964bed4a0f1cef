#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/resources/DataAsset.h"
#include "framework/core/ERandom.h"
#include "framework/core/IGenerator.h"
#include "game/islandgen/EIslandType.h"
#include "game/islandgen/HightMapMeshSetting.h"
#include "game/islandgen/HightMapSetting.h"
#include "game/islandgen/IIslandGenerator.h"
#include "game/islandgen/PrefabSpawn.h"

namespace Skerrow::WorldGenerator {

using EIslandType = Game::Tidewend::EIslandType;

// The authored settings of one island type.
class IslandGeneratorSetting : public tw::DataAsset {
  public:
    // A weighted size class with its object budgets. Every Min/Max pair is drawn with the
    // upper bound excluded.
    class Style : public Skerrow::IGenerator {
      public:
        int32_t Probability = 33;
        int32_t Size = 0;
        int32_t SizeOffsetMin = -10;
        int32_t SizeOffsetMax = 10;
        int32_t VegetationNumMin = 0;
        int32_t VegetationNumMax = 1;
        int32_t MineralNumMin = 0;
        int32_t MineralNumMax = 1;
        int32_t CropsNumMin = 0;
        int32_t CropsNumMax = 1;
        int32_t MonsterNumMin = 0;
        int32_t MonsterNumMax = 1;
        int32_t TreasureChestTypeMin = 1;
        int32_t TreasureChestTypeMax = 1;
        int32_t TreasureChestNum = 1;
        std::vector<PrefabSpawn> AddonVegetationSpawns;
        std::vector<PrefabSpawn> AddonMineralSpawns;
        std::vector<PrefabSpawn> AddonCropsSpawns;
        std::vector<PrefabSpawn> AddonMonsterSpawns;
        std::vector<PrefabSpawn> AddonTreasureChestSpawns;
        // Always placed.
        std::vector<PrefabSpawn> SpecialSpawns;

        int GetProbability() const override { return Probability; }

        int32_t RandomSize(ERandom& rRand) const {
            return Size + rRand.Range(SizeOffsetMin, SizeOffsetMax);
        }
        int32_t RandomVegetationNum(ERandom& rRand) const {
            return rRand.Range(VegetationNumMin, VegetationNumMax);
        }
        int32_t RandomMineralNum(ERandom& rRand) const {
            return rRand.Range(MineralNumMin, MineralNumMax);
        }
        int32_t RandomCropsNum(ERandom& rRand) const {
            return rRand.Range(CropsNumMin, CropsNumMax);
        }
        int32_t RandomMonsterNum(ERandom& rRand) const {
            return rRand.Range(MonsterNumMin, MonsterNumMax);
        }
        int32_t RandomTreasureTypeChestNum(ERandom& rRand) const {
            return rRand.Range(TreasureChestTypeMin, TreasureChestTypeMax);
        }
    };

    // Told on every change of these values; not saved. Whoever sets it clears it before it
    // goes away.
    IIslandGenerator* Gen = nullptr;
    // The area's name, shown while the player is on the island.
    std::string DisplayName;
    // Counted by the landing statistics.
    EIslandType IslandType = EIslandType::Grassland;
    HightMapSetting HightMap;
    HightMapMeshSetting Mesh;
    // Grid density exponents of the rendered ground and of the collider.
    int32_t MeshDensity = 8;
    int32_t ColliderDensity = 6;
    // The height map has half the island size per side.
    bool HightMapHalfSize = false;
    std::vector<Style> Styles;
    tw::Ref<tw::Material> MainMaterial;
    std::vector<PrefabSpawn> VegetationSpawns;
    std::vector<PrefabSpawn> MineralSpawns;
    std::vector<PrefabSpawn> CropsSpawns;
    std::vector<PrefabSpawn> MonsterSpawns;
    std::vector<PrefabSpawn> TreasureChestSpawns;
    // The name of the background music clip played while the player is on the island; the
    // sound module owns the clips.
    std::string BGM;

    // The change notification: there is no editor, so whoever edits the values calls it.
    void OnValuesChanged() {
        if (Gen != nullptr)
            Gen->OnChanged();
    }
};

}  // namespace Skerrow::WorldGenerator

namespace Game::Tidewend {
using Skerrow::WorldGenerator::IslandGeneratorSetting;
}  // namespace Game::Tidewend
