#include "game/state/ACSFixed.h"

#include "game/state/AudioClipLibrary.h"

namespace Game::Tidewend {

tw::AudioClip* ACSFixed::Clip() {
    return AudioClipLibrary::Find(Data);
}

}  // namespace Game::Tidewend
