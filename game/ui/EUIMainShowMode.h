#pragma once

#include <cstdint>

namespace Game::Tidewend {

// Which panel the main screen shows; exactly one is current.
enum class EUIMainShowMode : int32_t {
    Main = 0,
    Pack = 1,
    Craft = 2,
    BuildingList = 3,
    BuildingCreate = 4,
    Storage = 5,
    PlayerPerk = 6,
    Shop = 7,
    Task = 8,
};

// The mode's name as the dump and the pictures show it ("Main", "Pack", ...).
const char* ModeName(EUIMainShowMode nMode);

}  // namespace Game::Tidewend
