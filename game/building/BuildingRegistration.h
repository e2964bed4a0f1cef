#pragma once

namespace Game::Tidewend {

// Registers the building module and its saved records with the type registry.
void RegisterBuildingTypes();

}  // namespace Game::Tidewend
