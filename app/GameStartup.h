#pragma once

namespace tw {
class Application;
}

namespace Game::Tidewend {

// Everything the game needs before its first scene: every class registered (in the order
// of their folders' dependencies), instantiation through saved fields, the preference
// store of the data folder, queued resource loads, the module flush at quit, and one
// error line for each settings asset of the game that gives nothing.
void StartUp(tw::Application& app);

// Registers every class of the engine, the framework and the game.
void RegisterAllTypes();

}  // namespace Game::Tidewend
