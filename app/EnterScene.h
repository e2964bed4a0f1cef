#pragma once

namespace Game::Tidewend {

// Registers the game scene "Enter": the sea and the sky, a test deck of planks at sea
// level standing in for the ship until the world fills the scene, the player dropped onto
// it, the sound player and the module pump.
void RegisterEnterScene();

}  // namespace Game::Tidewend
