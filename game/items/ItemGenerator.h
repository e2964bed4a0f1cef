#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/IGenerator.h"
#include "game/items/Item.h"

namespace Game::Tidewend {

// A weighted item entry of the loot rules: picked by Probability, a count drawn in
// [MinCount, MaxCount).
class ItemGenerator : public Skerrow::IGenerator {
  public:
    int32_t Probability = 0;
    int32_t Id = 0;
    int32_t MinCount = 0;
    int32_t MaxCount = 0;

    int GetProbability() const override { return Probability; }

    // One weighted pick; none for an empty or weightless list.
    static std::optional<Item> DoGenerator(const std::vector<ItemGenerator>& rItemGeneratorArray);
    // nCount picks merged by id: one entry per id with the summed counts.
    static std::vector<Item> DoGenerator(const std::vector<ItemGenerator>& rItemGeneratorArray,
                                         int32_t nCount);
};

}  // namespace Game::Tidewend
