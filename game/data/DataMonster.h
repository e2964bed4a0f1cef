/*
 * Holds one monster row as plain values and can pack its attack columns into a shape value.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/data/EMonsterType.h"
#include "game/data/SpawnAttackShape.h"

namespace Game::Tidewend {

// A row of the monster table.
class DataMonster {
  public:
    int32_t Id = 0;
    std::string Name;
    EMonsterType Type = EMonsterType::None;
    int32_t Atk = 0;
    int32_t HP = 0;
    int32_t Def = 0;
    std::string Prefab;
    std::string AttackShapePrefab;
    float AttackScale = 0.0f;
    float AttackDistance = 0.0f;
    float AttackLife = 0.0f;
    float AttackOffsetX = 0.0f;
    float AttackOffsetY = 0.0f;
    float AttackOffsetZ = 0.0f;

    // Fills the shape by position, so this order must match SpawnAttackShape; the AttackOffset
    // values are not carried over.
    SpawnAttackShape CreateSpawnAttackShape() const {
        return SpawnAttackShape{AttackShapePrefab, AttackScale, AttackDistance, AttackLife};
    }
};

}  // namespace Game::Tidewend
