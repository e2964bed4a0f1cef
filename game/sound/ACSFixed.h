#pragma once

#include <string>

#include "game/sound/ACSBase.h"

namespace Game::Tidewend {

// A sound entry that always plays one clip.
class ACSFixed : public ACSBase {
  public:
    // The clip's name in the clip library; empty: no clip.
    std::string Data;

    tw::AudioClip* Clip() override;
};

}  // namespace Game::Tidewend
