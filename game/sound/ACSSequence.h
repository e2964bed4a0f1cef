#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/sound/ACSBase.h"

namespace Game::Tidewend {

void RegisterSoundTypes();

// A sound entry that plays its clips in turn, back to the first after the last. The
// turn moves when a clip is handed over, so two delayed plays yield consecutive clips in
// the order their delays end.
class ACSSequence : public ACSBase {
  public:
    // Clip names in the clip library.
    std::vector<std::string> List;

    // None for an empty list.
    tw::AudioClip* Clip() override;
    void CollectClipNames(std::vector<std::string>& rOut) const override;

  private:
    friend void RegisterSoundTypes();

    // Not saved: every run starts at the first clip.
    int32_t mCurrentIndex = 0;
};

}  // namespace Game::Tidewend
