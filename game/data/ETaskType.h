/*
 * Numbers the kinds of task goal, from unlocking a perk through gathering, crafting and fighting
 * to landing on an island. The values are explicit and run from 0 to 21.
 */
#pragma once

#include <cstdint>

namespace Game::Tidewend {

enum class ETaskType : int32_t {
    UnlockPerk = 0,
    IslandObjectRecv = 1,
    IslandObjectRecvFood = 2,
    ItemRecv = 3,
    FloatingRecv = 4,
    Felling = 5,
    Mining = 6,
    CraftItem = 7,
    CraftItemAnyOne = 8,
    CraftEquip = 9,
    CraftItemList = 10,
    UseItem = 11,
    EatFood = 12,
    KillMonster = 13,
    OpenTreasureChest = 14,
    EquipMax = 15,
    BuildingShip = 16,
    LandingGrassland = 17,
    LandingDarkForest = 18,
    LandingSwamp = 19,
    LandingSnowMountain = 20,
    LandingDesert = 21,
};

}  // namespace Game::Tidewend
