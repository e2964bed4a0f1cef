#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"

namespace tw {
class GameObject;
}  // namespace tw

namespace Game::Tidewend {

class Building;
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

    // What the world module asks of the ship's building grid. A model without a grid
    // answers as an empty ship does.
    // The piece the ray meets in the grid, or none.
    virtual tw::Ref<Building> GetBuildingByRay(const tw::Ray& rRay) {
        (void)rRay;
        return {};
    }
    // The item id of the piece's recorded state; none when no state is known for it.
    virtual std::optional<int32_t> GetBuildingStateItemId(
        const tw::Ref<Building>& rBuilding) const {
        (void)rBuilding;
        return std::nullopt;
    }
    // The ship holds an anchor piece.
    virtual bool GetContainBuildingAnchor() const { return false; }
    // The grid cell (x, height, z) of a world position; none without a grid.
    virtual std::optional<std::array<int32_t, 3>> WorldPositionToGPosition(
        const tw::Vector3& rPosition) const {
        (void)rPosition;
        return std::nullopt;
    }
    // The bounds of all pieces in the building manager's frame; zero without pieces.
    virtual tw::Vector3 BuildingMin() const { return {}; }
    virtual tw::Vector3 BuildingMax() const { return {}; }
    // The shark's target beside the ship, in the building manager's frame; false without.
    virtual bool GetFarBuilding(tw::Vector3& rAttackPosition) const {
        (void)rAttackPosition;
        return false;
    }
    // The same choice, giving the chosen piece's object; null without a target.
    virtual tw::GameObject* GetFarBuildingObject(tw::Vector3& rAttackPosition) const {
        (void)rAttackPosition;
        return nullptr;
    }
};

}  // namespace Game::Tidewend
