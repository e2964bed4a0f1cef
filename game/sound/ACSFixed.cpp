/*
 * Looks its single clip up by name at each hand-over and reports that name for preparation.
 */
#include "game/sound/ACSFixed.h"

#include "game/sound/AudioClipLibrary.h"

namespace Game::Tidewend {

tw::AudioClip* ACSFixed::Clip() {
    return AudioClipLibrary::Find(Data);
}

void ACSFixed::CollectClipNames(std::vector<std::string>& rOut) const {
    if (!Data.empty())
        rOut.push_back(Data);
}

}  // namespace Game::Tidewend
