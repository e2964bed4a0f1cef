#pragma once

namespace Game::Tidewend {

// Registers the game scene "Enter": the sea and the sky seen from the player's eye
// height, the module pump, and a viewer that takes the player's controls until the
// world and the player controller fill the scene.
void RegisterEnterScene();

}  // namespace Game::Tidewend
