#pragma once

#include <cstdint>

#include "game/building/BuildingEditor.h"

namespace Game::Tidewend {

class DataItemBuilding;
class GameBuildingManager;
class MBuildingState;

// The game's editor: the ghost is the player's current building item (the held one, else
// the one chosen in the building list); the chosen one is paid with its recipe, the held
// one is paid already.
class GameBuildingEditor : public BuildingEditor {
  public:
    // The collecting net, limited by the player's net count.
    static constexpr int32_t kShoujiwangItemId = 41004;

    explicit GameBuildingEditor(GameBuildingManager* rManager);

    // The building whose storage or craft panel is open.
    MBuildingState* CurrentBuilding = nullptr;

    int32_t CurrentBuildingItemId() const;
    // Chosen in the building list; the ghost follows.
    void SetCurrentBuildingItemId(int32_t nItemId);
    int32_t QuickBuildingItem() const;
    void SetQuickBuildingItem(int32_t nItemId);
    // The building row of the current building item, or none.
    DataItemBuilding* CurrentBuildingItem();

    Building* AllocBuilding() override;
    void FreeBuilding(Building& rBuilding) override;
    // The recipe exists, the player holds it (unless the piece is held) and the net limit
    // allows one more; the two refusals the player must see are tipped.
    bool CanBuilding() override;
    // Pays and places the ghost's piece.
    void DoBuilding() override;

  protected:
    bool HasQuickBuildingItem() const override { return QuickBuildingItem() > 0; }

  private:
    DataItemBuilding* mCurrentBuildingItem = nullptr;
};

}  // namespace Game::Tidewend
