#pragma once

#include <array>

namespace Game::Tidewend {

// The code-built floating kinds, named by the template pool's weighted floating list, in
// the order the pool lists them.
inline constexpr std::array<const char*, 6> kFloatingTemplateNames{
    "Floating_Planks",  "Floating_PlasticSheet", "Floating_PalmLeaves",
    "Floating_Seaweed", "Floating_Barrel",       "Floating_Crate",
};

// Registers the six floating kinds and the ocean chunk ("WorldChunk").
void RegisterFloatingTemplates();

}  // namespace Game::Tidewend
