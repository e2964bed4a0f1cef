#pragma once

#include <cstdint>
#include <vector>

namespace Skerrow {
class Module;
}

namespace Game::Tidewend {

class Item;
class ItemSlot;
class PropertiesPlayer;

// What slots, loot, item behaviours and the debug operations ask of the player module.
// The player module implements it and installs itself while it is set up; before that
// there is no player, and callers leave out what concerns the player.
class IPlayerModel {
  public:
    virtual ~IPlayerModel() = default;

    // The installed player, or null.
    static IPlayerModel* Current();
    // Null uninstalls.
    static void SetCurrent(IPlayerModel* rPlayer);

    // The module to mark changed.
    virtual Skerrow::Module* GetModule() = 0;
    virtual PropertiesPlayer* GetProperties() = 0;
    virtual int32_t GetHealth() const = 0;
    virtual void SetHealth(int32_t nHealth) = 0;
    virtual int32_t GetPlayerPerk() const = 0;
    // A plain store: no event, no change mark.
    virtual void SetPlayerPerk(int32_t nPerk) = 0;
    virtual std::vector<int32_t>& GetUnlockCraftItems() = 0;

    // Null when nothing is held.
    virtual ItemSlot* GetHoldSlot() = 0;
    // True for an empty list, or when the held item's id is in it.
    virtual bool IsValidHoldItem(const std::vector<int32_t>& rRequireItems) const = 0;
    virtual void DoClearHoldItem() = 0;
    virtual ItemSlot* GetQuickBuildingItemFromQuickCreating() = 0;
    virtual void SetQuickBuildingItemFromQuickCreating(ItemSlot* rSlot) = 0;

    virtual void RefreshPlayerWeight() = 0;
    virtual void RefreshProperties() = 0;
    // Consumes rItem; the last slot filled, or null.
    virtual ItemSlot* AddItem(Item& rItem, bool bSkipStat) = 0;

    virtual bool CanEatFood(ItemSlot& rSlot) = 0;
    virtual void DoEatFood(ItemSlot& rSlot) = 0;
};

}  // namespace Game::Tidewend
