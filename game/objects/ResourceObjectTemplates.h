#pragma once

#include <array>

namespace Game::Tidewend {

// Objects a resource spawner places: the spawner fills their items and health, so they carry
// no loot of their own.
inline constexpr std::array<const char*, 4> kResourceObjectTemplateNames{
    "ResourceBush",
    "ResourceBerryBush",
    "ResourceStonePile",
    "ResourceOreVein",
};

// Registers every resource object template above.
void RegisterResourceObjectTemplates();

}  // namespace Game::Tidewend
