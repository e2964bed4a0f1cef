/*
 * Turns weighted loot entries into items: a weighted pick chooses the entry, a second draw its
 * count, and the list form repeats this and merges by id.
 */
#include "game/items/ItemGenerator.h"

#include "engine/core/Random.h"
#include "framework/core/ProbabilityGenerator.h"
#include "game/items/ItemExtension.h"

namespace Game::Tidewend {

std::optional<Item> ItemGenerator::DoGenerator(
    const std::vector<ItemGenerator>& rItemGeneratorArray) {
    const ItemGenerator* entry = Skerrow::ProbabilityGenerator::DoGenerator(rItemGeneratorArray);
    if (!entry)
        return std::nullopt;
    // MinCount 2 and MaxCount 5 give 2, 3 or 4.
    return Item(entry->Id, tw::Random::Range(entry->MinCount, entry->MaxCount));
}

std::vector<Item> ItemGenerator::DoGenerator(const std::vector<ItemGenerator>& rItemGeneratorArray,
                                             int32_t nCount) {
    std::vector<Item> items;
    for (int32_t i = 0; i < nCount; ++i) {
        // A pick that yields nothing still uses up one of the nCount rounds.
        if (std::optional<Item> item = DoGenerator(rItemGeneratorArray))
            ItemExtension::AddItem(items, *item);
    }
    return items;
}

}  // namespace Game::Tidewend
