#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {
class AudioClip;
}

namespace Game::Tidewend {

// A sound entry that can play itself: an authored record that knows which clip to play
// and how long to wait first. Game code never plays audio itself; an entry hands its clip
// to the event hub's sound slots and whichever sound player bound them makes the sound.
// Entries are saved with their concrete class and owned by the record that holds them.
class IAudio : public tw::Reflected {
  public:
    ~IAudio() override = default;

    // The clip to play now, or null. Kinds that choose (random, sequence) choose on
    // every read.
    virtual tw::AudioClip* Clip() = 0;
    virtual void Play() = 0;
    virtual void PlayAtPoint(const tw::Vector3& rPosition) = 0;
    // Appends the name of every clip the entry may play, so that they can be made before
    // the first play. None by default.
    virtual void CollectClipNames(std::vector<std::string>&) const {}
};

}  // namespace Game::Tidewend
