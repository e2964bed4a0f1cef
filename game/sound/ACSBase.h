#pragma once

#include <memory>
#include <optional>

#include "game/sound/IAudio.h"

namespace Game::Tidewend {

// The common part of the sound entries: an optional delay before the clip is handed
// over. The clip is read when it is handed over, after the delay, so a random entry
// draws then and a sequence entry advances then.
class ACSBase : public IAudio {
  public:
    // Seconds of real time: the wait goes on while the game is paused. 0 or less hands
    // the clip over within the call.
    float Delay = 0.0f;

    ACSBase() = default;
    // A copy is a new entry: delayed sounds of the original stay the original's.
    ACSBase(const ACSBase& rOther) : IAudio(rOther), Delay(rOther.Delay) {}
    ACSBase& operator=(const ACSBase& rOther) {
        Delay = rOther.Delay;
        return *this;
    }
    ~ACSBase() override = default;

    tw::AudioClip* Clip() override = 0;
    // To the hub's plain sound slot.
    void Play() override;
    // To the hub's sound-at-a-point slot, with the position of this call.
    void PlayAtPoint(const tw::Vector3& rPosition) override;

  private:
    void Request(std::optional<tw::Vector3> rPosition);
    // The wait in seconds; bad data is logged and waits nothing.
    float CheckedDelay() const;

    // Delayed sounds hold this weakly: an entry that is gone when its delay ends (the
    // record holding it was released) is dropped instead of being read.
    std::shared_ptr<ACSBase*> mSelf;
};

}  // namespace Game::Tidewend
