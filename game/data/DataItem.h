/*
 * Holds one item row as plain values and exposes its drop probability through Skerrow::IGenerator,
 * so code that works on that interface can read the figure without knowing the row type.
 */
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/IGenerator.h"
#include "game/data/EDropType.h"
#include "game/data/EItemType.h"

namespace Game::Tidewend {

// A row of the item table.
class DataItem : public Skerrow::IGenerator {
  public:
    int32_t Id = 0;  // above 0; 0 or less means no item
    std::string Name;
    std::string Desc;  // "{0}".."{2}" take BehaviorV1..BehaviorV3
    std::string Icon;
    EItemType Type = EItemType::Material;
    int32_t StackMax = 1;
    int32_t CraftType = 0;
    std::string BehaviorClass;
    int32_t BehaviorV1 = 0;
    int32_t BehaviorV2 = 0;
    int32_t BehaviorV3 = 0;
    std::string DropPrefab;
    EDropType DropType = EDropType::None;
    int32_t DropProbability = 0;
    float Weight = 0.0f;

    std::string DescText() const;

    // Returns the column exactly as stored, neither clamped nor scaled; an unfilled row gives 0.
    int GetProbability() const override { return DropProbability; }
};

}  // namespace Game::Tidewend
