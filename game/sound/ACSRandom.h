#pragma once

#include <string>
#include <vector>

#include "game/sound/ACSBase.h"

namespace Game::Tidewend {

// A sound entry that plays one of its clips, chosen uniformly with the engine's random
// numbers each time it is handed over.
class ACSRandom : public ACSBase {
  public:
    // Clip names in the clip library.
    std::vector<std::string> List;

    // None for an empty list; the only clip without a draw; otherwise a draw in
    // [0, count).
    tw::AudioClip* Clip() override;
    void CollectClipNames(std::vector<std::string>& rOut) const override;
};

}  // namespace Game::Tidewend
