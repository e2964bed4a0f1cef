/*
 * Draws a clip name at each hand-over; preparation gets the whole list, since any may be drawn.
 */
#include "game/sound/ACSRandom.h"

#include "engine/core/Random.h"
#include "game/sound/AudioClipLibrary.h"

namespace Game::Tidewend {

tw::AudioClip* ACSRandom::Clip() {
    if (List.empty())
        return nullptr;
    if (List.size() == 1)
        return AudioClipLibrary::Find(List.front());
    // The upper bound is excluded: three clips give 0, 1 or 2.
    const int index = tw::Random::Range(0, static_cast<int>(List.size()));
    return AudioClipLibrary::Find(List[static_cast<size_t>(index)]);
}

void ACSRandom::CollectClipNames(std::vector<std::string>& rOut) const {
    rOut.insert(rOut.end(), List.begin(), List.end());
}

}  // namespace Game::Tidewend
