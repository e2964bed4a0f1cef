#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/islandgen/PrefabSpawnNum/Fixed.h"

namespace Game::Tidewend::Bench {

// The grassland island's ground at the largest size it is drawn at: one style of size 300.
inline void Grassland300(Skerrow::WorldGenerator::IslandGeneratorSetting& rSetting) {
    rSetting.SetName("Grassland");
    rSetting.HightMap.Scale = 70.0f;
    rSetting.HightMap.Octaves = 3;
    rSetting.HightMap.Persistence = 0.5f;
    rSetting.HightMap.Lacunarity = 2.0f;
    rSetting.HightMap.HightOffset = 6.0f;
    rSetting.HightMap.HightScale = 5.0f;
    rSetting.Mesh.Radius = 0.6f;
    rSetting.Mesh.RadiusOutsideHight = -4.0f;
    rSetting.Mesh.HightMin = -6.0f;
    rSetting.Mesh.HightMax = 14.0f;
    rSetting.MeshDensity = 8;
    rSetting.ColliderDensity = 6;
    rSetting.HightMapHalfSize = true;
    Skerrow::WorldGenerator::IslandGeneratorSetting::Style style;
    style.Size = 300;
    style.SizeOffsetMin = 0;
    style.SizeOffsetMax = 0;
    rSetting.Styles.push_back(style);
}

// The first style scatters exactly 200 copies of a new empty template "Tree".
inline void ScatterTwoHundredTrees(Skerrow::WorldGenerator::IslandGeneratorSetting& rSetting) {
    Skerrow::WorldGenerator::PrefabSpawn tree;
    tree.Probability = 10;
    tree.Prefab = tw::Ref<tw::GameObject>(tw::GameObject::CreateTemplate("Tree"));
    auto fixed = std::make_shared<Skerrow::WorldGenerator::PrefabSpawnNum::Fixed>();
    fixed->Num = 200;
    tree.SpawnNum = fixed;
    rSetting.Styles.at(0).SpecialSpawns = {tree};
}

}  // namespace Game::Tidewend::Bench
