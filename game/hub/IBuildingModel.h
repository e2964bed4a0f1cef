#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Game::Tidewend {

class Item;

// What the player module asks of the building module. The building folder installs the
// access when it registers, so the module is still made on first use.
class IBuildingModel {
  public:
    virtual ~IBuildingModel() = default;

    using Factory = IBuildingModel* (*)();
    // Made on first use; null before the building folder registers.
    static IBuildingModel* Get();
    static void SetFactory(Factory rFactory);

    virtual bool IsContainInStorage(int32_t nItemId) const = 0;
    // The recipe's items, which taking the piece apart gives back; none without a recipe.
    virtual std::optional<std::vector<Item>> GetCreateCraftRequire(int32_t nItemId) const = 0;
    // The bounds of all pieces in the building manager's frame; zero without pieces.
    virtual tw::Vector3 BuildingMin() const { return {}; }
    virtual tw::Vector3 BuildingMax() const { return {}; }
};

}  // namespace Game::Tidewend
