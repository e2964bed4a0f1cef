#pragma once

#include <functional>
#include <string_view>

#include "engine/reflect/TypeInfo.h"

namespace tw {
class AudioClip;
}

namespace Game::Tidewend {

class IAudio;

// The game's audio clips by the names that authored data gives them. The game ships no
// recordings: every clip is made by the engine's synthesiser, in the background, from the
// first time its name is asked for, and kept for the rest of the run. Start-up asks for
// the clips of the settings' sound list, so that they are ready before they are played.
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
// "Hit#2" is a second, different hit; "Hit" and "Hit#1" are the same clip, and a clip's own
// name ("Synth/Hit#2") names it too. An empty name is no clip. An unknown or malformed name
// is no clip and is logged once.
class AudioClipLibrary {
  public:
    using Job = std::function<void()>;
    // Takes one job that makes a clip's samples and runs it, now or later, on any thread.
    using Executor = std::function<void(Job)>;

    // Null for no clip. Never makes samples on the calling thread: a clip whose samples
    // are still being made is returned at once and reads as empty until they are there
    // (AudioClip::IsReady); a source asked to play it starts it then. Main thread only.
    static tw::AudioClip* Find(std::string_view rName);

    // Starts making every clip the entry can play.
    static void Prepare(const IAudio& rEntry);
    // Starts making the clips of every sound entry held in the saved fields of a record of
    // class rType (directly or in a list). Returns the number of entries found.
    static int PrepareEntriesIn(const void* pRecord, const tw::TypeInfo* rType);
    template <class T>
    static int PrepareEntriesIn(const T& rRecord) {
        return PrepareEntriesIn(&rRecord, tw::TypeOf<T>());
    }

    // Clips asked for whose samples are not there yet.
    static int PendingCount();

    // Where the jobs asked for from now on run; null: the library's own worker threads.
    static void SetExecutor(Executor rExecutor);

    // Forgets every name and clip (tests): handles to the clips read as absent, jobs still
    // running finish unheard, and the next ask starts again.
    static void Clear();
};

}  // namespace Game::Tidewend
