#include "game/sound/ACSFixed.h"

#include "game/sound/AudioClipLibrary.h"

namespace Game::Tidewend {

tw::AudioClip* ACSFixed::Clip() {
    return AudioClipLibrary::Find(Data);
}

}  // namespace Game::Tidewend
