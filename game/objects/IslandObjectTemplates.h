#pragma once

#include <array>

namespace Game::Tidewend {

// The trees, bushes and rocks (island objects that break) an island scatters.
inline constexpr std::array<const char*, 9> kIslandObjectTemplateNames{
    "IslandPalm", "IslandTree",     "IslandTreeDark", "IslandTreeSnow", "IslandBush",
    "IslandRock", "IslandRockFlat", "IslandOreIron",  "IslandOreGold",
};
// The crops it scatters: picked by hand, never pooled.
inline constexpr std::array<const char*, 3> kIslandCropTemplateNames{
    "IslandCropPotato",
    "IslandCropHerb",
    "IslandCropBerry",
};

// Registers every island object and crop template above.
void RegisterIslandObjectTemplates();

}  // namespace Game::Tidewend
