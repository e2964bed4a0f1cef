#pragma once

namespace Game::Tidewend {

// The launcher scene's name; the game starts in it.
inline constexpr const char* kLauncherScene = "Launcher";

// Registers the launcher's component and, below it, the native bridges.
void RegisterLauncherTypes();
// Registers the launcher scene, built from its data file "Scenes/Launcher".
void RegisterLauncherScene();

}  // namespace Game::Tidewend
