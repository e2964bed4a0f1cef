#pragma once

namespace tw {
class Application;
}

namespace Game::Tidewend {

// Everything the game needs before its first scene: every class registered (in the order
// of their folders' dependencies), instantiation through saved fields, the preference
// store of the data folder, queued resource loads, the module flush at quit, one error
// line for each settings asset of the game that gives nothing, and LoadSettingsAhead.
void StartUp(tw::Application& app);

// Makes the game's plain settings (the hub, the debugger's, the global settings with their
// data tables) before the first frame rather than inside the frame that first reads them,
// and starts making the clips of the settings' sound list on worker threads. The ad
// settings and the template pool stay made on first use: they set up more than data.
void LoadSettingsAhead();

// Registers every class of the engine, the framework and the game.
void RegisterAllTypes();

}  // namespace Game::Tidewend
