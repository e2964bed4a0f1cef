/*
 * Turns the four flat ingredient column pairs of a recipe row into a list of items on first use
 * and then keeps it.
 */
#include "game/data/DataItemCraft.h"

namespace Game::Tidewend {

const std::vector<Item>& DataItemCraft::Items() {
    if (!mItems) {
        std::vector<Item> items;
        const int32_t pairs[4][2] = {{Compose0ItemId, Compose0ItemNum},
                                     {Compose1ItemId, Compose1ItemNum},
                                     {Compose2ItemId, Compose2ItemNum},
                                     {Compose3ItemId, Compose3ItemNum}};
        for (const auto& pair : pairs) {
            if (pair[0] > 0 && pair[1] > 0)
                items.emplace_back(pair[0], pair[1]);
        }
        // An empty list is stored too, so a recipe without ingredients is not rebuilt.
        mItems = std::move(items);
    }
    return *mItems;
}

}  // namespace Game::Tidewend
