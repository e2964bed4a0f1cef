#pragma once

#include <string_view>

namespace tw {
class AudioClip;
}

namespace Game::Tidewend {

// The game's audio clips by the names that authored data gives them. The game ships no
// recordings: every clip is made by the engine's synthesiser the first time its name is
// asked for, and kept for the rest of the run.
//
// This is the one place where clip names meet synthesised sounds. A name is one of the
// synthesiser's sounds, optionally followed by "#<seed>" for a variation of it:
//
//   Click      buttons, moving items          Craft      building, crafting
//   Hit        blows, breaking                Eat        eating
//   Splash     hook and pole in the water     LevelUp    level-up
//   Pickup     picking up, opening            HookThrow  throwing the hook or the pole
//   ErrorBuzz  refusals                       Footstep   steps
//   SharkBite  shark attacks                  AmbientPad background music (loops)
//
// "Hit#2" is a second, different hit; "Hit" and "Hit#1" are the same clip. An empty name
// is no clip. An unknown or malformed name is no clip and is logged once.
class AudioClipLibrary {
  public:
    // Null for no clip. Main thread only.
    static tw::AudioClip* Find(std::string_view rName);
};

}  // namespace Game::Tidewend
