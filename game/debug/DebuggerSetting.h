#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/TSingletonSetting.h"

namespace Game::Tidewend {

// Developer switches and three developer operations that grant items, recipes and perk
// points to the player. The game never calls the operations.
class DebuggerSetting : public Skerrow::TSingletonSetting<DebuggerSetting> {
  public:
    bool DisplayBuildingGrid = false;
    bool AllowDebugger = true;
    bool AllowShowFPS = true;
    std::vector<int32_t> GenItemIds;
    int32_t GenItemCount = 1;
    int32_t GenItemEquipLv = 1;
    float GenItemEquipLvRate = 1.0f;
    std::vector<int32_t> GenItemEquipFXIds;
    int32_t PlayerPerk = 1;

    // Grants every id of GenItemIds; equipment gets the level, rate and affixes set here.
    void DoGenItem();
    // Unlocks every recipe of the recipe table the player does not hold yet.
    void Debug_UnlockAll();
    // Adds PlayerPerk perk points; no event, no change mark.
    void DoAddPlayerPerk();
};

}  // namespace Game::Tidewend
