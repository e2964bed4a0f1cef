#pragma once

#include <string>
#include <vector>

#include "game/sound/ACSBase.h"

namespace Game::Tidewend {

// A sound entry that always plays one clip.
class ACSFixed : public ACSBase {
  public:
    // The clip's name in the clip library; empty: no clip.
    std::string Data;

    tw::AudioClip* Clip() override;
    void CollectClipNames(std::vector<std::string>& rOut) const override;
};

}  // namespace Game::Tidewend
