#pragma once

namespace Game::Tidewend {

// Registers the player module with its saved records and the template pool with its
// weighted lists, after the settings, the event hub and the items they build on, and
// then the building and world modules that the player's set-up makes.
void RegisterPlayerTypes();

}  // namespace Game::Tidewend
