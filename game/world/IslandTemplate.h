#pragma once

namespace Game::Tidewend {

// The code-built island template "Island" (on the layer "Island", its rendered ground the
// active, empty child "Mesh", so that removal keeps it) and its navigation tile template
// "IslandNavTile". Called by the world folder's registration.
void RegisterIslandTemplate();

}  // namespace Game::Tidewend
