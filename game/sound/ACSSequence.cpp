/*
 * Steps through the clip names, one per hand-over; collecting the names leaves the turn alone.
 */
#include "game/sound/ACSSequence.h"

#include "game/sound/AudioClipLibrary.h"

namespace Game::Tidewend {

tw::AudioClip* ACSSequence::Clip() {
    if (List.empty())
        return nullptr;
    // The list may have shrunk since the last turn.
    if (mCurrentIndex < 0 || static_cast<size_t>(mCurrentIndex) >= List.size())
        mCurrentIndex = 0;
    tw::AudioClip* clip = AudioClipLibrary::Find(List[static_cast<size_t>(mCurrentIndex)]);
    // With three clips the index goes 0, 1, 2, 0. It moves even if no clip was found, so an
    // unknown name costs one turn.
    mCurrentIndex = static_cast<size_t>(mCurrentIndex) + 1 < List.size() ? mCurrentIndex + 1 : 0;
    return clip;
}

void ACSSequence::CollectClipNames(std::vector<std::string>& rOut) const {
    rOut.insert(rOut.end(), List.begin(), List.end());
}

}  // namespace Game::Tidewend
